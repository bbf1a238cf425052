/*
 * Builds and walks the scene tree: a parent owns its children through shared pointers, while a
 * child holds a raw pointer back, so ownership never runs in a circle. World values are not
 * stored; they are worked out from the local ones along the parent chain on each request. Changes
 * of parent, sibling order or components bump one counter common to all trees, which tells caches
 * built from a walk to start over.
 */
#include "platform/scene/node.h"

#include <algorithm>
#include <atomic>
#include <charconv>

namespace tv {

namespace {
std::atomic<std::uint64_t> nextId{1};
std::atomic<std::uint64_t> treeVersionNow{0};
}  // namespace

std::uint64_t Node::treeVersion() { return treeVersionNow.load(std::memory_order_relaxed); }
void Node::treeChanged() { treeVersionNow.fetch_add(1, std::memory_order_relaxed); }

NodeRef::NodeRef(Node* node) {
    // shared() needs a node that a shared_ptr already owns, as create() makes it; for another node
    // it throws.
    if (node) ptr_ = node->shared();
}

Node* NodeRef::get() const {
    auto node = ptr_.lock();
    // A destroyed node can stay in memory for a while, so the flag is tested too. The lock ends on
    // return: the raw pointer holds only while another owner keeps the node.
    return node && !node->destroyed() ? node.get() : nullptr;
}

Node::Node(std::string name) : id_(nextId++), name_(std::move(name)) {}
Node::~Node() = default;

std::shared_ptr<Node> Node::create(std::string name) { return std::make_shared<Node>(std::move(name)); }

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

Node* Node::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

Node* Node::addChild(std::shared_ptr<Node> child, bool keepWorld) {
    // Refuses null, this node itself and its ancestors: the last two would close a loop, and the
    // walks along parent_ would never end.
    if (!child || child.get() == this || isDescendantOf(child.get())) return nullptr;
    Vec3 worldPos;
    float worldRot = 0;
    Vec2 worldScale;
    if (keepWorld) {
        worldPos = child->position();
        worldRot = child->rotation();
        worldScale = child->lossyScale();
    }
    if (child->parent_) child->detach();
    child->parent_ = this;
    children_.push_back(child);
    treeChanged();
    if (keepWorld) {
        child->setPosition(worldPos);
        child->setRotation(worldRot);
        const Vec2 ps = lossyScale();
        // Divides out this node's world scale: a child of world scale 6 under a scale of 2 gets 3.
        // A zero scale here gives 0 instead of a division by zero.
        child->localScale.x = ps.x == 0 ? 0 : worldScale.x / ps.x;
        child->localScale.y = ps.y == 0 ? 0 : worldScale.y / ps.y;
    }
    return child.get();
}

void Node::setParent(Node* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Keeps the node alive after detach(), since the old parent may have held the last reference
    // and the fields are written afterwards.
    auto self = shared();
    if (!parent) {
        const Vec3 p = position();
        const float r = rotation();
        const Vec2 s = lossyScale();
        detach();
        if (keepWorld) {
            localPosition = p;
            localEuler.z = r;
            localScale.x = s.x;
            localScale.y = s.y;
        }
        return;
    }
    parent->addChild(self, keepWorld);
}

std::shared_ptr<Node> Node::detach() {
    if (!parent_) return shared();
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const std::shared_ptr<Node>& n) { return n.get() == this; });
    // Copied before the erase, which could otherwise drop the last reference and delete this node
    // inside its own method.
    std::shared_ptr<Node> self = *it;
    siblings.erase(it);
    parent_ = nullptr;
    treeChanged();
    return self;
}

std::size_t Node::siblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return i;
    return 0;
}

void Node::setSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    const std::size_t from = siblingIndex();
    auto self = s[from];
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts places after the removal: moving A to 2 in A B C leaves B C, then gives B C
    // A. Larger values mean the end.
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), self);
    treeChanged();
}

