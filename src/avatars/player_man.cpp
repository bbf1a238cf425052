/*
 * Moves the line man over his grid of steps, changes the length of his line and keeps his parts
 * together. Each physics step first brings "man" to where physics left the line, then reads the
 * controls, then sets the head and the body on the line's ends; each frame repeats the last part.
 * A step or a stretch is tested with line probes beforehand and followed by a pause, kept in a
 * flag that a delayed call sets again. The references must be taken first, so several entry points
 * call getMan.
 */
#include "avatars/player_man.h"

#include <cstdio>
#include <cstdlib>

#include "avatars/ground_layer.h"
#include "controls/buttons.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

PlayerMan* PlayerMan::own = nullptr;

namespace {

constexpr float kStretch = 0.1f;
// At 0.1 a stretch, the line needs forty of them to grow from nothing to this length.
constexpr float kMaxLine = 4.0f;
constexpr float kWalkPause = 0.5f;
constexpr float kStretchPause = 0.2f;
// Arriving at this step writes "step_4", the record from which getMan takes the starting step.
constexpr int kCheckStep = 17;
constexpr int kSilentFrom = 38;
// Where the head and the body sit beside their boxes on the line.
constexpr float kHeadOverBox = 0.03f;
constexpr float kBodyOverBox = 0.1f;

// A line probe on the "ground" layer; one that starts inside a wall hits it.
bool groundBetween(Vec2 from, Vec2 to) {
    return engine().physics().linecast(from, to, kGroundMask, false, true).has_value();
}

// Probes straight down from the given point, so callers pass the top of the span they want tested.
bool groundBelow(Vec2 from, float length) { return groundBetween(from, {from.x, from.y - length}); }

Vec2 worldXY(const NodeRef& ref) {
    const Node* n = ref.get();
    return n ? n->position().xy() : Vec2{};
}

template <class T>
T* componentOf(const NodeRef& ref) {
    Node* n = ref.get();
    return n ? n->get<T>() : nullptr;
}

// The boxes are told apart by their order on the node alone, so adding or reordering them changes
// which part each accessor returns.
BoxCollider* nthBox(Node* n, std::size_t i) {
    if (!n) return nullptr;
    const auto boxes = n->getAll<BoxCollider>();
    return i < boxes.size() ? boxes[i] : nullptr;
}

void sound(const std::string& name, int source) {
    if (Sound::own) Sound::own->soundAt(name, 0.5f, source, true);
}

}  // namespace

// Rounds by printing and reading back. A sum such as 3.9999998 becomes 4.0 and still passes the
// upper limit, and a tiny negative remainder becomes zero and passes the lower one.
float PlayerMan::oneDecimal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return std::strtof(text, nullptr);
}

void PlayerMan::describe(FieldVisitor& v) { v.field("move_dis", move_dis); }

void PlayerMan::onStart() { getMan(); }

void PlayerMan::onDestroy() {
    // Another instance may have registered itself in the meantime; its pointer must survive this
    // one's end.
    if (own == this) own = nullptr;
}

void PlayerMan::getMan() {
    if (gotMan_) return;
    // Set before the work, so the later calls from set-up, the physics step and setX_step fall
    // through at once.
    gotMan_ = true;
    own = this;
    logger().log("get man");
    Node* line = node();
    Node* m = line->parent();
    man = NodeRef(m);
    head = NodeRef(m ? m->findChild("head") : nullptr);
    body = NodeRef(m ? m->findChild("body") : nullptr);
    lineMid_tr = NodeRef(line->findChild("mid"));
    // This is the origin of the step grid. It has to be read before the first setX_step moves
    // "man", or later steps would be counted from a shifted place.
    man_x0 = m ? m->position().x : 0;
    step = Tool::getRecord("step_4", 0);
}

