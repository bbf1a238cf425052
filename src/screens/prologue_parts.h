#pragma once
#include <string>
#include <string_view>

#include "platform/tween/sequence.h"

namespace tv {

class Node;

// What the prologue's screens and its fight share: sounds, the parts of a
// scene, fades and timelines bound to the scene.
namespace prologue {

void play(const std::string& clip, float vol = 0.5f, int source = 0);
// A direct child of the scene by name; a missing one is logged.
Node* part(Node* scene, std::string_view name);
// The node's own graphic fades to alpha `a`.
void fade(Node* node, float a, float t);
// A timeline that dies with the scene, so a scene left early tells no more.
SequencePtr timeline(Node* scene);
// The background line `sign` with the scene kept in front of it.
void backdrop(Node* scene, const std::string& sign);

}  // namespace prologue
}  // namespace tv
