/*
 * Drives position, scale, rotation and colour tweens with one class, by way of a table that holds
 * a reader and a writer for each property. All values travel as four floats, whatever the
 * property's own type is. When the tween begins, the reader supplies the current values, from
 * which the start and goal of each masked channel are worked out; each later write blends the two
 * and hands the result to the writer. The table must keep the order of the Property enumeration,
 * as it is indexed by it.
 */
#include "platform/tween/property_tween.h"

#include <cmath>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {
namespace {

Channels fromVec(Vec3 v) { return {v.x, v.y, v.z, 0}; }
Vec3 toVec(const Channels& c) { return {c[0], c[1], c[2]}; }

// read returns false when the node lacks what the property needs. write replaces the whole
// property, so its caller must fill every channel the property has.
struct Access {
    std::string_view name;
    unsigned channels;  // mask of the channels the property has
    bool (*read)(Node&, Channels&);
    void (*write)(Node&, const Channels&);
};

// Indexed by Property.
constexpr std::array<Access, 5> kAccess{{
    {"position", kMaskXYZ,
     [](Node& n, Channels& c) {
         c = fromVec(n.position());
         return true;
     },
     [](Node& n, const Channels& c) { n.setPosition(toVec(c)); }},
    {"local position", kMaskXYZ,
     [](Node& n, Channels& c) {
         c = fromVec(n.localPosition);
         return true;
     },
     [](Node& n, const Channels& c) { n.localPosition = toVec(c); }},
    {"scale", kMaskXYZ,
     [](Node& n, Channels& c) {
         c = fromVec(n.localScale);
         return true;
     },
     [](Node& n, const Channels& c) { n.localScale = toVec(c); }},
    {"rotation", kMaskXYZ,
     [](Node& n, Channels& c) {
         c = fromVec(n.localEuler);
         return true;
     },
     [](Node& n, const Channels& c) { n.localEuler = toVec(c); }},
    {"colour", kMaskRGBA,
     [](Node& n, Channels& c) {
         const Graphic* g = n.get<Graphic>();
         if (g) c = {g->color.r, g->color.g, g->color.b, g->color.a};
         return g != nullptr;
     },
     [](Node& n, const Channels& c) {
         if (Graphic* g = n.get<Graphic>()) g->color = {c[0], c[1], c[2], c[3]};
     }},
}};

const Access& access(Property p) { return kAccess[static_cast<std::size_t>(p)]; }

}  // namespace

PropertyTween::PropertyTween(Node* node, Property property, unsigned mask, Channels value, float duration,
                             RotateMode mode)
    : NodeTween(node, duration), property_(property), mask_(mask), given_(value), mode_(mode) {}

void PropertyTween::begin() {
    // Not checked for null: begin runs only from the base class's run, which is entered after
    // bound() has found the node alive.
    Node* node = this->node();
    const Access& a = access(property_);
    Channels now{};
    if (!a.read(*node, now)) {
        // Every later write then returns at once, while the tween still runs out its time and
        // fires its callbacks.
        writable_ = false;
        logger().warning("tween: " + node->path() + " has no Image or Text for a " + std::string(a.name) +
                         " tween");
        return;
    }
    from_ = now;
    to_ = now;
    for (unsigned i = 0; i < 4; ++i) {
        if (!(mask_ & (1u << i))) continue;
        to_[i] = relative() ? now[i] + given_[i] : given_[i];
        // The short way: start from the angle equal to the current one that lies
        // within half a turn of the goal.
        if (property_ == Property::LocalEuler && mode_ == RotateMode::Fast)
            from_[i] = to_[i] - std::remainder(to_[i] - now[i], 360.0f);
    }
}

void PropertyTween::write(const Frame& frame) {
    Node* node = this->node();
    if (!writable_ || !node) return;
    const Access& a = access(property_);
    const float k = amount(frame);
    Channels v{};
    // A partial mask, such as alpha alone, needs the other channels' present values, or the writer
    // would set them to 0. A full mask skips the read.
    if ((mask_ & a.channels) != a.channels) a.read(*node, v);
    for (unsigned i = 0; i < 4; ++i)
        if (mask_ & (1u << i)) v[i] = std::lerp(from_[i], to_[i], k);
    a.write(*node, v);
}

}  // namespace tv
