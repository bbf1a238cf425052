#pragma once
#include <optional>
#include <string>

namespace tv {

// The player's own settings, kept apart from the game's records (a new game
// and a chapter's clearing never touch them): the music and effects levels the
// mixer applies beneath the sound switch, and the language.
class PlayerSettings {
public:
    static constexpr int kStep = 10;       // percent
    static constexpr int kFullLevel = 100;

    static int music();
    static int effects();
    // Kept to 0..100 in steps of 10, saved and heard at once.
    static void setMusic(int percent);
    static void setEffects(int percent);
    // Hands the saved levels to the mixer (at launch).
    static void applyLevels();

    static void saveLanguage(const std::string& language);
    static std::optional<std::string> savedLanguage();
    // A window's first language: the saved one, else Chinese for a Chinese
    // locale (LC_ALL, LC_MESSAGES, LANG: the first one set decides), else English.
    static std::string launchLanguage(const std::optional<std::string>& saved, const char* lcAll,
                                      const char* lcMessages, const char* lang);
    // The same, read from this process's environment and the saved settings.
    static void applyLaunchLanguage();
};

}  // namespace tv
