/*
 * Looks up one key of a section in the config cache, with the overload picked by the type of the
 * variable that receives it. The result is the cache's own answer to whether it could read the
 * key.
 */
#include "ConfigProperties.h"

bool ReadConfigValue(const FString& Section, const FString& Key, int32& Value, const FString& File)
{
    return FConfigCache::Get().GetInt(Section, Key, Value, File);
}

bool ReadConfigValue(const FString& Section, const FString& Key, float& Value, const FString& File)
{
    return FConfigCache::Get().GetFloat(Section, Key, Value, File);
}

bool ReadConfigValue(const FString& Section, const FString& Key, bool& Value, const FString& File)
{
    return FConfigCache::Get().GetBool(Section, Key, Value, File);
}

bool ReadConfigValue(const FString& Section, const FString& Key, FString& Value, const FString& File)
{
    return FConfigCache::Get().GetString(Section, Key, Value, File);
}

bool ReadConfigValue(const FString& Section, const FString& Key, FName& Value, const FString& File)
{
    // Goes through text because the name is built from a string; Value is assigned only after a
    // successful read.
    FString Text;
    if (!FConfigCache::Get().GetString(Section, Key, Text, File))
    {
        return false;
    }
    Value = FName(Text);
    return true;
}

bool ReadConfigValue(const FString& Section, const FString& Key, TArray<FString>& Value, const FString& File)
{
    // Filled apart from Value, so a failed read leaves the caller's earlier elements in place.
    TArray<FString> Values;
    if (!FConfigCache::Get().GetArray(Section, Key, Values, File))
    {
        return false;
    }
    Value = Values;
    return true;
}
