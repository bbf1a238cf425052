/*
 * Keeps text settings in a map that is loaded once at construction and written back whole when a
 * value changes. Lookups are answered from the map and do not go to the file. Since the map is
 * sorted, the file comes out in key order, and lines the loader skipped are gone after the next
 * successful write.
 */
#include "platform/store/settings_file.h"

#include <charconv>
#include <sstream>

#include "platform/log/log.h"
#include "platform/png/durable_file.h"

namespace tv {

SettingsFile::SettingsFile(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code exists;
    if (!std::filesystem::exists(file_, exists)) return;
    std::string error;
    const auto bytes = readWholeFile(file_, error);
    if (!bytes) {
        logger().warning("settings: cannot read " + file_.string() + " (" + error + "); defaults are used");
        return;
    }
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c".
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) {
            logger().warning("settings: " + file_.string() + ":" + std::to_string(lineNo) + ": no key=value, skipped");
            continue;
        }
        // Where a key appears twice, the later line wins.
        values_[line.substr(0, eq)] = line.substr(eq + 1);
    }
}

std::optional<std::string> SettingsFile::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

int SettingsFile::getInt(const std::string& key, int fallback) const {
    const auto text = get(key);
    if (!text) return fallback;
    int value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a number that fits an int: "12" gives 12, while "12x" or an empty
    // value gives the fallback.
    return ec == std::errc() && end == text->data() + text->size() ? value : fallback;
}

bool SettingsFile::set(const std::string& key, const std::string& value) {
    // An '=' in the key or a newline in either part would read back as a different record.
    if (key.empty() || key.find_first_of("=\n") != std::string::npos || value.find('\n') != std::string::npos) {
        logger().error("settings: refused key \"" + key + "\"");
        return false;
    }
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return true;
    values_[key] = value;
    std::string text;
    for (const auto& [k, v] : values_) text += k + "=" + v + "\n";
    std::string error;
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    if (writeFileDurably(file_, {data, text.size()}, error)) return true;
    logger().warning("settings: cannot write " + file_.string() + " (" + error + ")");
    return false;
}

}  // namespace tv
