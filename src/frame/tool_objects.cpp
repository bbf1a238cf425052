/*
 * Creates nodes from templates and takes them away again, at once, after a delay or at the end of
 * a fade. loadTr gives a copy the template's name so that look-ups find it, and spend changes a
 * name so that exact look-ups stop finding it. Delayed removals hold a NodeRef, because the node
 * may be destroyed by other means first.
 */
#include <map>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"

namespace tv {

namespace {

constexpr float kChildFadeTime = 0.3f;
constexpr float kParticleLife = 3.0f;

// The parent a template copy hangs under, by the scripts' one-letter code.
Node* parentFor(char code) {
    static const std::map<char, Node* (*)()> parents{{'c', &Tool::canvasRoot}, {'l', &Tool::levelRoot}};
    const auto it = parents.find(code);
    // A code other than 'c' or 'l' puts the copy directly under the scene root.
    return it != parents.end() ? it->second() : &engine().scene().root();
}

}  // namespace

void Tool::spend(Node* obj) {
    // Marks add up: a second call turns "gun_" into "gun__", which getLevel_tr("gun") no longer
    // finds.
    if (obj) obj->setName(obj->name() + "_");
}

Node* Tool::loadTr(const std::string& name, char par, bool b) {
    // Without b an existing node is handed back instead of a second copy; in the level that
    // includes a spent one, as getLevel_tr accepts the "_" name.
    if (!b)
        if (Node* existing = par == 'c' ? getCavTr(name) : getLevel_tr(name, false)) return existing;
    auto copy = engine().scene().instantiate(name);
    Node* parent = parentFor(par);
    if (!copy || !parent) {
        logger().error("load resources err:" + name);
        return nullptr;
    }
    copy->setActive(true);
    copy->setName(name);
    Node* node = parent->addChild(copy);
    engine().localization().apply(*node);
    logger().log("load ------" + name);
    return node;
}

void Tool::reName_removed(Node* obj, bool imm) {
    if (!obj) return;
    // Renamed first, so that an exact look-up does not return the object if it lingers until a
    // later destroy.
    spend(obj);
    if (imm)
        engine().scene().destroyNow(obj);
    else
        engine().scene().destroy(obj);
}

void Tool::removedObj(const std::string& name, char type) {
    // Any type other than 'c' means the level, and the name must match as given, with no fallback
    // to a spent one.
    Node* root = type == 'c' ? canvasRoot() : levelRoot();
    if (Node* n = root ? root->find(name) : nullptr) engine().scene().destroy(n);
}

void Tool::enableObj(const std::string& name, bool b) {
    if (Node* n = getCavTr(name)) n->setActive(b);
}

void Tool::removeAfter(Node* obj, float seconds) {
    if (!obj) return;
    engine().tweens().delayedCall(seconds, [ref = NodeRef(obj)] { engine().scene().destroy(ref.get()); })->setTarget(obj);
}

void Tool::hideAfter(Node* obj, float seconds) {
    if (!obj) return;
    engine().tweens().delayedCall(seconds, [ref = NodeRef(obj)] {
        if (Node* n = ref.get()) n->setActive(false);
    })->setTarget(obj);
}

void Tool::fadeDie(Node* obj, float t) {
    if (!obj) return;
    // The name changes when the fade starts, so scripts treat the object as spent while it is
    // still visible.
    spend(obj);
    engine().tweens().fade(obj, 0, t)->onComplete([ref = NodeRef(obj)] { engine().scene().destroy(ref.get()); });
}

void Tool::child_fade(Node* par, float a, bool contain_par, bool removed) {
    if (!par) return;
    auto fadeGraphic = [a](Node* n) {
        if (n->get<Graphic>()) engine().tweens().fade(n, a, kChildFadeTime);
    };
    // Reaches direct children and no deeper, unlike fadeUi, which visits the whole subtree.
    for (const auto& c : par->children()) fadeGraphic(c.get());
    if (contain_par) fadeGraphic(par);
    if (removed) removeAfter(par, kChildFadeTime);
}

void Tool::showParticles(Vec2 pt, int type) {
    // The type picks the template, 2 giving "DeathParticles2"; passing true makes a new copy each
    // time, so bursts close together do not share a node.
    Node* particles = loadTr("DeathParticles" + std::to_string(type), 'c', true);
    if (!particles) return;
    particles->setPosition({pt.x, pt.y, 0});
    removeAfter(particles, kParticleLife);
}

void Tool::change_img(Node* tr, const std::string& path) {
    if (Image* img = tr ? tr->get<Image>() : nullptr) img->sprite = path;
}

}  // namespace tv
