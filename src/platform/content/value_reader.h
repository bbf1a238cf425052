#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/json_document.h"
#include "platform/scene/math.h"

namespace tv {

// Why a JSON value could not be read: where inside the value ("" or "/2") and
// what was expected there.
struct ValueError {
    std::string at;
    std::string message;
};
using ValueResult = std::optional<ValueError>;

ValueResult readBool(const Json& j, bool& out);
ValueResult readInt(const Json& j, int& out);
// A physics layer, 0 to 31.
ValueResult readLayer(const Json& j, int& out);
ValueResult readFloat(const Json& j, float& out);
ValueResult readString(const Json& j, std::string& out);
ValueResult readVec2(const Json& j, Vec2& out);
// [x, y] or [x, y, z]; a missing z is `zDefault`.
ValueResult readVec3(const Json& j, Vec3& out, float zDefault = 0);
// "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] with channels 0..1.
ValueResult readColor(const Json& j, Color& out);
ValueResult readStringList(const Json& j, std::vector<std::string>& out);
ValueResult readFloatList(const Json& j, std::vector<float>& out);
ValueResult readStringMap(const Json& j, std::map<std::string, std::string>& out);

}  // namespace tv
