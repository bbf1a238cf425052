#pragma once

namespace tv {

class Node;

// What kills the line man whatever part of him meets it: a body tagged "die"
// (the plain death) or a moving tile ("die_mtile"). True when it killed.
bool manMeets(Node& other);

}  // namespace tv
