// The product's property table: for each of its 75 entries the manifest key
// that may preset it ("/*/DefaultSettings/" + key), the value name under
// "Properties" and the built-in default. Pure data and look-ups.
#pragma once

#include "BXTypes.h"

#include <cstdint>

struct CSettingsEntry {
    const BXChar* manifestKey; // null: the manifest cannot preset the entry
    const BXChar* property;    // the value name under "Properties"
    int32_t numberDefault;     // built-in integer default
    const BXChar* textDefault; // built-in string default, or null (then empty)
};

constexpr int32_t kSettingsEntryCount = 75;
constexpr int32_t kSettingMusicLocation = 0;
constexpr int32_t kSettingShellIntegration = 5;

// The entry at index, or null outside 0-74.
const CSettingsEntry* GetSettingsEntry(int32_t index);
