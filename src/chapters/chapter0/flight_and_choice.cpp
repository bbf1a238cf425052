/*
 * Plays two turning points of chapter 0: how the flight ends, and what the player's pick between
 * two buttons brings. fly_l0 looks its type up in a table of colours, texts and sounds, stops the
 * game, plays the ending on the western picture, then records the outcome and opens the start
 * screen. choose_l0 goes by the name of the button's second child and calls pray or dropBar. The
 * timed parts are tween sequences built in one go, so their callbacks hold NodeRefs and check them
 * when they run.
 */
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "screens/gui.h"
#include "screens/input_event.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr float kFlightLock = 1000;
constexpr float kWesternTextFade = 0.3f;
constexpr float kWesternTextShown = 4;

constexpr float kPrayLock = 1000000;
constexpr float kPrayUnit = 1;
constexpr float kPrayTextTop = 2;
constexpr float kFallGravity = 10;

const Color kBlack{0, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};

void paint(Node* n, Color c) {
    if (auto* g = n ? n->get<Graphic>() : nullptr) g->color = c;
}

// How the flight ends: into the dark (1) or into the light (0).
struct FlightEnd {
    Color image;
    // Empty means the text keeps the colour it has in the scene.
    std::optional<Color> text;
    const char* info;
    int infoColor;
    const char* clip;
};

const std::map<int, FlightEnd> kFlightEnds{
    {0, {kWhite, std::nullopt, "g_info3", 0, "immortal"}},
    {1, {kBlack, kWhite, "g_info4", 1, "hell"}},
};

void fall(Node& body) {
    auto* rb = body.get<Rigidbody>();
    if (!rb) rb = body.add<Rigidbody>();
    rb->setType(BodyType::Dynamic);
    rb->gravityScale = kFallGravity;
}

// One line of the prayer: it rises, pulses wide twice and fades away.
void prayLine(Node& text, float at) {
    TweenEngine& tweens = engine().tweens();
    const Vec3 s = text.localScale;
    auto seq = tweens.sequence();
    seq->setTarget(&text);
    seq->appendInterval(at);
    seq->appendCallback([ref = NodeRef(&text)] {
        if (Node* t = ref.get()) t->setActive(true);
    });
    seq->append(tweens.moveY(&text, kPrayTextTop, 1.5f * kPrayUnit));
    // Runs beside the rise: two Yoyo loops of 0.5 take the width to double and back, over by 1,
    // while the rise lasts 1.5 and the fade 2.
    seq->join(tweens.scale(&text, {2 * s.x, s.y, s.z}, 0.5f * kPrayUnit)->setLoops(2, LoopType::Yoyo));
    seq->join(tweens.fade(&text, 0, 2 * kPrayUnit)->setEase(Ease::InExpo));
}

// The bear prays, the buddha comes and goes, and the flower drops where the man stood.
void pray(Node& bt) {
    InputManager::lockScreen(kPrayLock, true);
    if (Node* panel = bt.parent()) panel->setActive(false);
    Node* prayer = Tool::getLevel_tr("pray");
    if (!prayer) return;
    Node* texts = prayer->findChild("texts");
    const std::size_t lines = texts ? texts->childCount() : 0;
    // With 3 lines the lines start at 0, 1 and 2, and n is 2, so the sound below comes as the last
    // one appears. The zero case is split off because lines is unsigned and 0 - 1 would wrap to a
    // huge wait.
    const float n = lines > 0 ? static_cast<float>(lines - 1) : 0;
    Tool::toCam(prayer);
    prayer->setActive(true);
    for (std::size_t i = 0; i < lines; ++i) prayLine(*texts->child(i), static_cast<float>(i) * kPrayUnit);

    const NodeRef prayRef(prayer), buddha(Tool::getLevel_tr("buddha"));
    TweenEngine& tweens = engine().tweens();
    auto seq = tweens.sequence();
    seq->setTarget(prayer);
    seq->appendInterval(n * kPrayUnit);
    seq->appendCallback([] { Sound::play("deng"); });
    seq->appendInterval(2);
    seq->appendCallback([prayRef] {
        Node* p = prayRef.get();
        if (!p) return;
        if (Node* bear = p->findChild("bear")) bear->setActive(false);
        if (Node* bear1 = p->findChild("bear1")) bear1->setActive(true);
        Sound::play("crow");
    });
    seq->appendInterval(2);
    seq->appendCallback([prayRef, buddha] {
        if (Node* p = prayRef.get()) p->setActive(false);
        if (Node* b = buddha.get()) b->setActive(true);
    });
    seq->appendInterval(2.5f);
    // Without a buddha the closing callback simply follows the 2.5 wait, so the flower still
    // drops.
    if (buddha) seq->append(tweens.fade(buddha.get(), 0, 0.3f));
    seq->appendCallback([buddha] {
        if (Node* b = buddha.get()) b->setActive(false);
        if (Node* flower = Tool::getLevel_tr("flower")) fall(*flower);
        // setUpChapter0 reads this record: it then hides the man and shows p20.
        Tool::recordWithLevel("flower_0", 1, -2);
    });
}