void Node::setAsLastSibling() {
    if (parent_) setSiblingIndex(parent_->children_.size());
}

Node* Node::findChild(std::string_view name) const {
    if (name.size() > 1 && name[0] == '#') {
        std::size_t index = 0;
        const auto* first = name.data() + 1;
        const auto* last = name.data() + name.size();
        auto [ptr, ec] = std::from_chars(first, last, index);
        // The digits must fill the rest of the name: "#2" is child 2 or null, while "#2a" and a
        // lone "#" are looked up as ordinary names.
        if (ec == std::errc() && ptr == last) return child(index);
    }
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const auto part = path.substr(0, slash);
        if (!part.empty()) {
            at = at->findChild(part);
            if (!at) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(at);
}

bool Node::isDescendantOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

std::string Node::path() const {
    std::string out = name_;
    // Leaves out the top node's name: for top, a, b the result is "a/b". Called on the top node,
    // it gives that node's own name.
    for (const Node* n = parent_; n && n->parent_; n = n->parent_) out = n->name_ + "/" + out;
    return out;
}

Affine2 Node::localMatrix() const {
    return Affine2::trs(localPosition.xy(), localEuler.z, {localScale.x, localScale.y});
}

Affine2 Node::worldMatrix() const {
    Affine2 m = localMatrix();
    // Each parent multiplies from the left, so a point passes through the innermost transform
    // first.
    for (const Node* n = parent_; n; n = n->parent_) m = n->localMatrix() * m;
    return m;
}

Vec3 Node::position() const {
    const Vec2 p = parent_ ? parent_->worldMatrix().apply(localPosition.xy()) : localPosition.xy();
    float z = localPosition.z;
    for (const Node* n = parent_; n; n = n->parent_) z += n->localPosition.z;
    return {p, z};
}

void Node::setPosition(Vec3 world) {
    float parentZ = 0;
    for (const Node* n = parent_; n; n = n->parent_) parentZ += n->localPosition.z;
    const Vec2 local = parent_ ? parent_->worldMatrix().inverse().apply(world.xy()) : world.xy();
    localPosition = {local, world.z - parentZ};
}

float Node::rotation() const {
    float r = localEuler.z;
    for (const Node* n = parent_; n; n = n->parent_) r += n->localEuler.z;
    return r;
}

// Works by difference: local 10 under a parent at 30 is 40 in the world, so a target of 90 adds 50
// and local becomes 60.
void Node::setRotation(float worldDegrees) { localEuler.z += worldDegrees - rotation(); }

// Multiplies axis by axis and ignores rotation, so under a rotated parent with uneven scale the
// result is only approximate.
Vec2 Node::lossyScale() const {
    Vec2 s{localScale.x, localScale.y};
    for (const Node* n = parent_; n; n = n->parent_) s = {s.x * n->localScale.x, s.y * n->localScale.y};
    return s;
}

Component* Node::addComponent(std::unique_ptr<Component> component) {
    component->node_ = this;
    components_.push_back(std::move(component));
    treeChanged();
    return components_.back().get();
}

void Node::removeComponent(Component* component) {
    std::erase_if(components_, [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
    treeChanged();
}

std::shared_ptr<Node> Node::clone() const {
    auto copy = create(name_);
    copy->tag = tag;
    copy->layer = layer;
    copy->active_ = active_;
    copy->localPosition = localPosition;
    copy->localEuler = localEuler;
    copy->localScale = localScale;
    for (const auto& c : components_) copy->addComponent(c->clone());
    copy->children_.reserve(children_.size());
    for (const auto& c : children_) {
        auto cc = c->clone();
        // Linked directly, since a fresh copy needs none of addChild's checks; the count moves
        // when the finished copy is added to a tree.
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

void Node::markDestroyed() {
    destroyed_ = true;
    // Marks the whole subtree, so handles to nodes further down read null as well.
    for (const auto& c : children_) c->markDestroyed();
}

}  // namespace tv
