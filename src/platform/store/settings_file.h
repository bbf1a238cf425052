#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace tv {

// The player's settings (volume levels, language), kept in a file of their own
// beside the store, so that erasing the game's records never touches them. One
// `key=value` a line; each change is written at once and durably.
class SettingsFile {
public:
    // Reads the file if there is one; a missing or unreadable file is no settings.
    explicit SettingsFile(std::filesystem::path file);

    std::optional<std::string> get(const std::string& key) const;
    int getInt(const std::string& key, int fallback) const;
    // False with the reason logged when the file cannot be written; the value
    // still holds for this run.
    bool set(const std::string& key, const std::string& value);
    bool setInt(const std::string& key, int value) { return set(key, std::to_string(value)); }

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
};

}  // namespace tv
