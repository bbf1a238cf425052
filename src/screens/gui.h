#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/node_ref.h"
#include "platform/scene/script.h"

namespace tv {

class Node;

// The screens around play: the prologue, the start screen, the chapter list,
// the settings playground, the continue and end-info screens, and the links.
class Gui : public ComponentOf<Gui, Script> {
public:
    static constexpr std::string_view kType = "Gui";
    static Gui* own;

    NodeRef endObj;
    NodeRef uiCanvas;
    // The store and review links, set in the scene. This game's store page is
    // appUrl_prefix + app_no + appUrl_suffix.
    int app_no = 0;
    std::string appUrl_prefix;
    std::string appUrl_suffix;
    std::vector<std::string> gamePages;  // the other games' store pages, by toGamePage's type
    std::string review_pc;
    std::string review_phone;

    void describe(FieldVisitor& v) override;
    void onStart() override;

    // the prologue
    void showFlash();
    void downMans(Node* flash);
    void showFlash1();
    void showFlash1_1();
    void showFlash1_2();
    void showFightBt(int no);

    void showStart();
    void hideStart(int type);
    // "play": what the start screen's button does after the way the last run ended.
    void playByStartType();
    // A start-screen warning goes and the start screen comes back (its back button
    // or its time up); from the third warning in a row the gear shows the way on.
    void closeWarn(Node& warn);
    void showChapter();
    void showSet();
    void hideSet();
    void showContinus();
    void hideContinus();
    void showEndInfo();
    void hideEndInfo(bool isRedo);
    Node* getUiComponent(const std::string& name) const;
    void showHelp1();
    void buttonDown(Node* button);
    void showGameCenter() {}
    void hideGameCenter() {}
    // the leaderboard: each chapter's deaths found, its best time, the pictures
    void showLeaderboard();
    void hideLeaderboard();

    // links
    std::string getAppUrl_str() const;
    void toGamePage(int type);
    void toReview();
    std::string getShare_text() const;

private:
    void askAnswer();
    void showWarn(int no);
    void showSetHint();
    void hideSetHint();
    void continueThenStart();
    std::optional<std::string> scoreBase_;  // the count label before any count
    int warnShown_ = 0;                     // warnings shown so far: each timer knows its own
};

// The click scripts, by the tapped object's exact current name.
void runClickScript(Node& obj);

}  // namespace tv
