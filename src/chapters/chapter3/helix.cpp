/*
 * Lets the figure go from the helix when "helixBt_3" is clicked. releaseHelix first has
 * Player::outHelix_3 end the ride and hand back the helix, then sends the helix on alone, switches
 * scenery in two levels and turns its collider on after a delay. Without a player or a helix it
 * stops early.
 */
#include "avatars/player.h"
#include "chapters/chapter3/parts.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

constexpr float kColliderAfter = 2;

Node* sceneTop(std::string_view name) { return engine().scene().findActive(name); }

// The helix flies on without the figure and opens the way it was carrying it to.
void releaseHelix(Node&) {
    Player* player = Player::own;
    Node* helix = player ? player->outHelix_3() : nullptr;
    if (!helix) return;
    const float dis = player->dis_3;
    // Taking half the distance as the time keeps the speed at 2 units a second: a distance of 6
    // takes 3 seconds.
    engine().tweens().moveX(helix, dis, dis / 2)->setRelative().setEase(Ease::Linear);
    if (Node* level = sceneTop("level_3"))
        if (Node* die = level->find("struts_3/die1_3")) die->setActive(false);
    if (Node* room = sceneTop("level_201"))
        if (Node* cam = room->find("cam_201")) cam->setActive(true);
    Game::delay_do([ref = NodeRef(helix)] {
        if (Node* h = ref.get())
            if (auto* box = h->get<BoxCollider>()) box->enabled = true;
    }, kColliderAfter);
}

constexpr ClickEntry kChapterClicks[]{
    {"helixBt_3", releaseHelix},
};

}  // namespace

Node* Player::outHelix_3() {
    Node* helix = sceneTop("helix_3");
    if (!helix) return nullptr;
    if (Node* level = sceneTop("level_3")) helix->setParent(level, true);
    // The figure's tweens have to end before its body turns dynamic, or they would go on setting
    // its position against the physics.
    engine().tweens().kill(node());
    if (Rigidbody* body = rig()) body->setType(BodyType::Dynamic);
    Tool::showBt(true);
    if (Node* canvas = sceneTop("Canvas_3"))
        if (Node* bt = canvas->findChild("helixBt_3")) bt->setActive(false);
    return helix;
}

std::span<const ClickEntry> chapter3Clicks() { return kChapterClicks; }

}  // namespace tv