Rigidbody* PlayerMan::rig() const { return node()->get<Rigidbody>(); }
Rigidbody* PlayerMan::head_rig() const { return componentOf<Rigidbody>(head); }
Rigidbody* PlayerMan::body_rig() const { return componentOf<Rigidbody>(body); }
BoxCollider* PlayerMan::lineUp_box() const { return nthBox(node(), 0); }
BoxCollider* PlayerMan::lineDown_box() const { return nthBox(node(), 1); }
BoxCollider* PlayerMan::lineMid_box() const { return nthBox(node(), 2); }
Image* PlayerMan::lineMid_img() const { return componentOf<Image>(lineMid_tr); }

float PlayerMan::lineLength() const {
    const Image* img = lineMid_img();
    return img ? img->size.y : 0;
}

// The order matters. Gathering first gives setX_step a line without an offset of its own inside
// "man", and following last puts the parts where the walk or the stretch has just left the line.
void PlayerMan::onPhysicsStep(float) {
    getMan();
    gatherToLine();
    readControls();
    followLine();
}

void PlayerMan::onUpdate(float) {
    if (gotMan_) followLine();
}

void PlayerMan::readControls() {
    // With both buttons down, a left step that starts the pause makes the right one return at
    // once.
    if (Left::isDown) walk(-1);
    if (Right::isDown) walk(1);
    // On a PC with unlocked input the keys replace the two screen buttons; the return keeps one
    // step from reading both. While locked, the buttons below are read instead.
    if (Game::isPc && !InputManager::isLock) {
        Input& in = engine().input();
        const float v = in.axis("Vertical");
        if (in.key("s") || v == -1 || in.key("down")) line_up(-1);
        if (in.key("w") || in.key("up") || v > 0.9f) line_up(1);
        return;
    }
    if (Up::isDown) line_up(1);
    if (Act::isDown) line_up(-1);
}

void PlayerMan::walk(int type) {
    if (!walk_b) return;
    if (haveSpace(type)) {
        // The count moves only after the probes have found room, so it stays equal to the man's
        // place on the grid.
        step += type;
        setX_step(step);
        if (step == kCheckStep) Tool::recordWithLevel("step_4", kCheckStep, -2);
        sound("de", 0);
    } else {
        // Past step 38 a blocked walk returns before the pause is set: there is no sound, and the
        // next physics step may try again.
        if (step > kSilentFrom) return;
        sound("err", 1);
    }
    walk_b = false;
    Game::delay_do(
        [ref = NodeRef(node())] {
            if (PlayerMan* m = componentOf<PlayerMan>(ref)) m->walk_b = true;
        },
        kWalkPause);
}

// Probes the places the parts would take after one step. With move_dis 1.13 and dir 1, the head's
// probe stands 1.53 to the right and runs from 0.28 above its centre to 0.34 below. The line is
// probed over its whole length both at the far side and at half a step, so that a thin wall in
// between is not jumped over. The body's probe is last.
bool PlayerMan::haveSpace(int dir) {
    const float d = move_dis;
    const float s = static_cast<float>(dir);
    const float h = lineLength();
    const Vec2 hd = worldXY(head);
    const Vec2 mid = worldXY(lineMid_tr);
    const Vec2 bd = worldXY(body);
    if (groundBelow({hd.x + (d + 0.4f) * s, hd.y + 0.28f}, 0.62f)) return false;
    if (groundBelow({mid.x + (d + 0.08f) * s, mid.y + h}, h)) return false;
    if (groundBelow({mid.x + 0.5f * d * s, mid.y + h}, h)) return false;
    return !groundBelow({bd.x + 0.06f + (d + 0.35f) * s, bd.y + 0.5f}, 1.1f);
}

