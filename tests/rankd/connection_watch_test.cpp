// The connection book-keeping behind the per-address limit, the request and answer deadlines and the
// drain on stop, with a recording stand-in for shutdown(2) and a clock of our own.
#include <gtest/gtest.h>

#include <algorithm>

#include "connection_watch.h"

namespace {

using rankd::ConnectionWatch;
using std::chrono::seconds;

// The tests below show the constructor arguments at work: at most 2 connections per address, a 10
// s request deadline, a 5 s answer deadline. Each fd handed to the callback is recorded in shut_.
class RankdConnectionWatch : public ::testing::Test {
 protected:
  bool isShut(int fd) const { return std::find(shut_.begin(), shut_.end(), fd) != shut_.end(); }
  std::vector<int> shut_;
  ConnectionWatch watch_{2, seconds(10), seconds(5), [this](int fd) { shut_.push_back(fd); }};
  // A default time point, so every moment in these tests is an exact offset from it and no real
  // time passes.
  const ConnectionWatch::Clock::time_point t0_{};
};

TEST_F(RankdConnectionWatch, PerAddressLimitSparesOtherAddressesAndTrustedProxies) {
  auto* a1 = watch_.opened(1, "10.0.0.1", false, t0_);
  watch_.opened(2, "10.0.0.1", false, t0_);
  auto* a3 = watch_.opened(3, "10.0.0.1", false, t0_);  // third from one address
  watch_.opened(4, "10.0.0.2", false, t0_);
  // Connections marked trusted are not counted per address, so five from one proxy shut nothing.
  for (int fd = 10; fd < 15; ++fd) watch_.opened(fd, "10.0.0.9", true, t0_);  // a proxy
  EXPECT_EQ(shut_, std::vector<int>{3});
  watch_.closed(a3);  // the refused one leaves no place taken
  watch_.closed(a1);
  // After the refused connection and one other are closed, that address holds a single connection,
  // so a new one fits.
  watch_.opened(5, "10.0.0.1", false, t0_);
  EXPECT_EQ(shut_, std::vector<int>{3});
  // Fds 2, 4, 5 and the five proxy ones: 8.
  EXPECT_EQ(watch_.open(), 8u);
}

TEST_F(RankdConnectionWatch, DeadlinesFollowTheRequestThroughItsAnswer) {
  auto* c = watch_.opened(1, "10.0.0.1", false, t0_);
  EXPECT_TRUE(watch_.expire(t0_ + seconds(9)).empty());
  watch_.requestRead(c);
  EXPECT_EQ(watch_.inHand(), 1u);
  watch_.handling(c);
  EXPECT_TRUE(watch_.expire(t0_ + seconds(60)).empty()) << "no deadline while the handler runs";
  watch_.answerQueued(c, t0_ + seconds(60));
  EXPECT_TRUE(watch_.expire(t0_ + seconds(64)).empty());
  // The answer restarts the request deadline at 64 s, so the drop comes at exactly 74 s and not at
  // 73 s. A deadline is reached at equality.
  watch_.answered(c, t0_ + seconds(64));
  EXPECT_EQ(watch_.inHand(), 0u);
  EXPECT_TRUE(watch_.expire(t0_ + seconds(73)).empty()) << "the next request's 10 s start at the answer";
  auto dropped = watch_.expire(t0_ + seconds(74));
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_STREQ(dropped[0].why, "request not in");
  EXPECT_TRUE(watch_.expire(t0_ + seconds(80)).empty()) << "each connection is dropped once";

  auto* slow = watch_.opened(2, "10.0.0.2", false, t0_);
  watch_.requestRead(slow);
  watch_.answerQueued(slow, t0_);
  // The answer was queued at t0, and 5 s later it is still not taken, which reaches the 5 s answer
  // deadline.
  dropped = watch_.expire(t0_ + seconds(5));
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_STREQ(dropped[0].why, "answer not taken");
  EXPECT_EQ(shut_, (std::vector<int>{1, 2}));
}

TEST_F(RankdConnectionWatch, StoppingShutsIdleConnectionsAndTheOthersOnceAnswered) {
  auto* idle = watch_.opened(1, "10.0.0.1", false, t0_);
  auto* busy = watch_.opened(2, "10.0.0.2", false, t0_);
  watch_.requestRead(busy);
  // Only connections with no request in hand are shut; the busy one is shut by answered() once its
  // answer is done.
  watch_.stopIdle();
  EXPECT_EQ(shut_, std::vector<int>{1});
  EXPECT_EQ(watch_.inHand(), 1u);
  watch_.answered(busy, t0_);
  EXPECT_EQ(shut_, (std::vector<int>{1, 2}));
  watch_.opened(3, "10.0.0.3", false, t0_);
  EXPECT_TRUE(isShut(3)) << "a connection that slips in while stopping";
  watch_.closed(idle);
}

}  // namespace
