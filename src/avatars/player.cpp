/*
 * Registers the figure as the shared instance and supplies the helpers that its movement and
 * contact code and the chapter scripts call. Set-up resolves the figure's children into its
 * points, which the ground test needs before a first jump. Deaths and the end are passed on to
 * Game, and nothing happens while there is none. The remaining helpers find objects below the
 * level root and run small tweens on them.
 */
#include "avatars/player.h"

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

Player* Player::own = nullptr;

void Player::describe(FieldVisitor& v) {
    v.field("anyCanJump", anyCanJump);
    v.field("up_speed", up_speed);
    v.field("playerDir", playerDir);
    v.field("dis_3", dis_3);
}

void Player::onStart() {
    own = this;
    Node& self = *node();
    if (self.childCount() < points.size())
        logger().error("player: " + self.path() + " needs " + std::to_string(points.size()) +
                       " children (feet first), has " + std::to_string(self.childCount()));
    // The order of the children matters: the first two are the feet from which the ground test
    // casts its rays.
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = NodeRef(self.child(i));
    logger().log("create player");
}

Animator* Player::ani() const { return node()->get<Animator>(); }

Rigidbody* Player::rig() const { return node()->get<Rigidbody>(); }

void Player::die(const std::string& str, bool laugh) {
    if (Game::game) Game::game->playerDie(0.5f, str, laugh);
}

// A missing level and a missing object end alike, in one log line and null, so the caller has to
// test the result.
Node* Player::getLevelObj(const std::string& name) const {
    Node* level = Tool::levelRoot();
    if (Node* found = level ? level->find(name) : nullptr) return found;
    logger().log("getlevelObj=null:" + name);
    return nullptr;
}

void Player::toEnd() {
    if (Game::game) Game::game->end();
}

void Player::spring(Node* obj) {
    if (!obj) return;
    // The object is squashed to a fifth of its height and then springs back to full height. The
    // callback holds a NodeRef, since the object may be gone when the first tween ends.
    engine().tweens().scaleY(obj, 0.2f, 0.5f)->onComplete([ref = NodeRef(obj)] {
        if (Node* o = ref.get()) engine().tweens().scaleY(o, 1, 2)->setEase(Ease::OutElastic);
    });
}

// The line picture comes apart: the top nine lines rise, the rest sink, all
// standing straight again.
void Player::endAn() {
    Node* level = Tool::levelRoot();
    Node* lines = level ? level->findChild("lines") : nullptr;
    if (!lines) return;
    lines->setActive(true);
    if (Node* seventh = lines->child(7)) seventh->setActive(false);
    for (std::size_t i = 0; i < lines->childCount(); ++i) {
        Node* line = lines->child(i);
        // Indices 0 to 8 are the nine that rise; the child hidden above, index 7, is counted among
        // them.
        engine().tweens().moveY(line, i <= 8 ? 2.0f : -2.0f, 2);
        engine().tweens().rotate(line, {0, 0, 0}, 2);
    }
}

}  // namespace tv