void PlayerMan::line_up(int type) {
    if (!up_b) return;
    const Vec2 inv{0, kStretch * static_cast<float>(type)};
    const float next = oneDecimal(lineLength() + inv.y);
    // A line of 0 refuses to shorten, since the result would be -0.1, and one of 4.0 refuses to
    // grow to 4.1.
    if (next < 0 || next > kMaxLine) return;
    const Vec2 hd = worldXY(head);
    const Vec2 bd = worldXY(body);
    // Both ends inside a narrow slot: the line cannot move there.
    if (groundBetween({hd.x - 0.2f, hd.y - 0.42f}, {hd.x + 0.3f, hd.y - 0.42f}) &&
        groundBetween({bd.x - 0.3f, bd.y + 0.52f}, {bd.x + 0.3f, bd.y + 0.52f}))
        return;
    const Rigidbody* r = rig();
    // The end to probe depends on gravity: above the head when the man falls down, below the body
    // when his gravity is zero or reversed.
    const bool fallsDown = r && r->gravityScale > 0;
    const bool blocked = fallsDown ? groundBetween({hd.x - 0.2f, hd.y + 0.4f}, {hd.x + 0.3f, hd.y + 0.4f})
                                   : groundBetween({bd.x - 0.3f, bd.y - 0.8f}, {bd.x + 0.45f, bd.y - 0.8f});
    // A blocked end stops a repeat of the last direction but lets the opposite one through, so the
    // man can back out of a tight place.
    if (blocked && type == pre_type) return;
    pre_type = type;
    mid_extend(inv);
    up_b = false;
    Game::delay_do(
        [ref = NodeRef(node())] {
            if (PlayerMan* m = componentOf<PlayerMan>(ref)) m->up_b = true;
        },
        kStretchPause);
}

// Applies one change of length to the picture and the boxes together, so they must not be altered
// apart. It checks no limits; line_up and recover_mid do that before calling.
void PlayerMan::mid_extend(Vec2 inv) {
    if (Image* img = lineMid_img()) img->size = img->size + inv;
    if (BoxCollider* up = lineUp_box()) up->offset = up->offset + inv;
    if (BoxCollider* mid = lineMid_box()) {
        mid->size = mid->size + inv;
        // A box grows about its centre, so half the change goes into the offset to hold the lower
        // edge still: 0.1 more height moves the centre up 0.05.
        mid->offset = mid->offset + inv * 0.5f;
    }
    sound("de", 0);
}

void PlayerMan::setX_step(int s) {
    getMan();
    // The place is worked out from the origin each time, so rounding errors do not add up: step 3
    // is man_x0 + 3.39.
    if (Node* m = man.get()) Tool::setX(m, man_x0 + move_dis * static_cast<float>(s));
}

void PlayerMan::gatherToLine() {
    Node* m = man.get();
    Node* line = node();
    if (!m || line->parent() != m || line->localPosition == Vec3{}) return;
    const Vec3 at = line->position();
    // Moving the parent carries the line along, so its own offset is cleared right after; together
    // the two lines leave it at the same x and y in the world.
    m->setPosition({at.x, at.y, m->position().z});
    line->localPosition = {};
}

void PlayerMan::followLine() {
    const Rigidbody* r = rig();
    const Vec2 v = r ? r->velocity : Vec2{};
    const Vec3 foot = node()->position();
    auto ride = [&](const NodeRef& part, const BoxCollider* box, float over) {
        Node* n = part.get();
        Rigidbody* pr = n ? n->get<Rigidbody>() : nullptr;
        // Only a dynamic part with zero gravity rides. A head made static at the exit therefore
        // stays there, and a part given its own gravity falls freely.
        if (!n || !box || !pr || pr->type() != BodyType::Dynamic || pr->gravityScale != 0) return;
        n->setPosition({foot.x + box->offset.x, foot.y + box->offset.y + over, n->position().z});
        // The part takes the line's speed as well, so that the physics step carries both alike
        // until they are placed again.
        pr->velocity = v;
    };
    ride(head, lineUp_box(), kHeadOverBox);
    ride(body, lineDown_box(), kBodyOverBox);
    if (Node* mid = lineMid_tr.get())
        if (Node* bar = mid->findChild("bar")) {
            const float h = lineLength();
            // The bar is placed by its middle: half the length up, with the full height, it covers
            // the line from "mid" to the top.
            bar->localPosition.y = h / 2;
            if (auto* img = bar->get<Image>()) img->size.y = h;
        }
}

}  // namespace tv
