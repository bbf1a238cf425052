/*
 * Shows the collected death pictures as a strip and plays the closing show. loadEndPic sizes the
 * strip for all the pictures at once, then leaves a routine to hang them one a second. showEndPic
 * runs separately as a chain of delays: the speech, the change of man, the springing pieces and
 * finally endShow, which sets the end state. Sizes are worked out in world units and divided by
 * the node's world scale, since images and positions are stored in local units.
 */
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "controls/input_manager.h"
#include "frame/death_catalogue.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/png/png_file.h"
#include "platform/routine/routine.h"
#include "platform/scene/components.h"
#include "platform/tween/ease.h"
#include "services/sound.h"

namespace tv {

namespace {

constexpr float kPixelsPerUnit = 100;

// A missing part is logged and returned as null, so callers test each part and carry on without
// it.
Node* part(Node& root, const std::string& path) {
    Node* n = root.find(path);
    if (!n) logger().error("err:no " + path + " in " + root.name());
    return n;
}

// The strip is drawn for the scene's top; under the canvas it undoes the canvas
// scale, so its world size is the same wherever it hangs.
void keepTemplateScale(Node& node) {
    const Vec2 parent = node.parent() ? node.parent()->lossyScale() : Vec2{1, 1};
    // The node must already hang under its final parent. With a parent scale of 0.5, a local scale
    // of 1 becomes 2 and the world scale is 1 again.
    node.localScale = {node.localScale.x / parent.x, node.localScale.y / parent.y, node.localScale.z};
}

void setWorldSize(Node& node, Vec2 size) {
    Image* image = node.get<Image>();
    if (!image) return;
    const Vec2 scale = node.lossyScale();
    // Image sizes are local: 6 world units on a node scaled by 2 are stored as 3.
    image->size = {size.x / scale.x, size.y / scale.y};
}

// Images are drawn around their centre; the frame keeps its left edge and grows to
// the right along the strip.
void stretchFrame(Node& frame, Vec2 size) {
    const Image* image = frame.get<Image>();
    if (!image) return;
    // The left edge has to be read before setWorldSize changes the width it is computed from.
    const float left = frame.position().x - image->size.x * frame.lossyScale().x / 2;
    setWorldSize(frame, size);
    const Vec3 p = frame.position();
    frame.setPosition({left + size.x / 2, p.y, p.z});
}

// The picture file as the image's sprite, whole and centred, at 100 pixels a unit.
void showPictureFile(Node& img, const std::filesystem::path& file) {
    Vec2 pixels;
    const std::string sprite = pictureSprite(file, &pixels);
    // Without a sprite the image keeps whatever the template gave it.
    if (sprite.empty()) return;
    Image* image = img.get<Image>();
    if (!image) image = img.add<Image>();
    image->sprite = sprite;
    setWorldSize(img, {pixels.x / kPixelsPerUnit, pixels.y / kPixelsPerUnit});
}

// The routine outlives the call that starts it, so it owns its list of files and takes the strip
// as a ref, looked up again after each wait in case the strip is gone.
Routine fillStrip(NodeRef strip, std::vector<std::string> files, int capWidth) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        Node* s = strip.get();
        if (!s) co_return;
        Node* holder = part(*s, "imgs");
        Node* img = holder ? Tool::loadTr("img", 'c', true) : nullptr;
        if (img) {
            img->setParent(holder, false);
            showPictureFile(*img, files[i]);
            // Pictures sit one capture width apart: with capWidth 558, picture 2 is at 11.16
            // units. Dividing by the holder's scale turns that into its local space.
            const float x = static_cast<float>(i) * capWidth / kPixelsPerUnit;
            img->localPosition = {x / holder->lossyScale().x, 0, 0};
        }
        co_await wait(1);
    }
}

