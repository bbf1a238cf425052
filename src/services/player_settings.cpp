/*
 * Reads and writes the sound levels and language in the engine's settings. Levels are normalised
 * both when read and when saved, and each change is passed to the mixer at once. At launch the
 * language is chosen from the saved value or the locale and then set.
 */
#include "services/player_settings.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "frame/engine_access.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace tv {

namespace {

constexpr const char* kMusic = "music";
constexpr const char* kEffects = "effects";
constexpr const char* kLanguage = "language";

// An unset level counts as 100. Integer division rounds down to a step, so a stored 47 reads as 40
// and 130 as 100.
int level(const char* key) {
    const int v = engine().settings().getInt(key, PlayerSettings::kFullLevel);
    return std::clamp(v, 0, PlayerSettings::kFullLevel) / PlayerSettings::kStep * PlayerSettings::kStep;
}

void setLevel(const char* key, int percent) {
    const int kept = std::clamp(percent, 0, PlayerSettings::kFullLevel) / PlayerSettings::kStep * PlayerSettings::kStep;
    engine().settings().setInt(key, kept);
    // Must come after the save, because applyLevels reads both levels back from the settings.
    PlayerSettings::applyLevels();
}

}  // namespace

int PlayerSettings::music() { return level(kMusic); }

int PlayerSettings::effects() { return level(kEffects); }

void PlayerSettings::setMusic(int percent) { setLevel(kMusic, percent); }

void PlayerSettings::setEffects(int percent) { setLevel(kEffects, percent); }

// The mixer gets fractions: 70 per cent becomes 0.7.
void PlayerSettings::applyLevels() { engine().mixer().setLevels(music() / 100.0f, effects() / 100.0f); }

void PlayerSettings::saveLanguage(const std::string& language) { engine().settings().set(kLanguage, language); }

std::optional<std::string> PlayerSettings::savedLanguage() { return engine().settings().get(kLanguage); }

std::string PlayerSettings::launchLanguage(const std::optional<std::string>& saved, const char* lcAll,
                                           const char* lcMessages, const char* lang) {
    // Any other saved text is ignored and the locale decides.
    if (saved && (*saved == "Chinese" || *saved == "English")) return *saved;
    // An empty variable counts as unset. With LC_ALL empty, LC_MESSAGES "en_US" and LANG "zh_CN",
    // the answer is English, since LANG is never reached.
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v) return std::string_view(v).starts_with("zh") ? "Chinese" : "English";
    return "English";
}

void PlayerSettings::applyLaunchLanguage() {
    const std::string language = launchLanguage(savedLanguage(), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                                std::getenv("LANG"));
    engine().localization().setLanguage(language);
    logger().log("language " + language);
}

}  // namespace tv
