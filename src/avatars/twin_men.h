#pragma once
#include <string_view>

namespace tv {

class Man_4;
class Node;

// Finding the twin men wherever they stand (platforms carry them as children),
// or any other object by name below the level object.
Node* findMan(std::string_view name);
Man_4* manOf(Node* man);
// The man the buttons steer now, or null when neither is in the scene.
Node* controlledMan();
// The other of the two.
Node* otherMan(const Node& man);

// The common start of a twin-men chapter: the figure steps aside, the camera and
// the death pictures follow "man0".
void takeOverFromFigure();

// The act button "change": the index names the man who is idle now.
int changeIndex();

}  // namespace tv
