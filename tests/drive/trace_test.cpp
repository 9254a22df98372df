/*
 * Makes 25 more events than the trace holds, then checks that the oldest went, that they were
 * counted, and that reading starts both afresh.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "support/game.h"

namespace test {
namespace {

TEST(Trace, KeepsTheNewestUnreadEventsAndCountsThoseThatWent) {
    Game game;
    // Empties the trace first, so that events from the game's start don't take up room.
    game.TakeTrace();
    const long long made = drive::Driver::kMostUnreadEvents + 25;
    for (long long event = 0; event < made; ++event) engine::Trace("event " + std::to_string(event));

    const std::vector<std::string> kept = game.TakeTrace();
    ASSERT_EQ(kept.size(), drive::Driver::kMostUnreadEvents);
    // Events 0 to 24 were pushed out.
    EXPECT_EQ(kept.front(), "event 25");
    EXPECT_EQ(kept.back(), "event " + std::to_string(made - 1));
    EXPECT_EQ(game.TakeDroppedCount(), 25);

    engine::Trace("one more");
    EXPECT_EQ(game.TakeTrace(), std::vector<std::string>{"one more"});
    EXPECT_EQ(game.TakeDroppedCount(), 0);
}

}  // namespace
}  // namespace test
