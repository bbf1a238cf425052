#pragma once
#include <string>
#include <string_view>

#include "platform/scene/components.h"
#include "platform/scene/node_ref.h"

namespace tv {

// The one input field being edited, and SDL's text input that goes with it:
// text input is on exactly while a field has the focus, so input methods only
// take keys then.
class TextEntry {
public:
    // Ends the edit of any other field first.
    void focus(InputField& field);
    // Appends typed UTF-8 text to the focused field, up to its character limit.
    void type(std::string_view utf8);
    void backspace();
    // Ends the focused edit with the text it has.
    void finish();
    void endEdit(InputField& field, const std::string& text);

    InputField* focused() const;
    // Turns SDL text input on or off to match, and lets go of a field whose node
    // was destroyed, hidden or whose component was switched off.
    void sync();

private:
    void setText(InputField& field, std::string text);

    NodeRef node_;
};

}  // namespace tv
