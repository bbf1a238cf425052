/*
 * Times two operations on a tree the size of a chapter: copying it from a registered template, and
 * finding one node by its path. Both use the same generated tree, built once before the timed
 * loop.
 */
#include <benchmark/benchmark.h>

#include "platform/scene/components.h"
#include "platform/scene/scene.h"

using namespace tv;

namespace {

// A chapter-sized template: 2,000 nodes, 40 groups of 50, each with an image and
// every fifth with a collider, as level content is built.
std::shared_ptr<Node> chapterTemplate() {
    auto root = Node::create("level");
    for (int g = 0; g < 40; ++g) {
        auto* group = root->addChild(Node::create("g" + std::to_string(g)));
        // 49 children and the group node itself make 50, so 40 groups give 2,000 nodes beside the
        // root. Ten children of each group get a collider, 400 in all.
        for (int i = 0; i < 49; ++i) {
            auto* n = group->addChild(Node::create("n" + std::to_string(i)));
            n->localPosition = {static_cast<float>(i), static_cast<float>(g), 0};
            auto* img = n->add<Image>();
            img->sprite = "block";
            if (i % 5 == 0) n->add<BoxCollider>()->size = {100, 100};
        }
    }
    return root;
}

void BM_TemplateCopy2000Nodes(benchmark::State& state) {
    Scene scene;
    scene.addTemplate("level0", chapterTemplate());
    for (auto _ : state) {
        // The copy dies at the end of each pass, so the time includes freeing its nodes.
        auto copy = scene.instantiate("level0");
        benchmark::DoNotOptimize(copy.get());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_TemplateCopy2000Nodes)->Unit(benchmark::kMicrosecond);

void BM_FindByPath(benchmark::State& state) {
    auto root = chapterTemplate();
    // The last child of the last group, the longest way for a search that goes through children in
    // order.
    for (auto _ : state) benchmark::DoNotOptimize(root->find("g39/n48"));
}
BENCHMARK(BM_FindByPath);

}  // namespace
