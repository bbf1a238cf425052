/*
 * Checks that component lookup by type also matches derived classes, that get returns the first
 * match in the order of adding and getAll returns every match, and that a cloned node keeps the
 * concrete classes.
 */
#include <gtest/gtest.h>

#include "platform/scene/components.h"
#include "platform/scene/node.h"
#include "platform/scene/script.h"

using namespace tv;

namespace {

struct Walker : ComponentOf<Walker, Script> {
    static constexpr std::string_view kType = "Walker";
};

// A component extending a concrete one: found as itself and as every class above.
struct Banner : ComponentOf<Banner, Image> {
    static constexpr std::string_view kType = "Banner";
};

// The order of adding matters: the tests compare against positions 0 to 3, and Banner comes before
// Image so that get<Image>() meets the derived class first.
std::shared_ptr<Node> node() {
    auto n = Node::create("n");
    n->add<Text>();
    n->add<BoxCollider>();
    n->add<Walker>();
    n->add<Banner>();
    n->add<Image>();
    return n;
}

}  // namespace

TEST(ComponentLookup, FindsTheFirstOfAClassOrOfAClassExtendingIt) {
    auto n = node();
    const auto& c = n->components();
    EXPECT_EQ(n->get<Graphic>(), c[0].get()) << "a Text is a Graphic";
    EXPECT_EQ(n->get<Collider>(), c[1].get());
    EXPECT_EQ(n->get<Script>(), c[2].get());
    EXPECT_EQ(n->get<Image>(), c[3].get()) << "a Banner is an Image";
    EXPECT_EQ(n->get<Banner>(), c[3].get());
    EXPECT_EQ(n->get<Component>(), c[0].get());
    EXPECT_EQ(n->get<CircleCollider>(), nullptr);
    EXPECT_EQ(n->get<Camera>(), nullptr);
    // Text, Banner and the plain Image.
    EXPECT_EQ(n->getAll<Graphic>().size(), 3u);
    EXPECT_EQ(n->getAll<Image>().size(), 2u);
    EXPECT_EQ(n->getAll<Banner>().size(), 1u) << "a plain Image is no Banner";
    EXPECT_EQ(n->getAll<Script>().size(), 1u);
}

TEST(ComponentLookup, CopiesKeepTheirClass) {
    // The source node is a temporary that dies at the end of this statement, so the copy must
    // stand on its own.
    auto copy = node()->clone();
    EXPECT_NE(copy->get<Walker>(), nullptr);
    EXPECT_NE(copy->get<Banner>(), nullptr);
    EXPECT_EQ(copy->getAll<Image>().size(), 2u);
    EXPECT_EQ(copy->get<Walker>()->typeName(), "Walker");
}
