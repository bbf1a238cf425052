#pragma once
#include <optional>
#include <string>

#include "platform/scene/node_ref.h"
#include "platform/scene/script.h"

namespace tv {

class Node;

// The screens around play: the start screen and the end-info screen (the
// prologue, chapter list and settings come with their own screens).
class Gui : public ComponentOf<Gui, Script> {
public:
    static constexpr std::string_view kType = "Gui";
    static Gui* own;

    NodeRef endObj;
    NodeRef uiCanvas;

    void describe(FieldVisitor& v) override;
    void onStart() override;

    void showFlash();
    void showStart();
    void hideStart(int type);
    // "play": what the start screen's button does after the way the last run ended.
    void playByStartType();
    void showChapter();
    void showContinus();
    void hideContinus();
    void showEndInfo();
    void hideEndInfo(bool isRedo);
    Node* getUiComponent(const std::string& name) const;

private:
    void askAnswer();
    void showWarn(int no);
    void continueThenStart();
    std::optional<std::string> scoreBase_;  // the count label before any count
};

// The click scripts, by the tapped object's exact current name.
void runClickScript(Node& obj);

}  // namespace tv
