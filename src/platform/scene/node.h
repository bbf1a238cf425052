#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/node_ref.h"

namespace tv {

// A named object of the scene tree. Children are kept in sibling order, which is
// also the drawing order: a later sibling is drawn on top.
class Node : public std::enable_shared_from_this<Node> {
public:
    explicit Node(std::string name = {});
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    static std::shared_ptr<Node> create(std::string name = {});

    // identity
    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::string tag = "Untagged";
    int layer = 0;

    // activity
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active) {
        if (active_ == active) return;
        active_ = active;
        treeChanged();
    }

    // A count that moves whenever any node's activity, parent, sibling order or
    // components change: what is found by walking a tree stays right while it
    // holds still.
    static std::uint64_t treeVersion();

    // Set once the node has been destroyed (now or at the end of the frame): it
    // is no longer in the tree and its handles read null.
    bool destroyed() const { return destroyed_; }

    // hierarchy
    Node* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t index) const;
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    std::shared_ptr<Node> shared() { return shared_from_this(); }

    // Appends `child` (taking it from its old parent); with keepWorld its world
    // position, rotation and scale stay as they were.
    Node* addChild(std::shared_ptr<Node> child, bool keepWorld = false);
    void setParent(Node* parent, bool keepWorld = true);
    // Takes the node out of its parent; the caller gets the ownership.
    std::shared_ptr<Node> detach();

    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

    // A path of names below this node, "a/b/c"; "#N" is the child at index N.
    // Inactive nodes are found too. An empty path is this node.
    Node* find(std::string_view path) const;
    Node* findChild(std::string_view name) const;
    bool isDescendantOf(const Node* ancestor) const;
    std::string path() const;  // names from the top, for messages

    // transform: local values are relative to the parent; z rotation in degrees
    Vec3 localPosition;
    Vec3 localEuler;
    Vec3 localScale{1, 1, 1};

    Affine2 localMatrix() const;
    Affine2 worldMatrix() const;
    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const;  // world z angle in degrees
    void setRotation(float worldDegrees);
    Vec2 lossyScale() const;
    Vec2 toWorld(Vec2 local) const { return worldMatrix().apply(local); }
    Vec2 toLocal(Vec2 world) const { return worldMatrix().inverse().apply(world); }

    // components, in the order they were added
    Component* addComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T* add(Args&&... args) {
        return static_cast<T*>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = c->as<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = c->as<T>()) out.push_back(t);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void removeComponent(Component* component);

    // A deep copy with new identities: names, flags, transforms, components and
    // children; the copy has no parent.
    std::shared_ptr<Node> clone() const;

    // Calls fn(node) for this node and every descendant, parents first.
    template <class Fn>
    void visit(Fn&& fn) {
        fn(*this);
        // fn may not change the tree; copy the list so a removal cannot skip one.
        for (const auto& c : std::vector<std::shared_ptr<Node>>(children_)) c->visit(fn);
    }

private:
    friend class Scene;
    void markDestroyed();
    static void treeChanged();

    std::uint64_t id_;
    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tv
