#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/content/content_error.h"

namespace tv {

class Node;
class Text;

// Translation keys to texts, one per language, and the language now shown.
class Localization {
public:
    static constexpr std::array<std::string_view, 2> kLanguages{"Chinese", "English"};

    // { "key": { "Chinese": "...", "English": "..." }, ... }; both languages are
    // required per key. Adds to (and replaces) the phrases already known; a file
    // with an error adds nothing.
    std::optional<ContentError> loadPhrases(const std::string& jsonText, const std::string& fileName);

    const std::string& language() const { return language_; }
    // An unknown name is logged and refused; a change re-applies the texts of the
    // tree given to setScene.
    bool setLanguage(std::string_view name);

    // The phrase in the current language; a missing key is logged once and comes
    // back as the key itself, so the screen shows what is missing.
    std::string text(std::string_view key) const;
    bool has(std::string_view key) const { return phrases_.find(key) != phrases_.end(); }

    // Sets text.key and shows its phrase now, followed by `after` in every language.
    void bind(Text& text, std::string key, std::string after = {});
    // Every Text with a key at or below `root`, inactive ones too, shows its phrase.
    void apply(Node& root);
    void setScene(Node* root) { scene_ = root; }
    // Called after each change of language, once the texts show it.
    void onChange(std::function<void()> fn) { onChange_ = std::move(fn); }

private:
    using Phrase = std::array<std::string, kLanguages.size()>;
    static std::optional<std::size_t> languageIndex(std::string_view name);
    static std::string languageList();  // "Chinese, English", for messages

    std::map<std::string, Phrase, std::less<>> phrases_;
    std::string language_{kLanguages[0]};
    std::size_t languageIndex_ = 0;
    Node* scene_ = nullptr;
    std::function<void()> onChange_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace tv
