#include "foundation/progress/aim_sensitivity.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/preference_store.h"

namespace {

struct Choice {
    const char* name;
    float degreesPerInch;
};

// 120 is the travel the game was first tuned with; a third less and half as much again either
// side.
constexpr Choice kChoices[] = {{"slow", 80}, {"normal", 120}, {"fast", 180}};

const Choice& ChoiceOf(AimSensitivity::Level level) {
    const int i = static_cast<int>(level);
    return kChoices[i >= 0 && i <= AimSensitivity::Fast ? i : AimSensitivity::kDefault];
}

}  // namespace

float AimSensitivity::DegreesPerInch(Level level) {
    return ChoiceOf(level).degreesPerInch;
}

const char* AimSensitivity::Name(Level level) {
    return ChoiceOf(level).name;
}

AimSensitivity::Level AimSensitivity::Next(Level level) {
    return level == Fast ? Slow : static_cast<Level>(static_cast<int>(level) + 1);
}

AimSensitivity::Level AimSensitivity::Stored(const platform::PreferenceStore& preferences) {
    if (!preferences.HasKey(kKey)) return kDefault;
    const std::string stored = preferences.GetString(kKey);
    for (int i = Slow; i <= Fast; ++i)
        if (stored == kChoices[i].name) return static_cast<Level>(i);
    // Quoted as JSON: the file is outside input, and a line break in it must not start a log line.
    const std::string shown =
        nlohmann::json(stored).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    platform::Log::Warning(
        "preferences: ", kKey, " is ", shown, ", not slow, normal or fast; using ", Name(kDefault));
    return kDefault;
}

void AimSensitivity::Store(platform::PreferenceStore& preferences, Level level) {
    preferences.SetString(kKey, Name(level));
}
