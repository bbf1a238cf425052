#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace tv {

// Component types by the name content files use for them.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void add() {
        add(std::string(T::kType), [] { return std::make_unique<T>(); });
    }
    void add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }
    std::unique_ptr<Component> make(std::string_view name) const;
    bool has(std::string_view name) const { return factories_.find(std::string(name)) != factories_.end(); }
    std::vector<std::string> names() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

// A registry holding the engine's own component types.
ComponentRegistry builtinComponents();

}  // namespace tv
