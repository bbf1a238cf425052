#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "avatars/player.h"
#include "frame/game.h"
#include "platform/scene/components.h"
#include "support/game_fixture.h"

namespace tv::playertest {

// The player's tiny level, in phone mode: the figure starts 1.5 units above a
// layer-8 floor, the four control buttons and one walk button sit on the canvas.
class PlayerEngine : public GameFixture {
protected:
    static constexpr float kGravity = 9.81f * 4;

    PlayerEngine() : GameFixture("player") {}

    void beforeStart() override { Game::launchDesktop = false; }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(GameFixture::SetUp());
        ASSERT_NE(Game::game, nullptr);
        ASSERT_NE(Player::own, nullptr);
        Game::game->level_obj = NodeRef(level(""));
        Game::state = Game::States::start;
    }

    Node* figure() { return player().node(); }
    Player& player() { return *Player::own; }
    Rigidbody& body() { return *figure()->get<Rigidbody>(); }

    // Lets the figure fall onto the floor and come to rest there.
    void land() {
        run(0.6f);
        ASSERT_LT(std::abs(body().velocity.y), 0.01f) << "the figure should rest on the floor";
    }
    void play() { Game::state = Game::States::playing; }

    // A static body or trigger of the level placed over the figure's current position.
    Node* touching(const std::string& name, const std::string& tag, bool trigger, int layer = 0) {
        auto made = Node::create(name);
        made->tag = tag;
        made->layer = layer;
        auto* box = made->add<BoxCollider>();
        box->size = {60, 100};
        box->isTrigger = trigger;
        Node* n = level("")->addChild(made);
        n->setPosition(figure()->position());
        return n;
    }

    Vec2 screenOf(Node* n) { return eng().view().worldToScreen(n->position().xy()); }
};

}  // namespace tv::playertest
