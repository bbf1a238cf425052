#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/layer_collision.h"

namespace tv {

class ComponentRegistry;
class Localization;
class Node;
class Scene;
struct TemplateSource;

// Reads a content folder (docs/content-format.md) into a scene and a localization.
class ContentLoader {
public:
    explicit ContentLoader(const ComponentRegistry& registry);
    ContentLoader(ComponentRegistry&&) = delete;  // the loader keeps a reference
    ~ContentLoader();

    // Every templates/*.json into scene.addTemplate(stem, node) (the template's root
    // name defaults to the file stem), then scene.json's nodes under scene.root(),
    // then phrases.json (when present) into the localization. Stops at the first
    // error and returns it.
    std::optional<ContentError> loadFolder(const std::filesystem::path& dir, Scene& scene, Localization& localization);

    // One node file. NodeRef paths in it start with the node's own name, as if it
    // were the only node at the scene's top.
    std::variant<std::shared_ptr<Node>, ContentError> parseNode(const std::string& jsonText, const std::string& fileName);

    // Makes template `name` available to "template" in the files parsed after it.
    std::optional<ContentError> addTemplate(const std::string& name, const std::string& jsonText,
                                            const std::string& fileName);

    // From the last scene.json loaded.
    const std::vector<LayerCollision>& layerCollisions() const { return layerCollisions_; }

private:
    std::optional<ContentError> readTemplateFiles(const std::filesystem::path& dir, std::vector<std::string>& names);

    const ComponentRegistry& registry_;
    std::map<std::string, std::shared_ptr<const TemplateSource>, std::less<>> templates_;
    std::vector<LayerCollision> layerCollisions_;
};

}  // namespace tv
