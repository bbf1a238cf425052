#pragma once
#include <gtest/gtest.h>

#include <string>

#include "avatars/man_4.h"
#include "avatars/twin_men.h"
#include "frame/game.h"
#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "support/game_fixture.h"

namespace tv::twinstest {

// Two brothers on a plane-world floor (top at y -2) in chapter 5, phone mode:
// "man0" (type 0, controlled) at x 0 and "man1" (type 1) at x -3; a static wall
// at x -9, a heavy crate at x 9, a shelf that is not ground at x -6, and the
// tiles with the goal "tiles/2/jov" at x 15.
class TwinsEngine : public GameFixture {
protected:
    static constexpr float kGravity = 9.81f * 2.2f;
    static constexpr float kStandY = -1.58f;

    TwinsEngine() : GameFixture("twins") {}

    void beforeStart() override { Game::launchDesktop = false; }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        ASSERT_NE(Game::game, nullptr);
        Game::game->level_obj = NodeRef(level(""));
        Game::levelNo = 5;
        Game::state = Game::States::start;
    }

    // Wherever a platform has taken him.
    Node* man(const std::string& name) { return findMan(name); }
    Man_4& man4(const std::string& name) { return *man(name)->get<Man_4>(); }
    Rigidbody& body(const std::string& name) { return *man(name)->get<Rigidbody>(); }
    void place(const std::string& name, Vec2 at) {
        man(name)->setPosition({at, 0});
        body(name).velocity = {};
    }
    // Both men come to rest on the floor.
    void land() { run(0.5f); }
    void play() { Game::state = Game::States::playing; }

    // A plane-world collider over the man's current position.
    Node* touching(const std::string& manName, const std::string& name, bool trigger, const std::string& tag = "Untagged") {
        auto made = Node::create(name);
        made->tag = tag;
        auto* box = made->add<BoxCollider>();
        box->size = {40, 40};
        box->isTrigger = trigger;
        box->world = static_cast<int>(PhysicsWorldKind::Plane);
        Node* n = level("")->addChild(made);
        n->setPosition(man(manName)->position());
        return n;
    }
};

}  // namespace tv::twinstest
