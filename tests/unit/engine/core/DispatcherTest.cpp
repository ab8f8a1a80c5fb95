// A drain of at most n runs the first n tasks posted, in order, and leaves the rest for later.

#include "engine/core/Dispatcher.h"

#include <gtest/gtest.h>

#include <string>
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

// Posted from two threads as a0 b0 a1 b1 (a from source 1, b from source 2, f from the frame thread):
// a drain by sources takes, for each source named, its first task still waiting, in the order named,
// whatever order the threads posted in, and tells the sources it ran.
TEST(Dispatcher, ADrainBySourcesTakesEachSourcesTasksInTheirOrder) {
    struct Case {
        const char* name;
        std::vector<Dispatcher::Source> sources;
        std::vector<std::string> ran;
        std::size_t left;
    };
    const Case cases[] = {
        {"the other thread's first", {2, 1}, {"b0", "a0"}, 3},
        {"one source twice", {1, 1}, {"a0", "a1"}, 3},
        {"all, reordered", {2, 2, 0, 1, 1}, {"b0", "b1", "f0", "a0", "a1"}, 0},
        {"a source with none left is passed over", {2, 2, 2, 0}, {"b0", "b1", "f0"}, 2},
        {"nothing named", {}, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatcher dispatcher;
        std::vector<std::string> ran;
        auto post = [&](const char* name, Dispatcher::Source source) {
            dispatcher.Post([&ran, name] { ran.emplace_back(name); }, source);
        };
        post("a0", 1);
        post("b0", 2);
        post("f0", Dispatcher::kFrameThread);
        post("a1", 1);
        post("b1", 2);
        EXPECT_EQ(dispatcher.Pending(1), 2u);
        EXPECT_EQ(dispatcher.Drain(c.sources), c.ran.size());
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(dispatcher.Pending(), c.left);
        std::vector<Dispatcher::Source> expected;
        for (const std::string& name : c.ran) expected.push_back(name[0] == 'a' ? 1 : name[0] == 'b' ? 2 : 0);
        EXPECT_EQ(dispatcher.LastSources(), expected);
    }
}

}  // namespace
}  // namespace engine
