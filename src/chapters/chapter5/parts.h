#pragma once

namespace tv {

class Man_4;
class Node;

void setUpChapter5();
void chapter5ManTrigger(Man_4& man, Node& other);
void chapter5ManCollision(Man_4& man, Node& other);
// "switch1" has reached the other brother: the photo, then the next chapter.
void photoEnding_5(Man_4& man, Node& other, Node& goal);

}  // namespace tv
