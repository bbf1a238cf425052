#pragma once
#include <optional>
#include <string>

namespace tv {

class Component;

// A value a component's fields accept but the engine cannot use (a collider of
// no size would stop the physics library on an assertion).
struct ComponentProblem {
    std::string field;
    std::string message;
};

std::optional<ComponentProblem> checkComponent(const Component& component);

}  // namespace tv
