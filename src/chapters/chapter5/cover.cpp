#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"

namespace tv {

namespace {

constexpr float kCoverLock = 10;
constexpr float kCoverTime = 8;
constexpr int kLaughSound = 8;
constexpr float kLaughAfter = 2;

}  // namespace

// An audience of faces comes down over the play and laughs; each face is a tap target.
void Game::showMy() {
    InputManager::lockScreen(kCoverLock, true);
    Node* faces = Tool::getLevel_tr("Canvas/faces");
    Node* cover = faces ? faces->findChild("cover") : nullptr;
    if (!faces || !cover) return;
    faces->setActive(true);
    cover->setActive(true);
    // The audience sits in front of the camera, wherever it goes.
    Tool::toCam(faces);
    withCam_trs.push_back(NodeRef(faces));
    const float h = static_cast<float>(a_l5) * 0.001f;
    engine().tweens().scale(cover, {1, h, 1}, kCoverTime)->onComplete([this] {
        showSaid(Tool::getLevel_tr("lau4"), false);
        smile(kLaughSound, 0, kLaughAfter);
    });
    for (const auto& face : faces->children())
        if (auto* button = face->get<Button>())
            button->onClick.add([ref = NodeRef(face.get())] { InputManager::onClick(ref.get()); });
}

}  // namespace tv
