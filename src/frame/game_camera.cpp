#include <cmath>

#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace tv {

void Game::followCamera() {
    chaseTarget();
    // The top bar and the buttons keep to the screen wherever the camera goes,
    // followed or moved by a scene (the closing show's ride, a room's view).
    moveWithCam();
}

void Game::chaseTarget() {
    Node* target = cam_tar.get();
    Node* cam = Tool::camera();
    if (!cam_follow || state != States::playing || !target || !cam) return;
    if (!lbound.get()) {
        lbound = NodeRef(Tool::getLevel_tr("lbound"));
        rbound = NodeRef(Tool::getLevel_tr("rbound"));
        bound_dis = InputManager::screen_w / 2 - cam_inv;
    }
    const float p = target->position().x;
    Vec3 c = cam->position();
    // A level without bounds lets the camera go anywhere.
    const float L = lbound.get() ? lbound->position().x : -INFINITY;
    const float R = rbound.get() ? rbound->position().x : INFINITY;
    if (p - L > bound_dis && std::abs(p - c.x) > cam_inv && R - p > bound_dis) {
        c.x = p > c.x ? p - cam_inv : p + cam_inv;
        cam->setPosition(c);
    }
}

void Game::moveWithCam() {
    Node* cam = Tool::camera();
    if (!cam) return;
    for (auto it = withCam_trs.begin(); it != withCam_trs.end();) {
        if (Node* n = it->get()) {
            Tool::samePt_xy(n, cam, 'a');
            ++it;
        } else {
            it = withCam_trs.erase(it);
            logger().log("remove with cam obj");
        }
    }
}

}  // namespace tv
