// The service's screens as the player reads them: the leaderboard by its name, best first, the
// player marked; the achievements of the ladder by name and description with the player's progress
// (another player's rows not counted); ids never shown; an unreachable service says so.

#include <gtest/gtest.h>

#include "app/desktop/ServiceScreenText.h"

namespace {

using game::ServiceScreenText;
using gameservices::ServiceScreen;

// Each entry is an id, a shown name and a description. The ids are what the scores and progress
// rows in the tests refer to, so they must match those rows.
gameservices::ServiceCatalog Catalog() {
    gameservices::ServiceCatalog catalog;
    catalog.leaderboards = {{"lb_km", "Kilometres driven", ""}};
    catalog.achievements = {{"ach_5", "Normal Driver", "Drive more than 5 kilometres"},
                            {"ach_10", "Good Driver", "Drive more than 10 kilometres"}};
    return catalog;
}

TEST(ServiceScreenText, TheLeaderboardIsNamedAndRanksThePlayers) {
    gameservices::CloudContents contents;
    // The lower score comes first, so the rows below prove sorting: 1234 ranks above 7 and gains a
    // thousands comma. The 99 belongs to a board that the catalog lacks and must leave no row.
    contents.scores = {{"asha", "lb_km", 7, 0}, {"ravi", "lb_km", 1234, 0}, {"ravi", "other_board", 99, 0}};
    const ServiceScreenText text = ServiceScreenText::For(ServiceScreen::Leaderboards, contents, Catalog(), "asha");
    EXPECT_EQ(text.title, "Leaderboards");
    EXPECT_EQ(text.rows, (std::vector<std::string>{"Kilometres driven", "  1.  ravi   1,234", "  2.  asha (you)   7"}));

    // Empty contents mean the service answered but holds no scores, so the board keeps its
    // heading. This differs from std::nullopt, which stands for no answer.
    const ServiceScreenText empty = ServiceScreenText::For(ServiceScreen::Leaderboards, gameservices::CloudContents{},
                                                           Catalog(), "asha");
    EXPECT_EQ(empty.rows, (std::vector<std::string>{"Kilometres driven", "  No scores yet."}));
}

TEST(ServiceScreenText, TheAchievementsAreTheLadderWithThePlayersProgress) {
    gameservices::CloudContents contents;
    // The 40.4 is shown as a whole "40 %". Ravi's finished ach_10 has the same id as Asha's
    // unfinished one, so matching rows by id alone could show it as unlocked for her.
    contents.achievements = {{"asha", "ach_5", 100.0, true, 0}, {"asha", "ach_10", 40.4, false, 0},
                             {"ravi", "ach_10", 100.0, true, 0}};
    const ServiceScreenText text = ServiceScreenText::For(ServiceScreen::Achievements, contents, Catalog(), "asha");
    EXPECT_EQ(text.title, "Achievements");
    EXPECT_EQ(text.rows, (std::vector<std::string>{"\u2713 Normal Driver   unlocked", "      Drive more than 5 kilometres",
                                                   "   Good Driver   40 %", "      Drive more than 10 kilometres"}));
    // An id that slipped into a name or description row would be found here, whichever row it was
    // in.
    for (const std::string& row : text.rows) EXPECT_EQ(row.find("ach_"), std::string::npos) << row;
}

TEST(ServiceScreenText, AnUnreachableServiceSaysSo) {
    const ServiceScreenText text = ServiceScreenText::For(ServiceScreen::Achievements, std::nullopt, Catalog(), "asha");
    EXPECT_EQ(text.rows, (std::vector<std::string>{"The service cannot be reached."}));
}

}  // namespace
