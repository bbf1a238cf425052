/*
 * Runs the scripted reactions of props when they enter a named trigger. Prop::onTriggerEnter looks
 * up the touched node's name in kTriggers and calls the handler found there, with the prop as self
 * and the touched node as other. Node names double as state: a handler appends "_" to a name to
 * take it out of the lookup and may restore it later. Delayed steps hold nodes through NodeRef and
 * test the result, since a node can be destroyed before they run.
 */
#include <cmath>
#include <map>
#include <string>

#include "avatars/player.h"
#include "controls/input_manager.h"
#include "creatures/prop.h"
#include "creatures/prop_parts.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

using prop::sceneObj;
using prop::zAngle;

constexpr float kParticleLife = 3;
constexpr int kLyingAngle = 270;

TweenEngine& tweens() { return engine().tweens(); }
void destroy(Node* n) { engine().scene().destroy(n); }
void reLife(int level) {
    if (Game::game) Game::game->reLife(level, 0);
}

// Room 6: the prop drops into the water, which lifts the ship.
void water6(Node& self, Node& other) {
    if (auto* body = self.get<Rigidbody>()) {
        body->velocity = {};
        body->gravityScale = 0.5f;
    }
    for (const char* name : {"ship_6", "water_6"})
        if (Node* n = sceneObj(name)) tweens().moveY(n, 0.55f, 2)->setRelative().setEase(Ease::Linear);
    if (Node* sw = sceneObj("swith_6")) sw->localScale.x = -sw->localScale.x;
    if (Node* knife = sceneObj("knife_6")) tweens().moveY(knife, -1.52f, 0.5f)->setEase(Ease::Linear);
    destroy(&other);
}

// Turns the ground from its present angle, so -90 and then 90 bring it back. The screen lock is
// given the same 2 as the turn, and both touching nodes are destroyed, so one pair turns it once.
void turnGround(Node& self, Node& other, float by) {
    if (Node* ground = sceneObj("ground6_2"))
        tweens()
            .rotate(ground, {0, 0, ground->localEuler.z + by}, 2, RotateMode::FastBeyond360)
            ->setEase(Ease::InExpo);
    InputManager::lockScreen(2, true);
    destroy(&self);
    destroy(&other);
}
void gUp(Node& self, Node& other) { turnGround(self, other, -90); }
void gDown(Node& self, Node& other) { turnGround(self, other, 90); }

void tri13(Node&, Node& other) {
    auto* img = other.get<Image>();
    if (img && img->color.a < 0.8f) reLife(13);
}
void tri11(Node&, Node&) { reLife(11); }
void mi11(Node&, Node&) {
    reLife(11);
    if (Node* mi = sceneObj("mi_11")) tweens().kill(mi);
}

// Room 11: the figure climbs out of the line it rode and walks upside down.
void swith11(Node&, Node& other) {
    Node* room = sceneObj("jiongObj_11");
    if (Node* line = room ? room->findChild("line") : nullptr)
        if (auto* body = line->get<Rigidbody>()) body->velocity = {};
    Node* player = Game::game ? Game::game->player.get() : nullptr;
    if (Node* man = room ? room->findChild("man") : nullptr) {
        // The player takes over the man's position before the man is destroyed below; without a
        // player the man is still removed.
        if (player) {
            player->setPosition(man->position());
            player->setActive(true);
            Tool::setG(player, -1);
        }
        destroy(man);
    }
    InputManager::lockScreen(2, true);
    Game::delay_do([] { Tool::fixedCam("12", false, false); }, 0.5f);
    if (Player::own) Player::own->jiong_11.reset();
    if (Game::game) Game::game->cam_tar = Game::game->player;
    if (Node* bts = Tool::getCavTr("playing/bts/3")) bts->setActive(false);
    destroy(sceneObj("tri_11"));
    destroy(&other);
}

void prop011(Node&, Node& other) {
    if (Node* mi = sceneObj("mi_11")) {
        tweens().moveX(mi, -35, 14)->setRelative().setEase(Ease::Linear).onComplete([ref = NodeRef(mi)] {
            destroy(ref.get());
        });
        tweens().rotate(mi, {0, 0, mi->localEuler.z + 1800}, 14, RotateMode::FastBeyond360)->setEase(Ease::Linear);
    }
    destroy(&other);
}

// Room 11's gravity switch: fires once a second at most.
void prop111(Node&, Node& other) {
    Node* room = sceneObj("jiongObj_11");
    if (room) {
        for (const auto& c : room->children())
            if (auto* body = c->get<Rigidbody>()) body->gravityScale = -body->gravityScale;
        Node* first = room->child(0);
        // The gravities are already flipped here: if the first child went from 1 to -1, the camera
        // moves up by 1, and the next switch brings it down by 1.
        if (Node* cam = Tool::camera(); cam && first)
            tweens().moveY(cam, -prop::gravityOf(*first), 0.5f)->setRelative().setEase(Ease::Linear);
    }
    // With the "_" the name is no key of kTriggers, which makes the one-second pause; the delayed
    // call restores it through a NodeRef.
    other.setName(other.name() + "_");
    Game::delay_do([ref = NodeRef(&other)] {
        if (Node* n = ref.get()) n->setName("prop1_11");
    }, 1);
}

void prop012(Node& self, Node&) {
    Tool::setG(&self, -1);
    Node* room = sceneObj("jiongObj_11");
    // Gravity is set for whichever prop came here, but the slide is for "jiong" alone; more than
    // two children in the room block it, a missing room does not.
    if (self.name() != "jiong" || (room && room->childCount() > 2)) return;
    tweens().moveX(&self, 195.5f, 0.5f)->setEase(Ease::Linear);
    InputManager::lockScreen(0.5f, true);
}

