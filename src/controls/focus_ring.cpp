/*
 * Draws a frame of four bars around the object that holds the focus. showRing builds the bars on
 * first use, keeps them through ringNode, and measures the target anew on each call. Nothing here
 * follows a moving target, so the caller has to call showRing again when the focus or its object
 * moves. Hiding only deactivates the bars, which are then reused.
 */
#include <array>

#include "controls/focus.h"
#include "frame/engine_access.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "platform/scene/node_ref.h"

namespace tv {

namespace {

constexpr float kThick = 0.05f;  // world units
constexpr float kGap = 0.05f;    // between the object's edge and the ring
constexpr Color kRingColor{1.0f, 0.82f, 0.15f, 1};

NodeRef ringNode;

// Four bars at the scene's top level, drawn after everything else.
Node* ring() {
    if (Node* r = ringNode.get()) return r;
    auto made = Node::create("focus_ring");
    // The order matters: showRing matches these bars to their places by child index.
    for (const char* side : {"top", "bottom", "left", "right"}) {
        auto bar = Node::create(side);
        auto* image = bar->add<Image>();
        image->color = kRingColor;
        made->addChild(bar);
    }
    ringNode = NodeRef(made);
    return engine().scene().root().addChild(made);
}

}  // namespace

void Focus::showRing(bool on) {
    // Asking for the ring while nothing valid is focused hides it too.
    Node* target = on ? current() : nullptr;
    if (!target) {
        if (Node* r = ringNode.get()) r->setActive(false);
        return;
    }
    Node* r = ring();
    r->setActive(true);
    // Nodes added to the root since the last call would otherwise be drawn over the ring.
    r->setAsLastSibling();
    const Box b = box(*target);
    const Vec2 c = b.centre();
    const float w = b.max.x - b.min.x + 2 * kGap, h = b.max.y - b.min.y + 2 * kGap;
    r->localPosition = {c.x, c.y, 0};
    struct Bar {
        Vec2 at, size;
    };
    // The extra kThick closes the corners: a 2 by 1 target gives w 2.1 and h 1.1, and the
    // horizontal bars are 2.15 long, reaching the outer edges of the vertical ones.
    const std::array<Bar, 4> bars{{{{0, h / 2}, {w + kThick, kThick}},
                                   {{0, -h / 2}, {w + kThick, kThick}},
                                   {{-w / 2, 0}, {kThick, h + kThick}},
                                   {{w / 2, 0}, {kThick, h + kThick}}}};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        Node* bar = r->child(i);
        bar->localPosition = {bars[i].at.x, bars[i].at.y, 0};
        bar->get<Image>()->size = bars[i].size;
    }
}

bool Focus::ringShown() {
    Node* r = ringNode.get();
    return r && r->activeSelf();
}

}  // namespace tv
