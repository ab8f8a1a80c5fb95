// A drain of at most n runs the first n tasks posted, in order, and leaves the rest for later.

#include "engine/core/Dispatcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(Dispatcher, ADrainOfAtMostNRunsTheFirstNAndKeepsTheRest) {
    struct Case {
        std::size_t most, ran;
        std::vector<int> order;
    };
    for (const Case& c :
         {Case{0, 0, {}}, Case{2, 2, {0, 1}}, Case{5, 5, {0, 1, 2, 3, 4}}, Case{9, 5, {0, 1, 2, 3, 4}}}) {
        SCOPED_TRACE(c.most);
        Dispatcher dispatcher;
        std::vector<int> order;
        for (int i = 0; i < 5; ++i) dispatcher.Post([&order, i] { order.push_back(i); });
        EXPECT_EQ(dispatcher.Drain(c.most), c.ran);
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(dispatcher.Pending(), 5 - c.ran);
        dispatcher.Drain();
        EXPECT_EQ(order.size(), 5u);
        EXPECT_EQ(order.back(), 4);
    }
}

}  // namespace
}  // namespace engine
