/*
 * Looks up a check by the component's type name and runs it on the component's values. An empty
 * result means that no problem was found or that the type has no check.
 */
#include "platform/content/component_checks.h"

#include <functional>
#include <map>
#include <string_view>

#include "platform/scene/components.h"

namespace tv {

namespace {

using Check = std::function<std::optional<ComponentProblem>(const Component&)>;

// Looked up by type name; the cast still checks, since a game type could reuse a name.
std::optional<ComponentProblem> checkBox(const Component& c) {
    const auto* box = c.as<BoxCollider>();
    // Both sides must be above 0, so 0 by 5 is refused; NaN fails the comparison and is refused as
    // well.
    if (!box || (box->size.x > 0 && box->size.y > 0)) return {};
    return ComponentProblem{"size", "expected a width and height above 0"};
}

std::optional<ComponentProblem> checkCircle(const Component& c) {
    const auto* circle = c.as<CircleCollider>();
    if (!circle || circle->radius > 0) return {};
    return ComponentProblem{"radius", "expected a radius above 0"};
}

const std::map<std::string_view, Check>& checks() {
    // Built once, on the first call. A type without an entry here passes unchecked.
    static const std::map<std::string_view, Check> table{
        {BoxCollider::kType, checkBox},
        {CircleCollider::kType, checkCircle},
    };
    return table;
}

}  // namespace

std::optional<ComponentProblem> checkComponent(const Component& component) {
    auto it = checks().find(component.typeName());
    if (it == checks().end()) return {};
    return it->second(component);
}

}  // namespace tv
