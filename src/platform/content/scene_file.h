#pragma once
#include <optional>
#include <vector>

#include "platform/content/json_document.h"
#include "platform/content/layer_collision.h"

namespace tv {

class Node;
class NodeBuilder;

// scene.json's top: { "children": [nodes], "layerCollisions": [[a, b, bool], ...] }.
// The nodes go under `root`.
std::optional<ContentError> readSceneFile(const Json& doc, const std::string& file, NodeBuilder& builder, Node& root,
                                          std::vector<LayerCollision>& layerCollisions);

}  // namespace tv
