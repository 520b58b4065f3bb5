// Localised texts: Config/Localization/<language>/<Package>.int, in the ini format.
#pragma once

#include "Containers/String.h"

// The language folder; "INT" unless set (the command line's -LANGUAGE= sets it at start-up).
void SetLanguage(const FString& Language);
const FString& GetLanguage();

// The text of Key in Section of Package, or "<?LANG?Package.Section.Key?>" when there is none. A package name
// that is not a plain word (letters, digits, underscores) is refused, so no text names a file elsewhere.
FString Localize(const FString& Section, const FString& Key, const FString& Package);
bool IsPlainPackageName(const FString& Package);

// Splits "Package.Section.Key"; false unless the text has exactly that form with plain words.
bool SplitLocalizationPath(const FString& Text, FString& Package, FString& Section, FString& Key);

// Drops the loaded files (tests change the folder).
void FlushLocalization();
