#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/picture_writer.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/view.h"

namespace tv {

namespace {

// The shortest text that reads back as the same float: 12, 12.5.
std::string number(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// w x h pixels with their lower-left corner at (left, bottom) in bottom-left screen
// pixels; what lies past the screen's edge stays black.
RgbImage screenArea(int left, int bottom, int w, int h) {
    const int top = ViewMapping::kHeight - bottom - h;
    RgbImage shot = engine().capture(left, top, w, h);
    if (shot.width == w && shot.height == h) return shot;  // wholly on screen: no second copy
    RgbImage picture{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3)};
    const int dx = std::max(0, -left);
    const int dy = std::max(0, -top);
    for (int row = 0; row < shot.height && row + dy < h; ++row)
        std::memcpy(picture.at(dx, row + dy), shot.at(0, row),
                    static_cast<std::size_t>(std::min(shot.width, w - dx)) * 3);
    return picture;
}

void capturePicture(Game& game, const std::string& path) {
    constexpr int screenW = ViewMapping::kWidth;
    constexpr int screenH = ViewMapping::kHeight;
    if (screenW >= 1901) {
        game.cap_width = 558;
        game.cap_height = 555;
    }
    Node* target = game.act_obj.get();
    if (!target) {
        logger().error("shot err:no act_obj");
        return;
    }
    const Vec2 s = engine().view().worldToScreen(target->position().xy());
    const Vec2 p{s.x, screenH - s.y};
    const int hw = game.cap_width / 2;
    const int hh = game.cap_height / 2;
    const float x = std::max(p.x - hw, 0.0f);
    const float y = std::max(p.y - hh, 0.0f);
    if (!(x + hw < screenW && y + hh < screenH)) {
        logger().error("shot err:x=" + number(x) + ",y=" + number(y) + "x1=" + number(x + hw) +
                       "y1=" + number(y + hh));
        return;
    }
    RgbImage picture = screenArea(static_cast<int>(x), static_cast<int>(y), game.cap_width, game.cap_height);
    PictureWriter::of(engine().scene().root()).write(path, std::move(picture));
}

}  // namespace

void Game::GetCapture() {
    // The path of this death: a second death in the same frame sets its own.
    engine().atEndOfFrame([self = NodeRef(node()), path = shot_path] {
        Node* n = self.get();
        if (Game* g = n ? n->get<Game>() : nullptr) capturePicture(*g, path);
    });
}

void Game::ScreenShot() { GetCapture(); }

}  // namespace tv
