/*
 * Shows a short message that slides in, stays for its reading time and slides out again.
 * showGameInfo binds the text first, since the reading time is measured from it, then colours the
 * parts, starts the slides and holds the input lock until they are over.
 */
#include <string>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_speech_lock.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"

namespace tv {

namespace {

constexpr float kInfoDrop = 2.0f;
constexpr float kInfoSlide = 0.3f;
constexpr float kPlateAlpha = 0.92f;

// Parts are optional: a missing node or one without a Graphic is passed over.
void paint(Node* node, Color c) {
    if (!node) return;
    if (auto* g = node->get<Graphic>()) g->color = c;
}

// A banner that names a touch button has a desktop text that names the key.
std::string bannerKey(const std::string& key) {
    const std::string desktop = key + "_pc";
    return Game::isPc && engine().localization().has(desktop) ? desktop : key;
}

}  // namespace

void Game::showGameInfo(const std::string& str_key, int text_col) {
    Node* info = Tool::getCavTr("info");
    if (!info) {
        logger().error("err:no info");
        return;
    }
    // text_col is 0 or 1 and serves as all three channels: 0 gives black text on a white plate, 1
    // white text on a black one.
    const float k = static_cast<float>(text_col);
    const Color c{k, k, k, 1};
    info->setAsLastSibling();
    Tool::samePt_xy(info, Tool::camera(), 'x');
    Node* text = info->findChild("text");
    if (auto* t = text ? text->get<Text>() : nullptr) engine().localization().bind(*t, bannerKey(str_key));
    info->setActive(true);
    const float text_time = getText_time(text);
    paint(text, c);
    paint(info->findChild("bc"), c);
    paint(info->findChild("8"), c);
    // The plate under the text keeps it readable over whatever is behind.
    const float back = 1 - k;
    paint(info->findChild("plate"), Color{back, back, back, kPlateAlpha});
    NodeRef ref(info);
    engine().tweens().moveY(info, -kInfoDrop, kInfoSlide)->setRelative().onComplete([ref, text_time] {
        Node* down = ref.get();
        if (!down) return;
        // Moves back by the same relative distance, so the banner ends at the height it started
        // from.
        engine().tweens().moveY(down, kInfoDrop, kInfoSlide)->setRelative().setDelay(text_time).onComplete([ref] {
            if (Node* up = ref.get()) up->setActive(false);
        });
    });
    // Reading time plus both slides: a text of 1.3 seconds gives 1.9.
    gameInfo_time = text_time + 2 * kInfoSlide;
    lengthenLock(gameInfo_time);
}

}  // namespace tv
