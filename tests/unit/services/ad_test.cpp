/*
 * Pins down when the ad component starts a load: once shortly after start-up, once after each
 * completed show, and not again by itself after a failure. Calls are answered at once, so the load
 * count, the loadOk flag and the log can be read straight after them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/social/ad_service.h"
#include "services/ad.h"
#include "support/game_fixture.h"

namespace tv {
namespace {

// The controller's start-up makes the ad component; the offline service answers at once.
class AdTest : public GameFixture {
protected:
    AdTest() : GameFixture("game") {}
};

TEST_F(AdTest, StartUpInitialisesAndLoadsOneAdAfterAMoment) {
    ASSERT_NE(Ad::instance, nullptr);
    EXPECT_TRUE(saw("Init Success"));
    EXPECT_EQ(Ad::instance->place_, "video");
    // The first load is delayed, so none has been counted yet; 0.35 s is enough for it to happen.
    EXPECT_EQ(Ad::instance->service().loads(), 0);
    run(0.35f);
    EXPECT_EQ(Ad::instance->service().loads(), 1);
    EXPECT_TRUE(Ad::instance->loadOk);
    EXPECT_TRUE(saw("load ad ok"));
}

TEST_F(AdTest, EachCompletedShowStartsExactlyOneLoad) {
    run(0.35f);
    for (int shows = 1; shows <= 3; ++shows) {
        Ad::instance->ShowAd();
        // The start-up load plus one for each show: 4 after the third.
        EXPECT_EQ(Ad::instance->service().loads(), 1 + shows);
        EXPECT_TRUE(Ad::instance->loadOk);
    }
    EXPECT_EQ(logged("Showing Ad: video"), 3);
    EXPECT_EQ(logged("show complet ok"), 3);
}

TEST_F(AdTest, AFailedLoadStaysFailedUntilTheNextCompletedShow) {
    markLog();
    Ad failing("tumbleverse", makeOfflineAdService(true));
    EXPECT_TRUE(saw("Init Failed: [INTERNAL_ERROR]: no ad network in this build"));
    failing.LoadAd();
    // Five seconds pass without a second attempt.
    run(5);
    EXPECT_EQ(failing.service().loads(), 1);
    EXPECT_FALSE(failing.loadOk);
    failing.ShowAd();
    EXPECT_TRUE(saw("Error showing Ad Unit video: NOT_READY - no ad is loaded"));
    EXPECT_EQ(failing.service().loads(), 1);
    EXPECT_FALSE(saw("show complet ok"));
}

}  // namespace
}  // namespace tv
