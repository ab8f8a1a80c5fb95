/*
 * Checks how AdPolicy::Parse turns a comma-separated text into a fill choice, a viewer behaviour,
 * a load delay and an ad length. Good texts run as parameters of one test that compares all four
 * fields, so each row also pins the defaults of the words it leaves out. Bad texts run in a loop
 * and must give no policy and a message.
 */
#include "packages/ads/AdPolicy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct GoodCase {
    const char* text;
    bool fill;
    ads::AdViewer viewer;
    int delayMs;
    float seconds;
};

void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class AdPolicyParseTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(AdPolicyParseTest, ReadsEveryWord) {
    const GoodCase& c = GetParam();
    std::string error;
    const auto policy = ads::AdPolicy::Parse(c.text, &error);
    ASSERT_TRUE(policy) << error;
    EXPECT_EQ(policy->fill, c.fill);
    EXPECT_EQ(policy->viewer, c.viewer);
    EXPECT_EQ(policy->loadDelayMs, c.delayMs);
    EXPECT_FLOAT_EQ(policy->adSeconds, c.seconds);
}

// The defaults are fill, watching to the end, 300 ms and 5 s. Empty words are skipped, as in
// "delay=7,,", and "fill" may stand twice because both say the same.
INSTANTIATE_TEST_SUITE_P(Texts, AdPolicyParseTest,
                         ::testing::Values(GoodCase{"", true, ads::AdViewer::WatchToEnd, 300, 5.0f},
                                           GoodCase{"nofill", false, ads::AdViewer::WatchToEnd, 300, 5.0f},
                                           GoodCase{"close-early,delay=200", true, ads::AdViewer::CloseEarly,
                                                    200, 5.0f},
                                           GoodCase{"fill,watch,length=2.5,delay=0,fill", true,
                                                    ads::AdViewer::WatchToEnd, 0, 2.5f},
                                           GoodCase{"delay=7,,", true, ads::AdViewer::WatchToEnd, 7, 5.0f}));

TEST(AdPolicyTest, RejectsBadWordsAndSaysWhich) {
    for (const char* text : {"fil", "delay=", "delay=-1", "delay=99999999", "delay=12ms", "length=abc",
                             "length=inf", "length=-2", "fill;nofill",
                             // Words that contradict each other: which one was meant is anyone's guess.
                             "fill,nofill", "nofill,watch,fill", "watch,close-early", "delay=1,delay=2",
                             "length=1,length=1.5"}) {
        // A new string for each text, so a message from the one before cannot hide a missing one.
        std::string error;
        EXPECT_FALSE(ads::AdPolicy::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
