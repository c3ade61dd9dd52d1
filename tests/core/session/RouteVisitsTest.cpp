#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

#include "RouteVisits.h"

using namespace litrion;

namespace {

// A route that wanders, comes back and is taken back in part, again and again, checked
// against a plain map: the table grows, and entries taken out from the middle of a run of
// neighbours must leave the others found.
TEST(RouteVisitsTest, ArrivalsAndTheirUndoAnswerAsAPlainMapWould)
{
    struct Case {
        int spread;  // amounts run from 0 to spread - 1: small ones revisit often
        int steps;
    };
    for (const Case& c : {Case{3, 2000}, Case{40, 20000}, Case{100000, 20000}}) {
        SCOPED_TRACE(c.spread);
        std::mt19937 random(7);
        std::uniform_int_distribution<int> amount(0, c.spread - 1);
        RouteVisits visits;
        std::map<Amounts, int> last;
        std::vector<std::pair<Amounts, int>> taken;  // each arrival and what it answered
        visits.restart({0, 0, 0});
        last[{0, 0, 0}] = 0;
        for (int step = 0; step < c.steps; ++step) {
            if (!taken.empty() && random() % 3 == 0) {
                const auto [amounts, earlier] = taken.back();
                taken.pop_back();
                visits.leave(amounts, earlier);
                if (earlier < 0)
                    last.erase(amounts);
                else
                    last[amounts] = earlier;
                continue;
            }
            const Amounts amounts{amount(random), amount(random), amount(random) % 2};
            const int index = static_cast<int>(taken.size()) + 1;
            const auto known = last.find(amounts);
            const int expected = known == last.end() ? -1 : known->second;
            ASSERT_EQ(visits.arrive(amounts, index), expected) << "step " << step;
            last[amounts] = index;
            taken.emplace_back(amounts, expected);
        }
        // Everything still on the route is found where the map has it.
        for (const auto& [amounts, index] : last) {
            EXPECT_EQ(visits.arrive(amounts, index), index);
        }
    }
}

TEST(RouteVisitsTest, RestartForgetsTheOldRoute)
{
    RouteVisits visits;
    visits.restart({8, 0, 0});
    for (int i = 1; i <= 1000; ++i)
        visits.arrive({i, 0, 0}, i);
    visits.restart({3, 5, 0});
    EXPECT_EQ(visits.arrive({500, 0, 0}, 1), -1);
    EXPECT_EQ(visits.arrive({3, 5, 0}, 2), 0);
}

} // namespace
