#include <string>

#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

std::string roomName(int index) { return "level_" + std::to_string(index); }

}  // namespace

// A room hangs under the chapter, so the next chapter load takes it away. Content
// without the room's template keeps the old quiet behaviour.
Node* Game::addLevel(int index) {
    const std::string name = roomName(index);
    if (Node* room = engine().scene().findActive(name)) return room;
    if (!engine().scene().hasTemplate(name)) {
        logger().log("no room " + name);
        return nullptr;
    }
    Node* room = Tool::loadTr(name, 'l', true);
    if (room && room->findChild("in")) intoLevel(index, true);
    return room;
}

// A room off the chapter's stretch is entered at its point "in"; its point "cam"
// holds the camera, which no longer follows until the chapter is loaded again.
void Game::intoLevel(int index, bool cam_move) {
    Node* room = engine().scene().findActive(roomName(index));
    Node* in = room ? room->findChild("in") : nullptr;
    Node* p = player.get();
    if (!in || !p) return;
    p->setPosition(in->position());
    if (auto* body = p->get<Rigidbody>()) body->velocity = {};
    Node* at = room->findChild("cam");
    Node* cam = Tool::camera();
    if (!cam_move || !at || !cam) return;
    cam_follow = false;
    engine().tweens().kill(cam);
    const Vec3 c = at->position();
    cam->setPosition({c.x, c.y, cam->position().z});
    moveWithCam();
    logger().log("into " + roomName(index));
}

void Game::addLevel6() {
    if (Node* n = engine().scene().findActive("level_6")) {
        engine().scene().destroy(n);
        logger().log("add level_6");
    }
}

void Game::clearLevel() {
    auto clearNamed = [](int i) {
        while (Node* n = engine().scene().findActive(roomName(i))) engine().scene().destroy(n);
    };
    for (int i = 0; i <= 31; ++i) clearNamed(i);
    for (int i = 200; i <= 204; ++i) clearNamed(i);
}

}  // namespace tv
