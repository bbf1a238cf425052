/*
 * Plays the end of the story as a chain in which each part starts the next from a finished tween
 * or a delay: finalScene_6 loads the pictures and puts the man on the tile, ride carries him past
 * them, theEnd drops him and brings up the credits, and closingShow_6 follows the rating page.
 * Nodes are passed along as NodeRef and looked up again at each step, since they may be gone by
 * then. The lock set at the start is not lifted in this chain.
 */
#include "avatars/man_4.h"
#include "chapters/chapter6/parts.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "platform/tween/ease.h"
#include "screens/gui.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr float kFrameTime = 2;          // seconds of the ride per picture
constexpr Vec2 kStripFromTile{3, 2.3f};  // where the strip's left end hangs, from the tile
// Over kCreditsTime at an even pace, this is roughly 1.4 units a second.
constexpr float kCreditsRise = 85;
constexpr float kCreditsTime = 62;

void after(float seconds, std::function<void()> fn) { Game::delay_do(std::move(fn), seconds); }

// The background line is a backdrop: behind the level's own card, not over it.
void lineBehindLevel() {
    Node* line = Tool::getCavTr("bc_line");
    Node* playing = Tool::getCavTr("playing");
    // The index only has meaning among children of the same parent.
    if (line && playing && line->parent() == playing->parent()) line->setSiblingIndex(playing->siblingIndex());
}

Node* strip() { return Tool::getLevel_tr("end_pic"); }

// Null when the strip itself is absent as well as when the part is.
Node* stripPart(const char* path) {
    Node* s = strip();
    return s ? s->find(path) : nullptr;
}

// The pictures hang along the way the tile is about to ride.
void hangStripOver(const Node& tile) {
    Node* s = strip();
    Node* left = stripPart("bc_l");
    if (!s || !left) return;
    // The whole strip is shifted by the offset of its left end: with the tile at (10, 2) the end
    // belongs at (13, 4.3), so from (1, 0) everything moves by (12, 4.3). Depth stays as it is.
    const Vec2 to = tile.position().xy() + kStripFromTile;
    s->setPosition(s->position() + Vec3{to - left->position().xy(), 0});
}

}  // namespace

// After the rating page the closing show, in front of the camera.
void closingShow_6() {
    Tool::hideBc_line(0);
    Tool::removedObj("end_info", 'l');
    // The level's strip has the same name as the show looked up below, so it is removed before
    // that show is made.
    Tool::removedObj("end_pic", 'l');
    Game::game->showEndPic();
    if (Node* show = engine().scene().root().findChild("end_pic")) Tool::toCam(show);
}

namespace {

// Rolls the first child of the credits node upwards. Two seconds after it stops, the rating page
// opens and the end is recorded, and one second later the closing show begins.
void credits(NodeRef info) {
    after(1, [info] {
        Sound::play("end_sound1");
        Node* i = info.get();
        Node* roll = i && i->childCount() > 0 ? i->child(0) : nullptr;
        if (!roll) return;
        engine().tweens().localMoveY(roll, kCreditsRise, kCreditsTime)->setRelative().setEase(Ease::Linear).onComplete([] {
            after(2, [] {
                if (Gui::own) Gui::own->toReview();
                Tool::recordWithLevel("game_over", 1, -2);
                after(1, closingShow_6);
            });
        });
    });
}

void theEnd(NodeRef manRef, NodeRef tileRef) {
    Node* info = Tool::loadTr("end_info", 'l', true);
    if (!info) return;
    Tool::toCam_x(info);
    Tool::showBc_line("+", 1);
    lineBehindLevel();
    // The roll waits until the page has fully faded in; meanwhile the tile sinks and the man dies.
    engine().tweens().fade(info, 1, 1)->onComplete([ref = NodeRef(info)] { credits(ref); });
    if (Node* tile = tileRef.get()) engine().tweens().moveY(tile, -10, 1)->setRelative().setEase(Ease::InSine);
    if (Man_4* man = manRef.get() ? manRef->get<Man_4>() : nullptr) man->die(false, "");
    Sound::play("manDie");
}

void ride(NodeRef manRef, NodeRef tileRef, NodeRef bianRef) {
    Sound::play("rock");
    if (Node* bian = bianRef.get())
        if (auto* ani = bian->get<Animator>()) ani->enabled = true;
    Node* tile = tileRef.get();
    Node* said = stripPart("endSaid");
    if (!tile) return;
    // The tile stops 3 short of the last words; without them it moves 3 to the left of where it
    // stands.
    const float to = (said ? said->position().x : tile->position().x) - 3;
    // The ride lasts as long as there are pictures to see: 12 of them make 24 seconds.
    const float time = kFrameTime * static_cast<float>(Game::game->endPic_no);
    engine().tweens().moveX(tile, to, time)->setEase(Ease::Linear).onComplete([manRef, tileRef, bianRef] {
        // Following has to stop first, or it would compete with the camera tween below.
        Game::game->cam_follow = false;
        Tool::record("gameOver", 1);
        Node* cam = Tool::camera();
        if (!cam) return;
        // A short strip is ridden at once and leaves the camera trailing: it
        // comes to stand 2 units past the rider, where the last words are.
        const float camTo = (tileRef.get() ? tileRef->position().x : cam->position().x) + 2;
        engine().tweens().moveX(cam, camTo, 0.5f)->onComplete([manRef, tileRef, bianRef] {
            Node* man = stripPart("endSaid/man");
            // Kept as one callable because the scene must go on either way: after the man's
            // picture has faded, or directly when there is no such picture.
            auto fade = [manRef, tileRef, bianRef] {
                Game::game->showSaid(stripPart("endSaid/lau9"), true);
                after(2.5f, [manRef, tileRef, bianRef] {
                    // The animator was switched on for the ride and rests before the tile falls.
                    if (Node* bian = bianRef.get())
                        if (auto* ani = bian->get<Animator>()) ani->enabled = false;
                    after(1, [manRef, tileRef] { theEnd(manRef, tileRef); });
                });
            };
            if (man)
                engine().tweens().fade(man, 0.5f, 1)->onComplete(fade);
            else
                fade();
        });
    });
}

}  // namespace

// The trigger hangs on the tile that will ride, so its parent is the vehicle. The pictures are
// loaded before the strip is hung, which needs them in the level, and the man is parented to the
// tile so that he travels with it.
void finalScene_6(Man_4& man, Node& trigger) {
    logger().log("load end pic");
    InputManager::lockScreen(1000, true);
    Node* tile = trigger.parent();
    Game::game->loadEndPic();
    Tool::reName_removed(&trigger, false);
    if (!tile) return;
    hangStripOver(*tile);
    man.node()->setParent(tile, true);
    const NodeRef manRef(man.node()), tileRef(tile);
    engine().tweens().move(tile, {2, -1, 0}, 1)->setRelative().onComplete([manRef, tileRef] {
        Node* t = tileRef.get();
        Node* bian = Tool::getLevel_tr("level6_1/bian");
        if (bian && t) {
            // With its collider off, the bian can be laid on the tile without pushing the man who
            // stands there.
            if (auto* box = bian->get<BoxCollider>()) box->enabled = false;
            bian->localEuler = {0, 0, 90};
            bian->setPosition(t->position());
            bian->setParent(t, true);
        }
        Sound::play("switch");
        after(1, [manRef, tileRef, bianRef = NodeRef(bian)] { ride(manRef, tileRef, bianRef); });
    });
}

}  // namespace tv
