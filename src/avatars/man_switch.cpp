// GameEvent: handing control from one twin to the other.
#include "avatars/man_4.h"
#include "avatars/twin_men.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

// An index of 1 picks "man1" and any other value picks "man0". A missing man is skipped; if it is
// the chosen one, the camera and the act object stay where they were, while the other still loses
// control.
void GameEvent::changeMan_5(int index) {
    Node* man = findMan(index == 1 ? "man1" : "man0");
    Node* other = findMan(index == 1 ? "man0" : "man1");
    if (Man_4* m = manOf(man)) m->setAct(true);
    if (Man_4* o = manOf(other)) {
        o->setAct(false);
        o->manAni("init");
    }
    if (Game::game && man) {
        Game::game->cam_tar = NodeRef(man);
        Game::game->act_obj = NodeRef(man);
    }
    Sound::play("change1");
}

// "man0" is returned when he is active and acting. Otherwise the answer falls to "man1", who needs
// to be active but is not asked whether he acts.
Node* GameEvent::getActPlayer() {
    Node* man0 = findMan("man0");
    const Man_4* m = manOf(man0);
    if (m && man0->activeInHierarchy() && m->isAct()) return man0;
    Node* man1 = findMan("man1");
    return man1 && man1->activeInHierarchy() ? man1 : nullptr;
}

}  // namespace tv
