// The layout rules on small screens built for the case: each fault the game's screens had is found
// and named, and what a screen does on purpose (a label on its button, a dialog over the screen, a
// control on its panel) is no fault.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "tests/scenario/layout/ScreenLayoutCheck.h"
#include "tests/support/SceneTestContext.h"
#include "tests/unit/app/desktop/ImGuiTestFrame.h"

namespace {

using engine::Entity;
using engine::RectLayout;
using engine::UiBuilder;

// Filled by a case's build function and handed to the check as it stands. A dialog's place in the
// list fixes its layer: the first is layer 1, and whatever is in no dialog stays in layer 0.
struct Built {
    std::vector<const Entity*> dialogs;
    std::vector<engine::UiRect> banners;
};

struct RuleCase {
    const char* name;
    std::function<void(Entity& canvas, Built& built)> build;
    std::string fault;  // a part of the one fault expected, or empty for none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RuleCase.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

RectLayout At(float x, float y, float width, float height) {
    return RectLayout::At({0.0f, 0.0f}, {x, y}, {width, height});
}

// Creation order matters in these cases: siblings made later are drawn later, and the check reads
// a pair as below, then above.
const RuleCase kCases[] = {
    {"ALabelOnItsButton",
     [](Entity& canvas, Built&) {
         UiBuilder::MakeButton(canvas, "Career", At(100, 100, 300, 100), "CAREER");
     },
     ""},
    {"TwoButtonsOverlap",
     [](Entity& canvas, Built&) {
         UiBuilder::MakeButton(canvas, "Gift", At(100, 100, 300, 100), "");
         // Gift spans x 100 to 400 and y 100 to 200, so the two share 50x50 px. Gift is drawn
         // first and is therefore named first.
         UiBuilder::MakeButton(canvas, "Youtube", At(350, 150, 200, 80), "");
     },
     "controls overlap: Gift"},
    {"AButtonOverATitle",
     [](Entity& canvas, Built&) {
         UiBuilder::MakeText(canvas, "Title", At(100, 100, 600, 120), "SAFAR", 96);
         UiBuilder::MakeButton(canvas, "Career", At(100, 150, 600, 100), "");
     },
     "text \"SAFAR\" Title"},
    // A lock drawn over its tile's name: part of the same control, but it hides the name.
    {"ALockOverTheTilesName",
     [](Entity& canvas, Built&) {
         engine::Button& tile = UiBuilder::MakeButton(canvas, "Tile", At(100, 100, 300, 300), "MISSION 2");
         // The lock is a child of the tile but not a parent of the label, so belonging to the same
         // control does not excuse it. It must be made after the label, since a picture drawn
         // before a text may lie under it.
         UiBuilder::MakeImage(tile.GetEntity(), "Lock", RectLayout::Stretch());
     },
     "covered or crowded: text \"MISSION 2\""},
    {"AButtonOverAMapCorner",
     [](Entity& canvas, Built&) {
         UiBuilder::MakePanel(canvas, "Corner", At(500, 300, 300, 300));
         // They share x 600 to 760 and y 300 to 370. The button is the corner's sibling; as its
         // child it would be allowed, as in the next case.
         UiBuilder::MakeButton(canvas, "Nitro", At(600, 250, 160, 120), "");
     },
     "control overlaps a picture"},
    {"AButtonOnItsPanel",
     [](Entity& canvas, Built&) {
         Entity& panel = UiBuilder::MakePanel(canvas, "Panel", At(100, 100, 600, 400));
         UiBuilder::MakeButton(panel, "Close", RectLayout::Centered({0, 0}, {200, 80}), "CLOSE");
     },
     ""},
    {"ADialogOverTheScreen",
     [](Entity& canvas, Built& built) {
         UiBuilder::MakeButton(canvas, "Pause", At(20, 20, 200, 80), "PAUSE");
         Entity& dialog = UiBuilder::MakePanel(canvas, "PauseMenu", At(0, 0, 800, 600));
         // Resume and Pause overlap on screen, but layer 1 drawn over layer 0 is no fault.
         UiBuilder::MakeButton(dialog, "Resume", At(10, 10, 200, 80), "RESUME");
         built.dialogs.push_back(&dialog);
     },
     ""},
    {"TheScreenOverAnOpenDialog",
     [](Entity& canvas, Built& built) {
         Entity& dialog = UiBuilder::MakePanel(canvas, "PauseMenu", At(100, 100, 600, 400));
         built.dialogs.push_back(&dialog);
         // Left out of built.dialogs, so it stays in layer 0 while being drawn after the dialog.
         UiBuilder::MakePanel(canvas, "Corner", At(500, 300, 300, 300));
     },
     "shows over the dialog"},
    {"AButtonOutOfItsDialog",
     [](Entity& canvas, Built& built) {
         Entity& dialog = UiBuilder::MakePanel(canvas, "WinPanel", At(100, 100, 400, 300));
         // The dialog's centre is x 300, so the button spans 450 to 650: past the dialog's edge at
         // 500, yet within the 800 px screen, which keeps the off-screen fault from coming first.
         UiBuilder::MakeButton(dialog, "Next", RectLayout::Centered({250, 0}, {200, 80}), "");
         built.dialogs.push_back(&dialog);
     },
     "runs out of its dialog WinPanel"},
    {"AButtonUnderTheBanner",
     [](Entity& canvas, Built& built) {
         UiBuilder::MakeButton(canvas, "Exit", At(500, 30, 200, 80), "");
         // The strip ends at y 50 and the button starts at 30, so 20 px of it are covered.
         built.banners.push_back({0, 0, 800, 50});
     },
     "Exit (in Canvas) at [500, 30 200x80] lies under the ad banner"},
    {"AButtonOffTheScreen",
     [](Entity& canvas, Built&) { UiBuilder::MakeButton(canvas, "Next", At(700, 100, 200, 80), ""); },
     "runs off the screen"},
    {"ALabelWiderThanItsButton",
     [](Entity& canvas, Built&) {
         UiBuilder::MakeButton(canvas, "Buttons", At(100, 100, 60, 60), "BUTTONS");
     },
     "runs past its own rectangle"},
};

class ScreenLayoutRules : public ::testing::TestWithParam<RuleCase> {
protected:
    // The screen size is global device state and would otherwise carry over into the next test.
    ~ScreenLayoutRules() override { engine::Device::Reset(); }
    safar::testing::SceneTestContext ctx;
    desktop_testing::ImGuiTestFrame frame;
};

TEST_P(ScreenLayoutRules, FindTheFaultAndNameIt) {
    const RuleCase& c = GetParam();
    // Screen and canvas have the same size, so the cases' coordinates are screen pixels.
    engine::Device::SetScreenSize(800, 600);
    Entity& canvas = UiBuilder::MakeCanvas(ctx.Scene(), "Canvas", {800, 600});
    Built built;
    c.build(canvas, built);
    const safar::testing::ScreenLayoutCheck check{
        ctx.Scene().System<engine::UiSystem>(), frame.fonts, {0, 0, 800, 600}, built.banners, built.dialogs};
    const std::vector<std::string> faults = check.Faults();
    if (c.fault.empty()) {
        // The message is evaluated only on failure, when the list has a first element.
        EXPECT_TRUE(faults.empty()) << faults.front();
        return;
    }
    ASSERT_FALSE(faults.empty());
    // Only the first fault is compared. Faults of single elements come before those of pairs, so a
    // pair case must not also break a single-element rule.
    EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenLayoutRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
