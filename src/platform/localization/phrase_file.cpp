/*
 * Parses phrase JSON, checks it entry by entry and merges it into the table that Localization
 * looks phrases up in. A failed check returns at once with the file name and, below the top level,
 * the JSON path of the entry concerned.
 */
#include "platform/content/json_document.h"
#include "platform/localization/localization.h"

namespace tv {

std::optional<ContentError> Localization::loadPhrases(const std::string& jsonText, const std::string& fileName) {
    auto parsed = parseJsonDocument(jsonText, fileName);
    if (auto* e = std::get_if<ContentError>(&parsed)) return *e;
    const Json& doc = std::get<Json>(parsed);
    if (!doc.is_object()) return ContentError{fileName, "", "expected an object of translation keys"};

    // Gathered apart from phrases_, so an error at a later key leaves the known phrases as they
    // were.
    std::map<std::string, Phrase, std::less<>> loaded;
    for (const auto& [key, entry] : doc.items()) {
        const std::string at = jsonPathChild("", key);
        if (!entry.is_object())
            return ContentError{fileName, at, "expected an object of texts by language (" + languageList() + ")"};
        Phrase phrase;
        // Tracks presence separately, because an empty string is accepted as a text and so cannot
        // mark a missing language.
        std::array<bool, kLanguages.size()> given{};
        for (const auto& [language, text] : entry.items()) {
            const auto index = languageIndex(language);
            if (!index)
                return ContentError{fileName, jsonPathChild(at, language),
                                    "unknown language \"" + language + "\" (known: " + languageList() + ")"};
            if (!text.is_string()) return ContentError{fileName, jsonPathChild(at, language), "expected a string"};
            // The language name picks the slot, so English may come before Chinese in the file.
            phrase[*index] = text.get<std::string>();
            given[*index] = true;
        }
        for (std::size_t i = 0; i < kLanguages.size(); ++i)
            if (!given[i])
                return ContentError{fileName, at, "missing the \"" + std::string(kLanguages[i]) + "\" text"};
        loaded[key] = std::move(phrase);
    }
    // No check is left to fail here. Keys that this file does not mention keep their phrases.
    for (auto& [key, phrase] : loaded) phrases_[key] = std::move(phrase);
    return {};
}

}  // namespace tv
