#pragma once
#include <memory>

namespace tv {

class Node;

// A handle that turns null once its node is destroyed (or released).
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(std::nullptr_t) {}
    explicit NodeRef(const std::shared_ptr<Node>& node) : ptr_(node) {}
    NodeRef(Node* node);

    Node* get() const;
    Node* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const NodeRef& o) const { return get() == o.get(); }
    void reset() { ptr_.reset(); }

private:
    std::weak_ptr<Node> ptr_;
};

}  // namespace tv
