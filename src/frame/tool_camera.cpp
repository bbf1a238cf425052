/*
 * Moves the scene camera with tweens and places nodes relative to it. The engine may have no
 * camera, so the functions that use the node check for it first. The state kept between calls is
 * pre_name, which lets fixedCam recognise the point it was last asked for.
 */
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/node.h"

namespace tv {

std::string Tool::pre_name;

namespace {

constexpr float kCamMoveTime = 0.3f;
constexpr float kCamPointTime = 1.5f;
constexpr float kCamPointLock = 1.0f;

}  // namespace

Node* Tool::camera() { return engine().camera(); }

void Tool::camTo(Node* tr, int) {
    Node* cam = camera();
    if (cam && tr) engine().tweens().moveX(cam, tr->position().x, kCamMoveTime);
}

float Tool::fixedCam(const std::string& pt_name, bool always, bool fixX) {
    // A repeated request returns 0, with no move and no lock, so a script may ask for its point
    // again and again; always overrides this.
    if (pt_name == pre_name && !always) return 0;
    pre_name = pt_name;
    Node* points = engine().scene().findActive("cam_pt");
    Node* target = points ? points->findChild(pt_name) : nullptr;
    Node* cam = camera();
    if (target && cam) {
        const Vec3 to = target->position();
        engine().tweens().moveY(cam, to.y, kCamPointTime)->setEase(Ease::OutQuart);
        if (fixX) engine().tweens().moveX(cam, to.x, kCamPointTime)->setEase(Ease::OutQuart);
    } else {
        logger().error("no camera point cam_pt/" + pt_name);
    }
    InputManager::lockScreen(kCamPointLock, true);
    return kCamPointTime;
}

void Tool::camMoveY(float y) {
    if (Node* cam = camera()) engine().tweens().moveY(cam, y, kCamMoveTime);
}

void Tool::toCam(Node* tr) {
    Node* cam = camera();
    if (!cam || !tr) return;
    const Vec3 c = cam->position();
    tr->setPosition({c.x, c.y, 0});
}

void Tool::toCam_x(Node* tr) {
    if (Node* cam = camera()) setX(tr, cam->position().x);
}

void Tool::camShake() {
    if (Node* cam = camera()) engine().tweens().shakePosition(cam, 0.2f, 0.2f, 10, 90, true);
}

bool Tool::inScreen(Node* tr) {
    if (!tr) return false;
    const ViewMapping view = engine().view();
    const float x = tr->position().x;
    // Width alone decides, edges included: with the camera at x 10 and a half width of 5, nodes
    // from 5 to 15 count at any height.
    return x >= view.camera.x - view.halfWidth() && x <= view.camera.x + view.halfWidth();
}

}  // namespace tv
