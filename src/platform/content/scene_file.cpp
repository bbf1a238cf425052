/*
 * Fills a scene from its parsed JSON: the top-level keys are checked first, then the collision
 * pairs are read, then each child is built and attached to the root. The first error ends the
 * read. Nodes attached before a bad child stay under the root, so after an error the caller may
 * hold a partly filled tree.
 */
#include "platform/content/scene_file.h"

#include "platform/content/node_builder.h"
#include "platform/content/value_reader.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

std::optional<ContentError> readPairs(const Json& list, const std::string& file, const std::string& path,
                                      std::vector<LayerCollision>& out) {
    if (!list.is_array()) return ContentError{file, path, "expected an array of [layer, layer, true or false]"};
    std::vector<LayerCollision> pairs;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        LayerCollision pair;
        // The readers return an error or nothing, so a true result means failure. The size test
        // has to come before the indexing. For example, [3, 40, true] fails because 40 is not a
        // layer.
        if (!e.is_array() || e.size() != 3 || readLayer(e[0], pair.a) || readLayer(e[1], pair.b) ||
            readBool(e[2], pair.collide))
            return ContentError{file, jsonPathChild(path, i),
                                "expected [layer, layer, true or false] with layers from 0 to 31"};
        pairs.push_back(pair);
    }
    // Written only once every entry has passed, so a bad one adds no pairs.
    out = std::move(pairs);
    return {};
}

std::optional<ContentError> readChildren(const Json& list, const std::string& file, const std::string& path,
                                         NodeBuilder& builder, Node& root) {
    if (!list.is_array()) return ContentError{file, path, "expected an array of nodes"};
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto node = builder.build(list[i], file, jsonPathChild(path, i));
        if (auto* e = std::get_if<ContentError>(&node)) return *e;
        root.addChild(std::get<std::shared_ptr<Node>>(std::move(node)));
    }
    return {};
}

}  // namespace

std::optional<ContentError> readSceneFile(const Json& doc, const std::string& file, NodeBuilder& builder, Node& root,
                                          std::vector<LayerCollision>& layerCollisions) {
    if (!doc.is_object()) return ContentError{file, "", "expected an object with \"children\""};
    // Runs before any output changes, so a misspelt key is reported instead of being ignored.
    for (const auto& [key, value] : doc.items())
        if (key != "children" && key != "layerCollisions")
            return ContentError{file, jsonPathChild("", key),
                                "unknown field \"" + key + "\" of the scene (known: children, layerCollisions)"};
    // Both keys are optional; without this one the caller still gets an empty list.
    layerCollisions.clear();
    if (auto pairs = doc.find("layerCollisions"); pairs != doc.end())
        if (auto e = readPairs(*pairs, file, "/layerCollisions", layerCollisions)) return e;
    if (auto children = doc.find("children"); children != doc.end())
        return readChildren(*children, file, "/children", builder, root);
    return {};
}

}  // namespace tv
