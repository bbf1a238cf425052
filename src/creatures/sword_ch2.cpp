/*
 * Settles the falling sword by what it collides with: the touched node's exact name picks a
 * handler from kCollisions, and other names do nothing.
 */
#include "creatures/sword_ch2.h"

#include <map>
#include <string>

#include "creatures/boat_call_ch2.h"
#include "frame/tool.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

using Entry = void (*)(Sword&, Node& touched);

constexpr int kGroundLayer = 8;

void onSpentPlatform(Sword& self, Node& platform) {
    Node* n = self.node();
    n->tag = "Untagged";
    n->layer = kGroundLayer;
    Tool::spend(&platform);
}

void onLever(Sword& self, Node& lever) {
    // A static body ignores gravity and pushes, so the sword stays where it struck before the boat
    // is called.
    if (auto* body = self.node()->get<Rigidbody>()) body->setType(BodyType::Static);
    callBoat(lever);
}

const std::map<std::string, Entry, std::less<>> kCollisions{
    {"g8_", onSpentPlatform}, {"000_", onSpentPlatform}, {"switch0", onLever},
};

}  // namespace

void Sword::onCollisionEnter(const Contact& c) {
    if (!c.other) return;
    if (auto it = kCollisions.find(c.other->name()); it != kCollisions.end()) it->second(*this, *c.other);
}

}  // namespace tv
