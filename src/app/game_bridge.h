#pragma once
#include "app/scenario/game_hooks.h"

namespace tv {
class Engine;
}

namespace tv::app {

// What a scenario asks of the game, answered by the game controller.
class GameBridge : public scenario::GameHooks {
public:
    explicit GameBridge(Engine& engine) : engine_(engine) {}
    std::optional<std::string> state() const override;
    std::optional<int> chapter() const override;
    std::optional<bool> locked() const override;
    std::optional<std::string> ringAround() const override;
    bool play(int chapter) override;
    bool setDesktop(bool desktop) override;
    Node* avatar() override;
    bool die(const std::string& tag, float delay, bool laugh) override;
    Node* levelRoot() override;

private:
    Engine& engine_;
};

}  // namespace tv::app
