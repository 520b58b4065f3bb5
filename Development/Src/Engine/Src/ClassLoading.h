// Loading a class by its path name ("Package.Class") or by an engine configuration key that holds one
// ("engine-ini:Section.Key", the section being the text before the last dot).
#pragma once

#include "Platform/Core/Containers/String.h"

class UClass;

// The class that Name names, when it is BaseClass or a subclass; null otherwise, with a warning unless quiet.
UClass* LoadClassByName(UClass* BaseClass, const FString& Name, bool bQuiet);
