/*
 * Checks that openUrl in a headless run returns false and leaves exactly one log line, which holds
 * the address.
 */
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/system/url_opener.h"

using namespace tv;

TEST(UrlOpener, HeadlessRunsLogTheAddressAndOpenNothing) {
    const std::uint64_t from = logger().nextSeq();
    EXPECT_FALSE(openUrl("https://store.example/app", true));
    const auto lines = logger().since(from);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "open url: https://store.example/app");
}
