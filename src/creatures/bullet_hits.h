#pragma once

namespace tv {

class Bullet;
class Node;

// What a bullet does to the object it met, one function per chapter that has
// anything to shoot; each dispatches on the other object's name.
void bulletHitsChapter0(Bullet& bullet, Node& other);
// chapter 1
void bulletHitsChapter1(Bullet& bullet, Node& other);

}  // namespace tv
