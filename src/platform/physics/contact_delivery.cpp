/*
 * Hands recorded contacts to the scripts on both nodes, choosing the trigger or collision hook per
 * contact. Since any hook may change the scene, tell checks the nodes and the script again before
 * each call.
 */
#include "platform/physics/contact_delivery.h"

#include <algorithm>

#include "platform/scene/node.h"
#include "platform/scene/script.h"

namespace tv {

namespace {

using Hook = void (Script::*)(const Contact&);

bool present(const NodeRef& ref) {
    const Node* n = ref.get();
    return n && n->activeInHierarchy();
}

// Compares addresses only, so it may be asked about a script that is already gone.
bool attached(const Node& node, const Script* script) {
    return std::any_of(node.components().begin(), node.components().end(),
                       [script](const auto& c) { return c.get() == script; });
}

void tell(const NodeRef& self, const NodeRef& other, Hook hook, const Contact& contact) {
    if (!present(self)) return;
    Node& node = *self.get();
    // A script may add or remove scripts, or end either node; re-check before each.
    for (Script* script : node.getAll<Script>()) {
        if (!present(self) || !present(other)) return;
        // The attached test must come first, because reading enabled needs a live script.
        if (!attached(node, script) || !script->enabled) continue;
        (script->*hook)(contact);
    }
}

}  // namespace

void deliverContacts(const std::vector<BegunContact>& contacts) {
    for (const BegunContact& c : contacts) {
        const Hook hook = c.trigger ? &Script::onTriggerEnter : &Script::onCollisionEnter;
        tell(c.a, c.b, hook, Contact{c.b.get(), c.point, c.normal});
        // The normal is flipped so that each side sees it point from itself to the other: (0, 1)
        // for a becomes (0, -1) for b.
        tell(c.b, c.a, hook, Contact{c.a.get(), c.point, -c.normal});
    }
}

}  // namespace tv
