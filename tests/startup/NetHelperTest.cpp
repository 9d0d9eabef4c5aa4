#include "startup/NetHelper.h"

#include <gtest/gtest.h>

TEST(NetHelper, MarksTheHostAsIpv4AndIgnoresThePort) {
    EXPECT_EQ(nolt::NetHelper::GetIPv6("game.example.com", "8080"), "game.example.com&&ipv4");
    EXPECT_EQ(nolt::NetHelper::GetIPv6("", ""), "&&ipv4");
}
