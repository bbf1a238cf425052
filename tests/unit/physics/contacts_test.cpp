/*
 * Checks what scripts are told when two colliders meet: who hears, how often, with which kind,
 * point and normal. A step finds the contacts and dispatchContacts tells the listeners afterwards,
 * so several tests change or destroy nodes between the two or inside a call. The rest change a
 * collider or node while it touches or rests, and check whether that starts a new contact. Tests
 * that loop over cases either clear the fixture's scene or build a local one.
 */
#include <algorithm>

#include "physics_fixture.h"

using namespace tv;
using namespace tv::physics_test;

namespace {

class Contacts : public PhysicsTest {
protected:
    // A falling "player" and a static "zone" under it, both listening.
    void fallInto(bool trigger) {
        // The player's underside starts at 1.75 and the zone's top is at 0.5, so it falls 1.25
        // units, about half a second or 25 steps, before they meet.
        player = box("player", {0, 2}, {0.5f, 0.5f});
        body(player);
        zone = box("zone", {0, 0}, {4, 1});
        zone->get<BoxCollider>()->isTrigger = trigger;
        listen(player);
        listen(zone);
    }
    // Gives the first contact the named node heard, or null. The pointer goes into heard, so it is
    // only good until that vector grows or is cleared.
    const Heard* heardBy(const std::string& name) const {
        auto it = std::find_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.self == name; });
        return it == heard.end() ? nullptr : &*it;
    }
    Node* player = nullptr;
    Node* zone = nullptr;
};

void expectNear(Vec2 got, Vec2 want, float tolerance, const char* what) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

TEST_F(Contacts, BothNodesHearOnceWithTheRightKind) {
    struct Case {
        bool trigger;
        Vec2 playerNormal;  // towards the zone
        bool playerPassesThrough;
    } cases[] = {{true, {0, 0}, true}, {false, {0, -1}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trigger ? "trigger" : "collision");
        // Nodes of the previous case must go first, because fallInto uses the same names again.
        scene.destroyNow(scene.root().findChild("player"));
        scene.destroyNow(scene.root().findChild("zone"));
        heard.clear();
        fallInto(c.trigger);
        // 100 steps are two seconds, well past the landing, so a contact repeated while resting
        // would show up in the count.
        steps(100);

        ASSERT_EQ(heard.size(), 2u) << "one begin, told to both nodes, never repeated";
        EXPECT_NE(heard[0].self, heard[1].self);
        const Heard* p = heardBy("player");
        const Heard* z = heardBy("zone");
        ASSERT_TRUE(p && z);
        EXPECT_EQ(p->other, "zone");
        EXPECT_EQ(z->other, "player");
        EXPECT_EQ(p->trigger, c.trigger);
        EXPECT_EQ(z->trigger, c.trigger);
        expectNear(p->normal, c.playerNormal, 1e-4f, "player's normal");
        expectNear(z->normal, -c.playerNormal, 1e-4f, "zone's normal");
        // Passing through ends far below 0; resting on the zone leaves the centre near 0.75.
        EXPECT_EQ(player->position().y < 0, c.playerPassesThrough);
    }
}

TEST_F(Contacts, CollisionPointIsWhereTheyTouch) {
    fallInto(false);
    steps(100);
    const Heard* p = heardBy("player");
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->point.y, 0.5f, 0.03f) << "the zone's top";
    EXPECT_LE(std::abs(p->point.x), 0.25f + 1e-3f) << "under the player";
    // Compared exactly: both sides must be given the same point.
    EXPECT_EQ(heardBy("zone")->point, p->point);
}

TEST_F(Contacts, ReshapingWhileTouchingBeginsNothingNew) {
    // Changes on every step, like a tween, while the player stays in touch.
    using Change = std::function<void(Node& zone, int step)>;
    const std::pair<const char*, Change> cases[] = {
        {"stretched by scale", [](Node& z, int i) { z.localScale.y = 1 + 0.01f * i; }},
        {"widened", [](Node& z, int i) { z.get<BoxCollider>()->size.x = 4.0f + i; }},
        {"made slippery", [](Node& z, int i) { z.get<BoxCollider>()->friction = 0.1f * i; }},
    };
    for (const auto& [what, change] : cases) {
        for (bool trigger : {true, false}) {
            SCOPED_TRACE(::testing::Message() << what << (trigger ? " trigger" : " solid"));
            heard.clear();
            scene.destroyNow(scene.root().findChild("player"));
            scene.destroyNow(scene.root().findChild("zone"));
            // The player's underside is at 0.35 and the zone's top at 0.7, so they overlap from
            // the first step.
            player = box("player", {0, 0.6f}, {0.5f, 0.5f});
            // Without gravity the player stays inside a trigger; on a solid zone gravity keeps it
            // pressed against the top after it is pushed out.
            body(player, BodyType::Dynamic, trigger ? 0 : 1);
            zone = box("zone", {0, 0}, {4, 1.4f});
            zone->get<BoxCollider>()->isTrigger = trigger;
            listen(player);
            listen(zone);
            steps(20);
            ASSERT_EQ(heard.size(), 2u);
            for (int i = 1; i <= 10; ++i) {
                change(*zone, i);
                steps(1);
            }
            // Even if a changed shape is rebuilt inside the world, the pair must count as the same
            // ongoing contact.
            EXPECT_EQ(heard.size(), 2u);
        }
    }
}

