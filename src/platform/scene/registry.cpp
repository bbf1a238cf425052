/*
 * Creates components from their names through a map of factories, and fills a registry with the
 * built-in types.
 */
#include "platform/scene/registry.h"

#include "platform/scene/components.h"

namespace tv {

std::unique_ptr<Component> ComponentRegistry::make(std::string_view name) const {
    auto it = factories_.find(name);
    // An unknown name gives null, so the caller must test the result.
    return it == factories_.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted, not in order of registration.
    for (const auto& [name, f] : factories_) out.push_back(name);
    return out;
}

ComponentRegistry builtinComponents() {
    ComponentRegistry r;
    r.add<Image>();
    r.add<Text>();
    r.add<BoxCollider>();
    r.add<CircleCollider>();
    r.add<Rigidbody>();
    r.add<Button>();
    r.add<InputField>();
    r.add<Animator>();
    r.add<Camera>();
    r.add<ScreenCanvas>();
    return r;
}

}  // namespace tv
