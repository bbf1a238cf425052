/*
 * Checks how lookUp turns a scenario path into a node, or into a reason when there is none. The
 * fixture builds a canvas and a small level whose names repeat on purpose, and the tests send
 * paths through find(). In these cases a bare path is looked up in the canvas, "level:" starts at
 * the level, and "~NAME" searches the whole level by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenario/path_lookup.h"
#include "platform/scene/node.h"

namespace tv::scenario {
namespace {

// level
//   room            (inactive)
//     box_           spent, deeper than the plain one below
//     bee
//   box
//     lid
//   hall
//     bee            a second bee, later in sibling order
class PathLookup : public ::testing::Test {
protected:
    // The order of the adds matters: box_ must come before box, and the bee in the room before the
    // one in the hall, or the tests could not tell which rule picked the node.
    PathLookup() {
        Node* room = add(*level, "room");
        room->setActive(false);
        spent = add(*room, "box_");
        firstBee = add(*room, "bee");
        box = add(*level, "box");
        lid = add(*box, "lid");
        add(*add(*level, "hall"), "bee");
        canvasChild = add(*canvas, "end");
    }

    Node* add(Node& parent, const std::string& name) { return parent.addChild(Node::create(name)); }

    Lookup find(const std::string& path) { return lookUp(path, canvas.get(), level.get()); }

    // These two hold the roots; the raw pointers below point into their trees.
    std::shared_ptr<Node> canvas = Node::create("Canvas");
    std::shared_ptr<Node> level = Node::create("level");
    Node* spent = nullptr;
    Node* firstBee = nullptr;
    Node* box = nullptr;
    Node* lid = nullptr;
    Node* canvasChild = nullptr;
};

TEST_F(PathLookup, ByNameFindsThePlainNameBeforeTheSpentFormInDepthFirstOrder) {
    struct Case {
        std::string path;
        Node* expected;
    };
    const std::vector<Case> cases{
        {"~box", box},         // plain, although a spent box comes first
        {"~bee", firstBee},    // inside the inactive room, before the hall
        {"~box/lid", lid},     // the rest of the path below the found one
        {"level:box/lid", lid},
        {"end", canvasChild},
    };
    for (const Case& c : cases) {
        const Lookup l = find(c.path);
        EXPECT_EQ(l.node, c.expected) << c.path;
        EXPECT_EQ(l.why, "") << c.path;
    }
}

TEST_F(PathLookup, TheSpentFormAnswersWhenNoPlainNameIsLeft) {
    // With the plain box renamed, box_ is the one left to answer to "~box".
    box->setName("other");
    EXPECT_EQ(find("~box").node, spent);
}

TEST_F(PathLookup, WhatIsNotThereSaysWhy) {
    struct Case {
        std::string path;
        std::string why;
    };
    // A failed name search reports just the name, without the "/lid" behind it. Once the name is
    // found, a missing child gives the general message.
    const std::vector<Case> cases{
        {"~nothing", "no object named nothing below the level"},
        {"~nothing/lid", "no object named nothing below the level"},
        {"~box/nothing", "no such object"},
        {"level:nothing", "no such object"},
        {"nothing", "no such object"},
    };
    for (const Case& c : cases) {
        const Lookup l = find(c.path);
        EXPECT_EQ(l.node, nullptr) << c.path;
        EXPECT_EQ(l.why, c.why) << c.path;
    }
}

TEST(PathLookupWithoutLevel, ByNameFindsNothingWhenNoLevelIsLoaded) {
    EXPECT_EQ(lookUp("~box", nullptr, nullptr).why, "no object named box below the level");
}

}  // namespace
}  // namespace tv::scenario
