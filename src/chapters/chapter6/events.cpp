// GameEvent: chapter 6's platforms, the dinosaur, the bird, the rope platforms,
// the camel and the card after the pot.
#include <cmath>
#include <string>
#include <vector>

#include "avatars/man_4.h"
#include "avatars/twin_men.h"
#include "chapters/chapter6/parts.h"
#include "controls/input_manager.h"
#include "frame/engine_access.h"
#include "frame/game.h"
#include "frame/game_event.h"
#include "frame/tool.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "services/sound.h"

namespace tv {

namespace {

// Width of the strip beside a platform's position in which riders count for a type 3 ride.
constexpr float kSpan = 1.7f;
constexpr float kRide = 4;
constexpr float kDropAbove = 6;
constexpr float kDropLife = 12;
// Taken once per 0.85 second pass of camel_6: the 16 units from 8 to -8 need about 400 steps,
// close to 340 seconds.
constexpr float kCamelStep = 0.04f;

void after(float seconds, std::function<void()> fn) { Game::delay_do(std::move(fn), seconds); }

Node* at(const std::string& path) { return Tool::getLevel_tr(path); }

// The background line is a backdrop: behind the level's own card, not over it.
void lineBehindLevel() {
    Node* line = Tool::getCavTr("bc_line");
    Node* playing = Tool::getCavTr("playing");
    // Sibling indexes only compare under one parent, hence the check above.
    if (line && playing && line->parent() == playing->parent()) line->setSiblingIndex(playing->siblingIndex());
}

bool playing() { return Game::state == Game::States::playing; }

// The ride is over: the brothers step off and may switch again.
void landed() {
    InputManager::lockScreen(0, true);
    Game::game->setAct_bt("change", "");
    // Back under the level root, the men no longer go along when the platform moves again.
    Node* level = Tool::levelRoot();
    for (const char* name : {"man0", "man1"})
        if (Node* m = findMan(name); m && level) m->setParent(level, true);
}

// The sign of x is the facing; y and z are set to 1, so any other scale on the node is lost.
void faceX(Node& n, float x) { n.localScale = {x, 1, 1}; }

}  // namespace

// Shows the card after the pot: the backdrop fades in, then its first child, which stays 2 seconds
// and fades out. The closing callback at 3.5 seconds hides everything, lets the camera follow
// again and lifts the lock set by the pot's handler.
void GameEvent::end_6() {
    Node* end = at("level6_1/end");
    if (!end || end->childCount() == 0) return;
    Tool::toCam_x(end);
    end->setActive(true);
    Node* card = end->child(0);
    Tool::showBc_line("=", 0.5f);
    lineBehindLevel();
    auto seq = engine().tweens().sequence();
    seq->append(engine().tweens().fade(end, 1, 0.5f));
    seq->append(engine().tweens().fade(card, 1, 0.5f));
    seq->appendInterval(2);
    seq->append(engine().tweens().fade(card, 0, 0.5f));
    seq->appendCallback([ref = NodeRef(end)] {
        Tool::hideBc_line(0);
        if (Node* e = ref.get()) e->setActive(false);
        Game::game->cam_follow = true;
        InputManager::lockScreen(0, true);
    });
}

// Polls five times a second until both men are to the right of g2, then records it once and ends.
// The men are looked up on each pass, and a missing one only means waiting on. If play stops or g2
// goes away, the routine ends without a record.
Routine GameEvent::toG2_6() {
    const NodeRef g2(at("g2"));
    while (playing()) {
        Node* g = g2.get();
        Node* m0 = findMan("man0");
        Node* m1 = findMan("man1");
        if (!g) co_return;
        if (m0 && m1 && m0->position().x > g->position().x && m1->position().x > g->position().x) {
            Tool::recordWithLevel("g2_6", 1, -2);
            co_return;
        }
        co_await wait(0.2f);
    }
}

// The name "drop__" is left unmatched on purpose of the scheme: a platform that has finished its
// ride is not found again.
Node* ropePlatform(const char* name) {
    if (Node* n = findMan(name)) return n;
    return findMan(std::string(name) + "_");
}

// Lowers drop2 by an amount that depends on how far the first platform got. Under its plain name
// the first platform has not been ridden yet, so nothing moves.
void GameEvent::drop2_6() {
    Node* drop = ropePlatform("drop");
    if (!drop || drop->name() == "drop") return;
    Node* drop2 = findMan("drop2");
    if (!drop2) return;
    const float y = drop->position().y;
    float by = 1.6f;
    // The deeper the first platform, the longer the way of the second: a height of -1.2 gives 1.9,
    // -0.5 gives 1.6 and 0.4 gives 1.2.
    if (y < -0.9f) {
        by = 1.9f;
        logger().log("drop2");
    } else if (y > 0.1f) {
        by = 1.2f;
    }
    engine().tweens().moveY(drop2, -by, 0.5f)->setRelative();
}

// Lets the bird drop a bian over the brother in control. Each round draws a wait of about 20 to 40
// passes, or 4 to 8 seconds, and after it the drop comes on the first pass where the bird is
// within 0.5 of him and the screen is not locked.
Routine GameEvent::bird_6() {
    const NodeRef bird(at("bird"));
    if (Node* b = bird.get())
        if (Node* rMove = at("r_move")) Tool::repeatMove(b, rMove->position().x - b->position().x, 10);
    int count = 0;
    int ticks = 0;
    while (playing()) {
        Node* b = bird.get();
        if (!b) co_return;
        // Zero means that no wait is drawn yet; a drop resets both counters to start a new round.
        if (count == 0) count = engine().random().range(20, 40);
        ++ticks;
        Node* man = ticks >= count ? getActPlayer() : nullptr;
        if (man && std::fabs(b->position().x - man->position().x) <= 0.5f && !InputManager::isLock) {
            Sound::play("bird3");
            count = ticks = 0;
            // The place is read a second later, so the bian falls from above where the man is by
            // then. If he or the bians node is gone, nothing is loaded.
            after(1, [ref = NodeRef(man)] {
                Node* m = ref.get();
                Node* bians = at("bians");
                Node* bian = m && bians ? Tool::loadTr("bian", 'c', true) : nullptr;
                if (!bian) return;
                // switch_6 looks under this node for pieces to take along on a type 3 ride.
                bian->setParent(bians, true);
                bian->setPosition(m->position() + Vec3{0, kDropAbove, 0});
                Sound::play("putong");
                after(kDropLife, [ref2 = NodeRef(bian)] {
                    if (Node* d = ref2.get()) engine().scene().destroy(d);
                });
            });
        }
        co_await wait(0.2f);
    }
}

// Starts a platform ride. The switch's parent is the platform; input is locked and the action
// button cleared until the ride's outcome is known. After a short delay the dinosaur is set to the
// platform's height, the men in the right place are parented to the platform, and the type picks
// the goal and what happens there.
void GameEvent::switch_6(Node* switch_tr, int type) {
    if (!switch_tr) return;
    Sound::play("switch");
    InputManager::lockScreen(1000, true);
    Game::game->setAct_bt("", "");
    Node* move = switch_tr->parent();
    Tool::reName_removed(switch_tr, false);
    if (!move) return;
    after(0.1f, [moveRef = NodeRef(move), type] {
        Node* move = moveRef.get();
        Node* dino = at("dino");
        if (!move || !dino) return;
        logger().log("remove childe=" + std::to_string(move->childCount()));
        Tool::setY(dino, move->position().y + 0.2f);
        const float mx = move->position().x;
        const bool left = move->name() == "l_move";
        // The strip lies left of l_move and right of any other platform: at 2 it runs from 0.3 to
        // 2 for l_move, otherwise from 2 to 3.7.
        const float lo = left ? mx - kSpan : mx;
        const float hi = left ? mx : mx + kSpan;
        for (const char* name : {"man0", "man1"}) {
            Node* m = findMan(name);
            if (!m) continue;
            const float x = m->position().x;
            // Type 0 takes the men left of the platform's position, type 3 those inside the strip,
            // and types 1 and 2 those to the right.
            const bool boards = type == 0 ? x < mx : type == 3 ? (x > lo && x < hi) : x > mx;
            if (!boards) continue;
            faceX(*m, type == 1 || type == 2 ? 1.0f : -1.0f);
            m->setParent(move, true);
        }
        if (type == 3)
            if (Node* bians = at("bians")) {
                // Reparenting changes the children of bians, so the riders are collected first and
                // moved in a second loop.
                std::vector<Node*> riders;
                for (const auto& c : bians->children())
                    if (c->position().x < hi) riders.push_back(c.get());
                for (Node* b : riders) {
                    // A tween still running on a piece would work against the platform that now
                    // carries it.
                    engine().tweens().kill(b);
                    b->setParent(move, true);
                }
            }
        // The first child is what the dinosaur goes for on arrival, and on a type 3 ride it
        // decides the outcome.
        Node* first = move->childCount() > 0 ? move->child(0) : nullptr;
        if (first) logger().log("up_obj=" + first->name());
        const NodeRef firstRef(first);
        TweenEngine& tweens = engine().tweens();
        const NodeRef dinoRef(dino);
        if (type == 0) {
            tweens.moveX(move, dino->position().x + 1.5f, kRide)->onComplete([firstRef, dinoRef] {
                if (!playing()) return;
                Node* lau0 = at("lau0");
                Node* d = dinoRef.get();
                if (lau0 && d) Tool::setY(lau0, d->position().y + 1);
                // If the line is shown, the bite waits 4 seconds for it; otherwise it follows at
                // once and with the other flag.
                if (Game::game->showSaid(lau0, false))
                    after(4, [firstRef] { instance->dino_6(firstRef.get(), true); });
                else
                    instance->dino_6(firstRef.get(), false);
            });
        } else if (type == 1) {
            Node* g1 = at("g1");
            tweens.moveX(move, (g1 ? g1->position().x : mx) - 3.5f, kRide)->onComplete(landed);
            logger().log("child child no=" + std::to_string(move->childCount()));
            // Counted at departure: the record needs exactly two children on the platform.
            if (move->childCount() == 2) Tool::recordWithLevel("ok0_6", 1, -2);
        } else if (type == 2) {
            // An active dinosaur is put 15 ahead and the ride stops 1.5 short of it: from 10, it
            // stands at 25 and the platform halts at 23.5. Once a type 3 ride has made it
            // inactive, the way to g2 is free and the ride ends in landed.
            if (dino->activeInHierarchy()) {
                Tool::setX(dino, mx + 15);
                faceX(*dino, -1);
                tweens.moveX(move, dino->position().x - 1.5f, kRide)->onComplete([moveRef, firstRef] {
                    if (!playing()) return;
                    Node* lau4 = at("lau4");
                    Node* m = moveRef.get();
                    if (lau4 && m) Tool::setXY(lau4, {m->position().x + 0.5f, m->position().y + 1});
                    if (Game::game->showSaid(lau4, false))
                        after(2, [firstRef] { instance->dino_6(firstRef.get(), true); });
                    else
                        instance->dino_6(firstRef.get(), false);
                });
            } else {
                Node* g2 = at("g2");
                tweens.moveX(move, (g2 ? g2->position().x : mx) - 1.5f, kRide)->onComplete(landed);
            }
        } else {
            Node* g1 = at("g1");
            // The goal follows from this place: with g1 at 12 the dinosaur stands at 2 and the
            // platform stops at 3.5.
            if (g1) dino->setPosition(g1->position() + Vec3{-10, 0, 0});
            const float to = dino->position().x + 1.5f;
            // Three outcomes: an empty platform simply lands, a bian in front is eaten and the
            // dinosaur goes, and anything else in front is bitten.
            if (!first) {
                tweens.moveX(move, to, kRide)->onComplete(landed);
            } else if (first->name() == "bian") {
                tweens.moveX(move, to, kRide)->onComplete([dinoRef] {
                    if (!playing()) return;
                    Sound::play("eat1");
                    after(1, [dinoRef] {
                        if (Sound::own) Sound::own->soundAt("dino_die", 1, 0, true);
                        if (Node* d = dinoRef.get()) d->setActive(false);
                        Tool::recordWithLevel("dino_die", 1, -2);
                        // Control returns 3 seconds after the dinosaur is gone, when man0 has had
                        // time for his line.
                        after(1, [] {
                            Tool::playerSaid(findMan("man0"), "lau5", true);
                            after(2, [] {
                                InputManager::lockScreen(0, true);
                                Game::game->setAct_bt("change", "");
                            });
                        });
                    });
                });
            } else {
                Game::game->showGameInfo("g_info6", 0);
                auto& ride = *tweens.moveX(move, to, kRide);
                // The ride is cut off as soon as play stops, so it does not carry on after a death
                // on the way.
                ride.onUpdate([moveRef] {
                    if (!playing())
                        if (Node* m = moveRef.get()) engine().tweens().kill(m);
                });
                ride.onComplete([firstRef] {
                    if (playing()) instance->dino_6(firstRef.get(), true);
                });
            }
        }
    });
}

// Plays the bite and then the death. The dinosaur darts to the man, shows its second child instead
// of the first for 0.2 seconds, and backs off a little. That takes 0.3 seconds, so it is over when
// playerDie is called at 0.5. Without a man, or with fewer than two children on the dinosaur,
// nothing happens.
void GameEvent::dino_6(Node* man, bool laught) {
    Node* dino = at("dino");
    if (!dino || !man || dino->childCount() < 2) return;
    const NodeRef d(dino);
    auto seq = engine().tweens().sequence();
    seq->append(engine().tweens().moveX(dino, man->position().x, 0.05f));
    seq->appendCallback([d] {
        if (Node* n = d.get()) {
            n->child(0)->setActive(false);
            n->child(1)->setActive(true);
        }
    });
    seq->appendInterval(0.2f);
    seq->appendCallback([d] {
        if (Node* n = d.get()) {
            n->child(0)->setActive(true);
            n->child(1)->setActive(false);
        }
        Sound::play("eat1");
    });
    seq->append(engine().tweens().moveX(dino, -0.2f, 0.05f)->setRelative());
    after(0.5f, [laught] { Game::game->playerDie(0.5f, "die_dino", laught); });
}

// Sends the camel across from 8 to -8 again and again, with a random pause between crossings. The
// first crossing starts at once because waitSteps is 0.
Routine GameEvent::camel_6() {
    const NodeRef camel(at("camel"));
    bool start = true;
    int step = 0;
    int waitSteps = 0;
    while (playing()) {
        Node* c = camel.get();
        if (!c) co_return;
        ++step;
        // While the camel walks, step keeps growing and this stays true; only the reset at the far
        // end starts a pause, about 42 to 425 seconds long.
        if (step >= waitSteps) {
            if (start) {
                Tool::setX(c, 8);
                c->setActive(true);
                start = false;
            }
            Tool::setX(c, c->position().x - kCamelStep);
            if (c->position().x <= -8) {
                c->setActive(false);
                waitSteps = engine().random().range(50, 500);
                step = 0;
                start = true;
            }
        }
        co_await wait(0.85f);
    }
}

}  // namespace tv
