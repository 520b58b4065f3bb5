// The engine's system settings: named integer, float and bool settings of the renderer and the window, read
// from buckets (sections of the engine configuration) and saved to the section "SystemSettings". Applying a
// set of settings against an earlier copy records the names that changed, for the engine to reapply.
#pragma once

#include "Platform/Core/Containers/String.h"

#include <string_view>
#include <vector>

class FSystemSettings
{
public:
    enum class EKind : uint8
    {
        Int,
        Float,
        Bool,
    };

    struct FSetting
    {
        const char* Name;
        EKind Kind;
        int32 IntValue = 0;
        float FloatValue = 0.0f;
        bool bBoolValue = false;
    };

    FSystemSettings();
    static FSystemSettings& Get();

    // The setting of that name (case-insensitive), or null.
    FSetting* Find(std::u16string_view SettingName);
    // Reads a bucket's values over the current ones; false when the configuration has no such section.
    bool LoadBucket(const FString& BucketName);
    void SaveToConfig() const;
    // Makes these settings the engine's, keeping the names that differ from Previous.
    void Apply(const FSystemSettings& Previous);

    std::vector<FSetting> Settings;
    std::vector<std::string> LastApplied;
};
