/*
 * Edits one InputField at a time and looks it up again through node_ on each use. Typing and
 * backspace build a new text and pass it to setText, which trims it, updates the shown label and
 * tells the listeners. focus and finish end an edit through endEdit, and sync brings SDL into
 * line.
 */
#include "platform/input/text_entry.h"

#include <SDL.h>

#include <memory>

#include "platform/input/utf8.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

// Listeners may destroy the field's node; keep it alive until we are done with it.
std::shared_ptr<Node> hold(const InputField& field) {
    return field.node() ? field.node()->weak_from_this().lock() : nullptr;
}

}  // namespace

InputField* TextEntry::focused() const {
    Node* node = node_.get();
    InputField* field = node ? node->get<InputField>() : nullptr;
    return field && field->enabled && node->activeInHierarchy() ? field : nullptr;
}

void TextEntry::sync() {
    // A field dropped here only loses its flag; onEndEdit is not called.
    if (node_ && !focused()) {
        if (auto* field = node_->get<InputField>()) field->focused = false;
        node_.reset();
    }
    const bool want = focused() != nullptr;
    if (static_cast<bool>(SDL_IsTextInputActive()) == want) return;
    if (want)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void TextEntry::focus(InputField& field) {
    if (focused() == &field) return;
    // Must come before node_ is replaced, since finish works on the field node_ still refers to.
    finish();
    node_ = NodeRef(field.node());
    field.focused = true;
    sync();
}

void TextEntry::type(std::string_view utf8) {
    InputField* field = focused();
    if (!field) return;
    setText(*field, field->text + std::string(utf8));
}

void TextEntry::backspace() {
    InputField* field = focused();
    if (!field || field->text.empty()) return;
    std::string text = field->text;
    utf8PopBack(text);
    setText(*field, std::move(text));
}

void TextEntry::finish() {
    if (InputField* field = focused()) endEdit(*field, field->text);
}

void TextEntry::endEdit(InputField& field, const std::string& text) {
    const auto keep = hold(field);
    // Focus is let go before the listeners run, so one that calls finish does not end this edit
    // again.
    if (node_.get() == field.node()) node_.reset();
    field.focused = false;
    sync();
    // setText takes its own copy, so `text` may be field.text itself, as it is when finish calls.
    setText(field, text);
    const std::string ended = field.text;
    field.onEndEdit(ended);
}

void TextEntry::setText(InputField& field, std::string text) {
    // Zero or less means no limit. Characters count, not bytes: with a limit of 2, "añb" (4 bytes)
    // is cut to 3 bytes.
    if (field.characterLimit > 0)
        text.resize(utf8Prefix(text, static_cast<std::size_t>(field.characterLimit)).size());
    // Compared after the cut, so typing into a full field calls no listener.
    if (text == field.text) return;
    field.text = std::move(text);
    if (Node* node = field.node())
        if (Node* shown = node->findChild("text"))
            if (auto* label = shown->get<Text>()) label->text = field.text;
    const auto keep = hold(field);
    // A copy, so a listener that changes field.text does not alter the value being passed.
    const std::string changed = field.text;
    field.onValueChanged(changed);
}

}  // namespace tv
