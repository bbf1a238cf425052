/*
 * Times how long the software renderer takes to draw and present a fixed scene of 500 nodes
 * without a window. The atlas comes from the source tree's content folder, and the whole scene is
 * built before the loop, so only drawing and presenting are timed. A target or atlas that cannot
 * be made ends the benchmark with an error instead of a time.
 */
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/render/scene_renderer.h"

namespace {

using namespace tv;

// A file that cannot be opened gives an empty string; the caller gets no error from here.
std::string readText(const std::string& path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// One software-rendered frame of 500 nodes: sprites under turned and mirrored
// parents, plain quads, and a few canvas texts, at the design resolution.
void BM_Frame500Nodes(benchmark::State& state) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    std::string error;
    auto target = HeadlessTarget::create(&error);
    if (!target) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        SpriteAtlas atlas(target->renderer());
        if (auto err = atlas.load(readText(TV_SOURCE_DIR "/content/sprites.json"), "sprites.json")) {
            state.SkipWithError(err->describe().c_str());
            return;
        }
        TextRenderer text("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
        SceneRenderer renderer(*target, atlas, text);
        Scene scene;
        scene.root().addChild(Node::create("camera"))->add<Camera>();
        const auto names = atlas.names();
        Node* level = scene.root().addChild(Node::create("level"));
        Node* canvas = scene.root().addChild(Node::create("Canvas"));
        // Texts are placed in hundredths of a scene unit: an x of 480 under this parent lands at
        // 4.8.
        canvas->localScale = {0.01f, 0.01f, 1};
        for (int i = 0; i < 500; ++i) {
            // Every 25th node is a text, so the scene has 20 texts and 480 images; the texts
            // alternate between Chinese and Latin.
            const bool isText = i % 25 == 0;
            Node* parent = isText ? canvas : level;
            Node* n = parent->addChild(Node::create("n" + std::to_string(i)));
            if (isText) {
                n->localPosition = {static_cast<float>(i % 9) * 120 - 480, static_cast<float>(i % 5) * 110 - 220, 0};
                auto* t = n->add<Text>();
                t->text = i % 50 == 0 ? "你好，世界" : "Score 12345";
                t->fontSize = 28;
                continue;
            }
            // Columns run from -5.5 to 5.5 and rows from -3 to 3. As 23 and 13 share no factor, a
            // place comes round again only after 299 nodes: node 300 lies over node 1, which gives
            // the blending some overlap.
            n->localPosition = {static_cast<float>(i % 23) * 0.5f - 5.5f, static_cast<float>(i % 13) * 0.5f - 3, 0};
            // Every fourth image is turned by its own angle, node 8 by 56, and every third is
            // mirrored by a negative x scale, so node 12 is both.
            n->localEuler = {0, 0, static_cast<float>(i % 4 == 0 ? i * 7 : 0)};
            n->localScale = {i % 3 == 0 ? -1.0f : 1.0f, 1, 1};
            auto* image = n->add<Image>();
            image->size = {0.6f, 0.6f};
            image->color = {1, 1, 1, i % 5 == 0 ? 0.6f : 1.0f};
            // Every seventh node keeps no sprite and is drawn as a plain coloured quad.
            if (i % 7 != 0) image->sprite = names[i % names.size()];
        }
        for (auto _ : state) {
            renderer.draw(scene);
            target->present();
        }
    }
    // The inner scope has already destroyed the atlas, which was built on this target's renderer;
    // the target itself must go before the video subsystem closes.
    target.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_Frame500Nodes)->Unit(benchmark::kMillisecond);

}  // namespace