void prop112(Node& self, Node&) { Tool::setG(&self, 1); }

// Room 12: the ball rolls to the man; only with the box lying flat does it stay.
// The door's prop is held from its hiding to its showing: hidden, no name finds it.
void prop312(Node& self, Node& other) {
    if (self.name() != "man_12") return;
    other.setName(other.name() + "_");
    // The 1 covers the 0.2 of the ball's roll plus the 0.8 of the man's walk.
    InputManager::lockScreen(1, true);
    Node* ball = sceneObj("level_12/ball_12");
    const NodeRef selfRef(&self), otherRef(&other), ballRef(ball);
    auto after = [selfRef, otherRef, ballRef] {
        const NodeRef doorProp(sceneObj("prop0_12"));
        if (Node* d = doorProp.get()) d->setActive(false);
        Node* box = sceneObj("jiong_12");
        Node* b = ballRef.get();
        // Rounding accepts angles from 269.5 up to just under 270.5, so a small tilt left by the
        // physics does not spoil the test.
        if (b && box && std::lround(zAngle(*box)) == kLyingAngle) {
            if (auto* col = b->get<BoxCollider>()) col->isTrigger = false;
            if (!b->get<Rigidbody>()) b->add<Rigidbody>()->freezeRotation = true;
            if (!b->get<Prop>()) b->add<Prop>();
        } else {
            // Otherwise the ball is hidden and moved off, and the trigger gets its name back so
            // the man can try again. On success the name keeps its "_".
            if (b) {
                b->setActive(false);
                b->localPosition = {-15, -2, b->localPosition.z};
            }
            if (Node* o = otherRef.get()) o->setName("prop3_12");
        }
        Node* man = selfRef.get();
        if (!man) return;
        // The changed name stops this handler from starting again during the walk, and a kinematic
        // body is not pulled off the tween's path by gravity or contacts. Both are undone on
        // arrival.
        man->setName("man_12_");
        if (auto* body = man->get<Rigidbody>()) body->setType(BodyType::Kinematic);
        tweens().localMoveX(man, 14, 0.8f)->setEase(Ease::Linear).onComplete([selfRef, doorProp] {
            if (Node* d = doorProp.get()) d->setActive(true);
            Node* m = selfRef.get();
            if (!m) return;
            m->setName("man_12");
            if (auto* body = m->get<Rigidbody>()) body->setType(BodyType::Dynamic);
        });
    };
    if (!ball) return after();
    ball->setActive(true);
    tweens().moveX(ball, self.position().x, 0.2f)->setEase(Ease::Linear).onComplete(after);
}

// Room 10: the ball settles in the box, which sinks into the recess.
void ball8(Node& self, Node&) {
    Node* box = sceneObj("jiong_10");
    if (box) self.setParent(box, true);
    // The target is local to the box, so the parent must be set first. Settling takes 1 second and
    // sinking 3, which together are the 4 of the screen lock.
    tweens().localMoveY(&self, -0.32f, 1)->setEase(Ease::OutSine).onComplete([ref = NodeRef(box)] {
        if (Node* b = ref.get()) tweens().localMoveY(b, 0.04f, 3)->setEase(Ease::Linear);
    });
    if (Node* recs = sceneObj("recs_10"))
        for (const auto& c : recs->children()) c->setName("00");
    if (auto* col = self.get<BoxCollider>()) col->enabled = false;
    InputManager::lockScreen(4, true);
}

void beer(Node& self, Node& other) {
    // Copied first, because both nodes are destroyed before the particles need the place.
    const Vec3 at = other.position();
    destroy(&self);
    destroy(&other);
    Node* particles = Tool::loadTr("DeathParticles", 'c', true);
    if (!particles) return;
    particles->setPosition({at.x, at.y, 0});
    Tool::removeAfter(particles, kParticleLife);
}

void prop0(Node& self, Node& other) {
    // Killing comes before the ride starts, or it would end the ride's own tween too. A prop that
    // does not ride becomes solid instead.
    tweens().kill(&self);
    if (prop::rideWhenHitFromTheRight(self, other)) return;
    if (auto* col = self.get<BoxCollider>()) col->isTrigger = false;
}

void key12(Node&, Node& other) {
    const float by = other.localPosition.x > 37 ? -8.0f : 8.0f;
    tweens().moveX(&other, by, 1)->setRelative().setEase(Ease::Linear);
}

const std::map<std::string, void (*)(Node&, Node&), std::less<>> kTriggers{
    {"water_6_a", water6}, {"g_up", gUp},         {"g_down", gDown},     {"tri_13", tri13},
    {"tri_11", tri11},     {"mi_11", mi11},       {"swith_11", swith11}, {"prop0_11", prop011},
    {"prop1_11", prop111}, {"prop0_12", prop012}, {"prop1_12", prop112}, {"prop3_12", prop312},
    {"ball_8", ball8},     {"beer", beer},        {"prop0", prop0},      {"key_12", key12},
};

}  // namespace

void Prop::onTriggerEnter(const Contact& c) {
    // Contacts outside the playing state are dropped, not kept for later.
    if (Game::state != Game::States::playing || !c.other) return;
    if (auto it = kTriggers.find(c.other->name()); it != kTriggers.end()) it->second(*node(), *c.other);
}

}  // namespace tv
