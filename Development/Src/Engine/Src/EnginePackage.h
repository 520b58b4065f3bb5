// The registrant of what the game adds to the engine's Engine package: the VN classes and the game engine's
// native table.
#pragma once

// Registers each added class, its native table right after it. Calling it again changes nothing.
void AutoInitializeRegistrantsEngine();
