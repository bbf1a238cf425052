#pragma once
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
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

class Component {
public:
    virtual ~Component() = default;
    virtual std::string_view typeName() const = 0;
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual void describe(FieldVisitor&) {}

    Node* node() const { return node_; }
    bool enabled = true;

private:
    friend class Node;
    Node* node_ = nullptr;
};

// Gives a component type its name (T::kType) and its copy for template copies.
template <class T, class Base = Component>
class ComponentOf : public Base {
public:
    std::string_view typeName() const override { return T::kType; }
    std::unique_ptr<Component> clone() const override {
        auto copy = std::make_unique<T>(static_cast<const T&>(*this));
        return copy;
    }
};

}  // namespace tv
