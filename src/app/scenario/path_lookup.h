#pragma once
#include <string>
#include <string_view>

namespace tv {
class Node;
}

namespace tv::scenario {

// Where a scenario path points, or why it points nowhere.
struct Lookup {
    Node* node = nullptr;
    std::string why;
};

// A path below the canvas root; "level:PATH" below the level object; "~NAME" the
// first object named NAME anywhere below the level object (depth first, sibling
// order, inactive ones too), else the first named NAME_, and "~NAME/REST" the
// path REST below it.
Lookup lookUp(std::string_view path, Node* canvas, Node* level);

}  // namespace tv::scenario
