#pragma once

namespace tv {

class Man_4;
class Node;

void setUpChapter6();
void chapter6ManTrigger(Man_4& man, Node& other);
void chapter6ManCollision(Man_4& man, Node& other);
void chapter6ManJumped(Man_4& man);

// The rope platforms hang in the sub-scene past the second chasm: by name, or
// spent ("drop_"), wherever they are below the level object.
Node* ropePlatform(const char* name);

// The squirrel's two scenes on the high ledge.
void squirrelKills_6(Man_4& man, Node& block);
void squirrelLeaves_6(Man_4& man, Node& block);
// The ride past the pictures, the credits, the rating page and the closing show.
void finalScene_6(Man_4& man, Node& trigger);
// The gallery's closing show in front of the camera, the credits cleared away.
void closingShow_6();

}  // namespace tv
