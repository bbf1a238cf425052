#include <optional>
#include <string_view>

#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "platform/engine/engine.h"

namespace tv {

namespace {

// Each control pair sits 0.95 in from its screen edge, its two buttons 1.7 apart.
constexpr float kEdgeIn = 0.75f + 0.2f;
constexpr float kPairStep = 1.5f + 0.2f;
constexpr float kButtonsY = -2.5f;
// A desktop key hint sits on the foot of its button, over nothing the button does not cover.
constexpr float kKeyY = kButtonsY - 0.5f;

struct Placement {
    std::string_view path;  // under the canvas
    float x;
    std::optional<float> y;  // none: the element keeps its height
};

}  // namespace

void InputManager::setUi() {
    Node* canvas = engine().canvas();
    if (!canvas) return;
    const float left = lBound + kEdgeIn;
    const float up = -kEdgeIn - lBound;
    const Placement placements[] = {
        {"playing/bts/0", left, kButtonsY},
        {"playing/bts/1", left + kPairStep, kButtonsY},
        {"playing/bts/2", up, kButtonsY},
        {"playing/bts/3", up - kPairStep, kButtonsY},
        {"playing/bts/pc_mask/leftKey", left, kKeyY},
        {"playing/bts/pc_mask/rightKey", left + kPairStep, kKeyY},
        {"playing/bts/pc_mask/jumpKey", up, kKeyY},
        {"playing/bts/pc_mask/actKey", up - kPairStep, kKeyY},
        {"playing/up/back", lBound + 0.5f, 2.6f},
        {"start/exitGame", -0.5f - lBound, std::nullopt},
    };
    for (const Placement& p : placements) {
        Node* n = canvas->find(p.path);
        if (!n) continue;
        const Vec3 at = n->position();
        n->setPosition(p.y ? Vec3{p.x, *p.y, 0} : Vec3{p.x, at.y, at.z});
    }
}

}  // namespace tv
