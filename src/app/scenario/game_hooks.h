#pragma once
#include <optional>
#include <string>

namespace tv {
class Node;
}

namespace tv::scenario {

// What a scenario needs from the game itself. The base answers "no game", which
// is what a build without the game controller has; the game overrides it.
class GameHooks {
public:
    virtual ~GameHooks() = default;
    virtual std::optional<std::string> state() const { return std::nullopt; }  // start|playing|end
    virtual std::optional<int> chapter() const { return std::nullopt; }
    virtual std::optional<bool> locked() const { return std::nullopt; }
    // Chooses chapter n and loads it; false when there is no game to do it.
    virtual bool play(int chapter) { return false; }
    // The launch mode, applied before start-up or at once later.
    virtual bool setDesktop(bool desktop) { return false; }
    // The avatar that `touch` and `teleport` move (player, line man or twin).
    virtual Node* avatar() { return nullptr; }
    // Ends the life as a trap would (a test shortcut); false without a game.
    virtual bool die(const std::string& tag, float delay, bool laugh) { return false; }
    // The name of what the focus ring is drawn around, "none" without a ring.
    virtual std::optional<std::string> ringAround() const { return std::nullopt; }
    // The node that `level:` paths start from.
    virtual Node* levelRoot() { return nullptr; }
};

}  // namespace tv::scenario