TEST_F(Contacts, TurningATriggerSolidBeginsAnew) {
    fallInto(true);
    player->get<Rigidbody>()->gravityScale = 0;
    // Nothing has been stepped yet, so the player has no speed. Its underside is now at 0.25,
    // inside the zone whose top is at 0.5.
    player->localPosition = {0, 0.5f, 0};
    steps(1);
    ASSERT_EQ(heard.size(), 2u);
    zone->get<BoxCollider>()->isTrigger = false;
    steps(1);
    // The trigger contact told two nodes, and the collision that replaces it tells both again.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_FALSE(heard[2].trigger);
}

TEST_F(Contacts, DisabledColliderGivesNoEventsAndNoHits) {
    fallInto(false);
    zone->get<BoxCollider>()->enabled = false;
    steps(100);
    EXPECT_TRUE(heard.empty());
    EXPECT_LT(player->position().y, 0) << "fell through";
    // The player has dropped far below y = 0 by now, so only the disabled zone could have been
    // hit.
    EXPECT_FALSE(world.raycast({-5, 0}, {1, 0}, 10, ~0u));
}

TEST_F(Contacts, InactiveNodeGivesNoEventsIsNotHitAndComesBack) {
    // The zone hangs under a parent so that it is switched off through its ancestor, not by its
    // own flag.
    Node* parent = add("holder", {0, 0});
    zone = box("zone", {0, 0}, {4, 1}, parent);
    zone->get<BoxCollider>()->isTrigger = true;
    listen(zone);
    player = box("player", {0, 0}, {0.5f, 0.5f});
    body(player, BodyType::Dynamic, 0);
    listen(player);

    parent->setActive(false);
    steps(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(world.bodyCount(), 1u);
    // The zone's left face is at -2 and the player's at -0.25. With triggers included the ray
    // would meet the zone first, so hitting something else shows the zone is out of the world.
    EXPECT_FALSE(world.raycast({-5, 0}, {1, 0}, 10, ~0u, true)->node == zone);

    parent->setActive(true);
    steps(1);
    EXPECT_EQ(world.bodyCount(), 2u);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(world.raycast({-5, 0}, {1, 0}, 10, ~0u, true)->node, zone);
}

TEST_F(Contacts, NodeEndedBetweenStepAndDispatchHearsNothing) {
    using End = std::function<void(Scene&, Node*)>;
    // The ways a node can end between the two calls. The last one acts on the holder, so the zone
    // goes only as its child.
    const std::pair<const char*, End> cases[] = {
        {"inactive", [](Scene&, Node* n) { n->setActive(false); }},
        {"destroyed", [](Scene& s, Node* n) { s.destroy(n); }},
        {"destroyed now", [](Scene& s, Node* n) { s.destroyNow(n); }},
        {"parent destroyed", [](Scene& s, Node* n) { s.destroy(n->parent()); }},
    };
    for (const auto& [what, end] : cases) {
        SCOPED_TRACE(what);
        Scene local;
        PhysicsWorld w(local, PhysicsWorldKind::Flat);
        std::vector<Heard> got;
        auto* holder = local.root().addChild(Node::create("holder"));
        auto* trig = holder->addChild(Node::create("zone"));
        trig->add<BoxCollider>()->isTrigger = true;
        trig->add<Listener>(&got);
        auto* mover = local.root().addChild(Node::create("player"));
        mover->add<BoxCollider>();
        mover->add<Rigidbody>()->gravityScale = 0;
        mover->add<Listener>(&got);

        w.step(kStep);  // overlapping from the start: the contact begins here
        // The contact is already waiting for dispatch here, so dispatchContacts has to check both
        // nodes again before it tells either one.
        end(local, trig);
        w.dispatchContacts();
        EXPECT_TRUE(got.empty()) << "the player is not told about a gone zone either";
    }
}

TEST_F(Contacts, ScriptMayDestroyTheOtherInsideTheCall) {
    // Which side of a pair is told first is Box2D's choice, so the checks hold either way.
    using Destroy = void (Scene::*)(Node*);
    // The same checks run for both member functions: destroy leaves work for flushDestroyed,
    // destroyNow does not.
    for (Destroy destroy : {&Scene::destroy, &Scene::destroyNow}) {
        for (bool playerEats : {true, false}) {
            SCOPED_TRACE(playerEats ? "the player eats two coins" : "two traps kill the player");
            Scene local;
            PhysicsWorld w(local, PhysicsWorldKind::Flat);
            std::vector<Heard> got;
            auto kill = [&](const Contact& c) { (local.*destroy)(c.other); };
            auto* player = local.root().addChild(Node::create("player"));
            player->add<CircleCollider>();
            player->add<Rigidbody>()->gravityScale = 0;
            // The empty std::function is spelled out because both branches of the conditional need
            // a common type, and a lambda and {} have none.
            player->add<Listener>(&got, playerEats ? kill : std::function<void(const Contact&)>{});
            for (const char* name : {"coinA", "coinB"}) {
                auto* coin = local.root().addChild(Node::create(name));
                coin->add<BoxCollider>()->isTrigger = true;
                coin->add<Listener>(&got, playerEats ? std::function<void(const Contact&)>{} : kill);
            }
            // The player and both coins share one spot, so a single step begins two contacts and
            // both wait in the same dispatch.
            w.step(kStep);
            w.dispatchContacts();

            int byPlayer = 0, byCoins = 0;
            for (std::size_t i = 0; i < got.size(); ++i) {
                (got[i].self == "player" ? byPlayer : byCoins)++;
                if (got[i].self == "player") continue;
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_FALSE(got[j].self == "player" && got[j].other == got[i].self) << "eaten, then told";
            }
            if (playerEats) {
                // Destroying the first coin inside the call must not lose the contact with the
                // second.
                EXPECT_EQ(byPlayer, 2);
                EXPECT_LE(byCoins, 2);
                // Holds for destroy as well, before flushDestroyed has run.
                EXPECT_EQ(w.bodyCount(), 1u) << "bodies go with their nodes at once";
            } else {
                EXPECT_EQ(byCoins, 1) << "the second trap's contact is dropped with the player";
                EXPECT_LE(byPlayer, 1);
                EXPECT_EQ(w.bodyCount(), 2u);
            }
            const auto told = got.size();
            w.step(kStep);
            w.dispatchContacts();
            // Another step must not bring back contacts of destroyed nodes.
            EXPECT_EQ(got.size(), told);
            local.flushDestroyed();
        }
    }
}

TEST_F(Contacts, ScriptsMayBuildAndRenameInsideTheCall) {
    fallInto(true);
    // This is a second Listener beside the one from fallInto, so the player's script code runs
    // twice for the contact but the action only once.
    listen(player, [&](const Contact& c) {
        c.other->setName("zone_");
        box("spawned", {5, 0}, {1, 1});
    });
    steps(60);
    EXPECT_EQ(zone->name(), "zone_");
    // The player, the zone and one spawned box. A contact told more than once would have built
    // more.
    EXPECT_EQ(world.bodyCount(), 3u);
    // Coming from the right, the ray meets the spawned box at 5.5, well before the zone, which
    // ends at 2.
    EXPECT_EQ(world.raycast({8, 0}, {-1, 0}, 10, ~0u)->node->name(), "spawned");
}

TEST_F(Contacts, DisabledScriptIsNotCalled) {
    fallInto(true);
    zone->get<Listener>()->enabled = false;
    steps(60);
    // Only the zone's script is off; the player still hears the same contact.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].self, "player");
}

}  // namespace

// A figure at rest falls asleep; a trap moved onto it by its position must still meet it.
TEST_F(Contacts, MovedStaticOrKinematicMeetsABodyAtRest) {
    for (const bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "static");
        scene.destroyNow(scene.root().findChild("player"));
        scene.destroyNow(scene.root().findChild("zone"));
        scene.destroyNow(scene.root().findChild("trap"));
        heard.clear();
        fallInto(false);
        // 0.75 is the height at which the player comes to rest: the zone's top at 0.5 plus half
        // its own size. At x = 5 the trap is clear of it.
        Node* trap = box("trap", {5, 0.75f}, {0.5f, 0.5f});
        trap->get<BoxCollider>()->isTrigger = true;
        if (kinematic) body(trap, BodyType::Kinematic, 0);
        listen(trap);
        steps(150);  // landed and long asleep
        // Drops the two landing contacts, so that only the trap's meeting is counted.
        heard.clear();
        // The bound lies just below 0 so that x = 0 is included. The overlap begins at 0.25, since
        // the two half widths add up to 0.5.
        for (float x = 5; x > -0.01f; x -= 0.25f) {
            trap->localPosition.x = x;
            steps(1);
        }
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_TRUE(heardBy("trap") && heardBy("trap")->other == "player");
    }
}
