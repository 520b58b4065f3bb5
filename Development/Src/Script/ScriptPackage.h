// The registrant of the script stand-in: its classes, after the game package's.
#pragma once

// Registers every script class. Calling it again changes nothing.
void AutoInitializeRegistrantsScript();
