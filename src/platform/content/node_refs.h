#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/scene/node_ref.h"

namespace tv {

class Node;

// NodeRef fields read from content name their node by a path from the scene's
// top; they are filled in once the whole tree exists. Writing a field again (a
// template copy overriding its template) replaces what it waited for.
class PendingRefs {
public:
    void expect(NodeRef& field, std::string path, std::string file, std::string jsonPath);
    void expect(std::vector<NodeRef>& field, std::vector<std::string> paths, std::string file, std::string jsonPath);
    void forget(const void* field);

    // Fills every waiting field from `top`; the first path that names no node is the error.
    std::optional<ContentError> resolve(const Node& top);

private:
    struct Waiting {
        NodeRef* one = nullptr;
        std::vector<NodeRef>* many = nullptr;
        std::vector<std::string> paths;
        std::string file;
        std::string jsonPath;
    };
    void put(const void* field, Waiting w);

    std::vector<Waiting> list_;  // in reading order, so the first bad path is reported first
    std::unordered_map<const void*, std::size_t> index_;
};

}  // namespace tv
