#pragma once
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/node_ref.h"

namespace tv {

class Node;

// What a component says about its loadable fields. The content loader reads JSON
// into them; anything else that needs to walk fields (debug views) uses it too.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void field(std::string_view name, bool& v) = 0;
    virtual void field(std::string_view name, int& v) = 0;
    virtual void field(std::string_view name, float& v) = 0;
    virtual void field(std::string_view name, std::string& v) = 0;
    virtual void field(std::string_view name, Vec2& v) = 0;
    virtual void field(std::string_view name, Vec3& v) = 0;
    virtual void field(std::string_view name, Color& v) = 0;
    virtual void field(std::string_view name, std::vector<std::string>& v) = 0;
    virtual void field(std::string_view name, std::vector<float>& v) = 0;
    virtual void field(std::string_view name, std::map<std::string, std::string>& v) = 0;
    // A link to another node, written in content as a path from the scene's top.
    virtual void field(std::string_view name, NodeRef& v) = 0;
    virtual void field(std::string_view name, std::vector<NodeRef>& v) = 0;
    // An enumeration stored as int, written in content as one of `options`.
    virtual void choice(std::string_view name, int& v, std::span<const std::string_view> options) = 0;
};

// A component class's identity, linked to the class it extends. Lookups walk
// this short chain: a dynamic_cast per component per node per frame cost more
// than the rest of a still frame.
struct ComponentTag {
    const ComponentTag* base;
};

class Component {
public:
    static constexpr ComponentTag kTag{nullptr};
    using Tagged = Component;

    virtual ~Component() = default;
    virtual std::string_view typeName() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual void describe(FieldVisitor&) {}

    Node* node() const { return node_; }
    bool enabled = true;

    // True when this is a T or extends it. T names its own tag: a class that
    // inherits another's tag would pass for that class.
    template <class T>
    bool is() const {
        static_assert(std::is_same_v<typename T::Tagged, T>, "a component class needs its own tag");
        for (const ComponentTag* t = tag_; t; t = t->base)
            if (t == &T::kTag) return true;
        return false;
    }
    template <class T>
    T* as() {
        return is<T>() ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* as() const {
        return is<T>() ? static_cast<const T*>(this) : nullptr;
    }

protected:
    void setTag(const ComponentTag* tag) { tag_ = tag; }

private:
    friend class Node;
    Node* node_ = nullptr;
    const ComponentTag* tag_ = &kTag;
};

// A class that other components extend (Script, Graphic, Collider): its tag.
template <class T, class Base = Component>
class ComponentBase : public Base {
public:
    static constexpr ComponentTag kTag{&Base::kTag};
    using Tagged = T;

protected:
    ComponentBase() { this->setTag(&kTag); }
};

// Gives a component type its name (T::kType), its tag and its copy for template
// copies.
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    static constexpr ComponentTag kTag{&Base::kTag};
    using Tagged = T;

    ComponentOf() { this->setTag(&kTag); }
    std::string_view typeName() const override { return T::kType; }
    std::unique_ptr<Component> clone() const override {
        auto copy = std::make_unique<T>(static_cast<const T&>(*this));
        return copy;
    }
};

}  // namespace tv