void endShow() {
    if (Sound::own) Sound::own->soundAt(61, 1, 1, true);
    // Locked before the state changes, as in playerDie, because playerBtEnable ignores calls once
    // the game is no longer playing.
    InputManager::lockScreen(0, true);
    Game::state = Game::States::end;
}

// The pieces spring up one a second; the show ends when the last has started.
void springPieces(NodeRef show) {
    Node* s = show.get();
    Node* games = s ? part(*s, "games") : nullptr;
    if (!games) return;
    const std::size_t count = games->childCount();
    // Piece k waits k seconds, and the first grows to a height of 3 where the others stop at 0.28.
    // With five pieces the last starts at 4 s and is done at 5 s, just when endShow runs.
    for (std::size_t k = 0; k < count; ++k) {
        Node* piece = games->child(k);
        piece->setActive(true);
        engine()
            .tweens()
            .scaleY(piece, k == 0 ? 3.0f : 0.28f, 1)
            ->setEase(Ease::OutElastic)
            .setDelay(static_cast<float>(k))
            .onStart([] {
                if (Sound::own) Sound::own->soundAt(60, 0.5f, 0, true);
            });
    }
    Game::delay_do(endShow, static_cast<float>(count));
}

}  // namespace

// Returns the paths in the order listPictures gives, which becomes the order along the strip.
std::vector<std::string> Game::getFiles(const std::string& path) {
    std::vector<std::string> out;
    for (const PictureFile& f : listPictures(path)) out.push_back(f.path.string());
    return out;
}

void Game::loadEndPic() {
    Node* strip = Tool::loadTr("end_pic", 'l', true);
    if (!strip) return;
    strip->setAsFirstSibling();
    keepTemplateScale(*strip);
    const std::vector<std::string> files = getFiles(engine().dataDir().string());
    const int n = static_cast<int>(files.size());
    endPic_no = n;
    logger().log("end_pic no=" + std::to_string(n));
    // Four pictures at a cap_width of 558 make 22.32 units. With no pictures the width is 0 and
    // the frame keeps only its 0.35 margin.
    const float w = static_cast<float>(cap_width) * n / kPixelsPerUnit;
    Node* bc = part(*strip, "bc");
    Node* left = part(*strip, "bc_l");
    Node* right = part(*strip, "bc_r");
    Node* said = part(*strip, "endSaid");
    if (bc) stretchFrame(*bc, {w + 0.35f, 4.19f});
    // The right end is placed first, because the speech is positioned from it.
    if (left && right) right->setPosition(left->position() + Vec3{w + 1.5f, 0, 0});
    if (right && said) said->setPosition(right->position() + Vec3{6, 0, 0});
    engine().routines().start(strip, "loadEndPic", fillStrip(NodeRef(strip), files, cap_width));
}

void Game::showEndPic() {
    InputManager::lockScreen(1000, true);
    logger().log("show endPic");
    auto copy = engine().scene().instantiate("end_pic");
    if (!copy) {
        logger().error("load resources err:end_pic");
        return;
    }
    copy->setActive(true);
    Node* show = engine().scene().root().addChild(copy);
    engine().localization().apply(*show);
    Node* lau7 = part(*show, "lau7");
    const bool started = showSaid(lau7, false);
    const float d = started ? getSaidTime(lau7, 2) : 0;
    // If the speech starts, the men change when it is over and the pieces follow 4 s later; if
    // not, both delays are 0.
    const float t1 = started ? 4 : 0;
    delay_do(
        [ref = NodeRef(show), t1] {
            Node* s = ref.get();
            if (!s) return;
            if (Node* man = part(*s, "man")) man->setActive(false);
            if (Node* man1 = part(*s, "man1")) man1->setActive(true);
            delay_do([ref] { springPieces(ref); }, t1);
        },
        d);
}

void Game::showPic(Node* pic) {
    if (!pic) {
        logger().warning("pic=null");
        return;
    }
    pic->setActive(true);
    if (Node* lau = pic->findChild("lau")) showSaid(lau, true);
}

}  // namespace tv
