/*
 * Pins down how a toggle and its group report changes: which calls run the value handler, which
 * stay silent, and which toggle of a group ends up on. Toggles made by the fixture append their
 * name and a plus or minus to one shared list, so a test reads both the number and the order of
 * notifications from it. Clicks pass through the UI system as a press and a release at one point;
 * (120, 120) is the middle of the 40 by 40 box whose corner is at (100, 100).
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/unit/engine/ui/UiTestScene.h"

namespace {

using engine::Toggle;

class ToggleFixture : public safar::testing::UiTestScene {
protected:
    Toggle& MakeToggle(engine::Entity& canvas, const char* name, float x, bool isOn) {
        Toggle& toggle = engine::UiBuilder::MakeToggle(canvas, name, Box(x, 100, 40, 40), "", isOn);
        // Added after the toggle has its initial state, so creating one that is on records
        // nothing. The lambda keeps name as a pointer, which must outlive the toggle, as the
        // string literals passed here do.
        toggle.onValueChanged.AddListener(
            [this, name](bool on) { changes.push_back(std::string(name) + (on ? "+" : "-")); });
        return toggle;
    }
    // Two toggles of one group: "a" at x 100 (on) and "b" at x 200 (off).
    engine::ToggleGroup& MakeGroupOfTwo() {
        engine::Entity& canvas = MakeCanvas();
        auto& group = canvas.AddComponent<engine::ToggleGroup>();
        a = &MakeToggle(canvas, "a", 100, true);
        b = &MakeToggle(canvas, "b", 200, false);
        // Only one toggle is on when they join, so there is no conflict to resolve, and the group
        // tests count on changes still being empty afterwards.
        a->SetGroup(&group);
        b->SetGroup(&group);
        return group;
    }
    std::vector<std::string> changes;
    Toggle* a = nullptr;
    Toggle* b = nullptr;
};

TEST_F(ToggleFixture, SetWithoutNotifyChangesTheStateAndTheCheckMarkButRunsNoHandler) {
    Toggle& toggle = MakeToggle(MakeCanvas(), "mirror", 100, false);
    ASSERT_NE(toggle.GetGraphic(), nullptr);
    EXPECT_FALSE(toggle.GetGraphic()->IsEnabled());
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(toggle.GetGraphic()->IsEnabled());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleFixture, AClickFlipsItAndReportsTheNewState) {
    Toggle& toggle = MakeToggle(MakeCanvas(), "gear", 100, false);
    Click({120, 120});
    EXPECT_TRUE(toggle.IsOn());
    Click({120, 120});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"gear+", "gear-"}));
}

TEST_F(ToggleFixture, SettingTheSameStateRunsNoHandler) {
    Toggle& toggle = MakeToggle(MakeCanvas(), "shadow", 100, true);
    toggle.SetIsOn(true);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleFixture, AGroupKeepsOneToggleOnAndItsLitToggleCannotBeClickedOff) {
    engine::ToggleGroup& group = MakeGroupOfTwo();
    Click({220, 120});
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    // The others go off before the new one reports, so its handler sees the group settled.
    EXPECT_EQ(changes, (std::vector<std::string>{"a-", "b+"}));
    EXPECT_EQ(group.ActiveToggle(), b);

    // With allowSwitchOff at its default, a click on the lit toggle changes nothing; once it is
    // set, the same click leaves the group with no active toggle.
    Click({220, 120});
    EXPECT_TRUE(b->IsOn());
    group.allowSwitchOff = true;
    Click({220, 120});
    EXPECT_FALSE(b->IsOn());
    EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST_F(ToggleFixture, ASilentChoiceInAGroupTurnsTheOthersOffSilently) {
    MakeGroupOfTwo();
    b->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleFixture, ADestroyedToggleLeavesItsGroup) {
    engine::ToggleGroup& group = MakeGroupOfTwo();
    ctx.Scene().Destroy(a->GetEntity());
    // The member list is read after a frame, when the destruction has been carried out. The
    // fixture's a must not be used from here on.
    ctx.Frames(1);
    EXPECT_EQ(group.Toggles(), std::vector<Toggle*>{b});
    b->SetIsOn(true);  // nothing dangling to turn off
    EXPECT_TRUE(b->IsOn());
}

}  // namespace
