#pragma once
#include <string>

namespace tv {

class Node;

// What both prop tables use.
namespace prop {

// A scene object by its name at the scene's top, or "top/name" for a named
// object below one.
Node* sceneObj(const std::string& path);

// The world z angle in [0, 360), as the rooms' tests read it.
float zAngle(const Node& n);

// The other's left edge is at or right of self: the prop sets off on its ride to
// x = -42 and back, for good.
bool rideWhenHitFromTheRight(Node& self, Node& other);

float gravityOf(const Node& n);

}  // namespace prop
}  // namespace tv