// The wrong answer: the button itself drops, and so does the player.
void dropBar(Node& bt) {
    fall(bt);
    if (Game::game) Game::game->playerDie(0.5f, "die_bar", true);
}

const std::map<std::string_view, void (*)(Node&), std::less<>> kChoices{
    {"text0", pray},
    {"text1", dropBar},
};

}  // namespace

void InputEvent::fly_l0(int type) {
    Game* game = Game::game;
    const auto end = kFlightEnds.find(type);
    if (!game || end == kFlightEnds.end()) {
        logger().error("err:fly_l0 type=" + std::to_string(type));
        return;
    }
    game->playerBtEnable(false, 2, true);
    Node* western = Tool::getLevel_tr("western");
    if (western) western->setActive(true);
    // The lotus goes by this name once rideLotus has spent it.
    engine().scene().destroy(engine().scene().findActive("lotus_"));
    if (Node* fly = Tool::getLevel_tr("fly")) std::erase(game->withCam_trs, NodeRef(fly));
    // boardShip's delayed step checks for this state and then only laughs instead of sailing.
    Game::state = Game::States::end;
    game->playerStop();
    Tool::toCam_x(western);
    InputManager::lockScreen(kFlightLock, true);
    if (!western) return;

    const FlightEnd& how = end->second;
    paint(western, how.image);
    Node* text = western->child(0);
    if (how.text) paint(text, *how.text);
    game->showGameInfo(how.info, how.infoColor);
    Sound::play(how.clip);

    TweenEngine& tweens = engine().tweens();
    const NodeRef westernRef(western), textRef(text);
    auto seq = tweens.sequence();
    seq->setTarget(western);
    seq->appendInterval(Game::gameInfo_time);
    if (text) {
        seq->appendCallback([textRef] {
            Node* t = textRef.get();
            if (!t) return;
            t->setActive(true);
            // paint may have left the text at full alpha, so it is set to 0 for the fade-in to
            // show.
            Tool::setA(t, 0);
        });
        seq->append(tweens.fade(text, 1, kWesternTextFade));
        seq->appendInterval(kWesternTextShown);
        seq->append(tweens.fade(text, 0, kWesternTextFade));
    }
    seq->appendCallback([westernRef, type] {
        // Types 0 and 1 are stored as 2 and 3; setUpChapter0 loads the second room only for 4, so
        // neither flight ending brings it.
        Tool::record("start_type", type + 2);
        if (Node* w = westernRef.get()) w->setActive(false);
        if (Gui::own) Gui::own->showStart();
    });
}

void InputEvent::choose_l0(Node* tr) {
    Node* label = tr ? tr->child(1) : nullptr;
    if (!label) return;
    // A name that is not in the table does nothing.
    if (auto it = kChoices.find(label->name()); it != kChoices.end()) it->second(*tr);
}

}  // namespace tv
