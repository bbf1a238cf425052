/*
 * Queues NodeRef fields by address until the tree exists, then looks up their paths and writes the
 * nodes found. The list keeps queue order and the index maps a field's address to its list
 * position, so the two must change together. A queued field must stay at its address until
 * resolved or forgotten, since it is written through a raw pointer.
 */
#include "platform/content/node_refs.h"

#include "platform/scene/node.h"

namespace tv {

void PendingRefs::put(const void* field, Waiting w) {
    if (auto it = index_.find(field); it != index_.end()) {
        list_[it->second] = std::move(w);
        return;
    }
    index_[field] = list_.size();
    list_.push_back(std::move(w));
}

void PendingRefs::expect(NodeRef& field, std::string path, std::string file, std::string jsonPath) {
    put(&field, {&field, nullptr, {std::move(path)}, std::move(file), std::move(jsonPath)});
}

void PendingRefs::expect(std::vector<NodeRef>& field, std::vector<std::string> paths, std::string file,
                         std::string jsonPath) {
    put(&field, {nullptr, &field, std::move(paths), std::move(file), std::move(jsonPath)});
}

void PendingRefs::forget(const void* field) {
    // Blanks the slot instead of erasing it, which would shift the positions held in the index.
    if (auto it = index_.find(field); it != index_.end()) list_[it->second] = {};
}

std::optional<ContentError> PendingRefs::resolve(const Node& top) {
    std::optional<ContentError> error;
    for (const Waiting& w : list_) {
        if (!w.one && !w.many) continue;
        // Collected apart, so a list with one bad path is left untouched.
        std::vector<NodeRef> found;
        for (std::size_t i = 0; i < w.paths.size(); ++i) {
            Node* node = top.find(w.paths[i]);
            if (!node) {
                error = ContentError{w.file, w.many ? w.jsonPath + "/" + std::to_string(i) : w.jsonPath,
                                     "no node at path \"" + w.paths[i] + "\""};
                break;
            }
            found.emplace_back(node);
        }
        if (error) break;
        if (w.one) *w.one = found.front();
        else *w.many = std::move(found);
    }
    // After an error the fields resolved earlier stay filled and the rest are dropped.
    list_.clear();
    index_.clear();
    return error;
}

}  // namespace tv
