// The registrant of what the game adds to the IP driver package: its link classes and their native tables.
#pragma once

// Registers each added class, its native table right after it. Calling it again changes nothing.
void AutoInitializeRegistrantsIpDrv();
