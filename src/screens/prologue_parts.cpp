#include "screens/prologue_parts.h"

#include "frame/engine_access.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv::prologue {

void play(const std::string& clip, float vol, int source) {
    if (Sound::own) Sound::own->soundAt(clip, vol, source, true);
}

Node* part(Node* scene, std::string_view name) {
    Node* n = scene ? scene->findChild(name) : nullptr;
    if (!n) logger().error("err:prologue part missing: " + std::string(name));
    return n;
}

void fade(Node* node, float a, float t) {
    if (node) engine().tweens().fade(node, a, t);
}

SequencePtr timeline(Node* scene) {
    auto seq = engine().tweens().sequence();
    seq->setTarget(scene);
    return seq;
}

void backdrop(Node* scene, const std::string& sign) {
    Tool::showBc_line(sign, 0);
    // The line comes to the front when shown; the scene stays above it, so it
    // shows only where the scene leaves the sky open.
    if (scene) scene->setAsLastSibling();
}

}  // namespace tv::prologue
