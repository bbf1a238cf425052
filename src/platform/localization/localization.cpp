/*
 * Looks up phrases in the current language and writes them into Text components. bind stores the
 * key and suffix in the Text, which lets apply rebuild the shown string later. setLanguage
 * switches the index first, then re-applies the scene, then calls the change listener, so the
 * listener sees the new texts.
 */
#include "platform/localization/localization.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

std::optional<std::size_t> Localization::languageIndex(std::string_view name) {
    auto it = std::find(kLanguages.begin(), kLanguages.end(), name);
    if (it == kLanguages.end()) return std::nullopt;
    // The position in kLanguages is also the slot within a Phrase, for loadPhrases as well as
    // text.
    return static_cast<std::size_t>(it - kLanguages.begin());
}

std::string Localization::languageList() {
    std::string out;
    for (auto l : kLanguages) out += (out.empty() ? "" : ", ") + std::string(l);
    return out;
}

bool Localization::setLanguage(std::string_view name) {
    const auto index = languageIndex(name);
    if (!index) {
        logger().warning("localization: unknown language \"" + std::string(name) + "\" (known: " + languageList() +
                         ")");
        return false;
    }
    // Choosing the current language succeeds without rewriting texts or calling the listener.
    if (*index == languageIndex_) return true;
    languageIndex_ = *index;
    language_ = std::string(name);
    if (scene_) apply(*scene_);
    if (onChange_) onChange_();
    return true;
}

std::string Localization::text(std::string_view key) const {
    auto it = phrases_.find(key);
    if (it != phrases_.end()) return it->second[languageIndex_];
    // emplace reports true only when the key is new to the set, which limits the warning to one
    // per key.
    if (warned_.emplace(key).second) logger().warning("localization: no phrase for key \"" + std::string(key) + "\"");
    return std::string(key);
}

void Localization::bind(Text& text, std::string key, std::string after) {
    // Must come first: `key` and `after` are moved from below.
    text.text = this->text(key) + after;
    text.key = std::move(key);
    text.after = std::move(after);
}

void Localization::apply(Node& root) {
    root.visit([this](Node& node) {
        for (Text* t : node.getAll<Text>())
            if (!t->key.empty()) t->text = text(t->key) + t->after;
    });
}

}  // namespace tv
