/*
 * Checks that a slider's value, its range, its whole-number setting and its pictures stay in step,
 * and that listeners hear of real changes only. The fixture records each reported value. A table
 * runs one setter per case and compares the final value and the reports, while the remaining tests
 * cover silent setting, rounding, layout and pointer input sent through the UI system.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "engine/ui/Image.h"
#include "tests/unit/engine/ui/UiTestScene.h"

namespace {

using engine::Slider;

// A slider on an entity of its own, with every value it reported.
class SliderFixture : public safar::testing::UiTestScene {
protected:
    Slider& MakeSlider(float min, float max, float value, bool whole = false) {
        Slider& slider = engine::UiBuilder::MakeSlider(MakeCanvas(), "Slider", Box(100, 100, 400, 20), min,
                                                       max, value, whole);
        // Added after the slider has its range and starting value, so the setup leaves nothing in
        // the log.
        slider.onValueChanged.AddListener([this](float v) { reported.push_back(v); });
        return slider;
    }
    std::vector<float> reported;
};

// Selects which setter receives the argument of a case.
enum class Change { Value, Min, Max };

// The slider is built from min, max, start and whole, then a single change is applied. When
// notifies is true, one report carrying expectedValue must follow; when false, none.
struct ClampCase {
    const char* name;
    float min, max, start;
    bool whole;
    Change change;
    float argument;
    float expectedValue;
    bool notifies;
};

// Found by gtest through the namespace of ClampCase, so a failing case is shown by its name.
void PrintTo(const ClampCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from gtest's Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SliderClamps : public SliderFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClamps, KeepsTheValueInsideTheRange) {
    const ClampCase& c = GetParam();
    Slider& slider = MakeSlider(c.min, c.max, c.start, c.whole);
    switch (c.change) {
        case Change::Value:
            slider.SetValue(c.argument);
            break;
        case Change::Min:
            slider.SetMinValue(c.argument);
            break;
        case Change::Max:
            slider.SetMaxValue(c.argument);
            break;
    }
    EXPECT_FLOAT_EQ(slider.Value(), c.expectedValue);
    if (c.notifies) {
        // Comparing the whole list also rules out a second report, such as one for the unclamped
        // value.
        EXPECT_EQ(reported, std::vector<float>{c.expectedValue});
    } else {
        EXPECT_TRUE(reported.empty());
    }
}

// A report depends on the stored value after clamping and rounding, not on the argument: 12 on a
// slider already at its maximum of 10 stays 10 and is silent. NaN compares false with both bounds,
// so it needs handling of its own, while infinity is ordered and clamps like any large number.
INSTANTIATE_TEST_SUITE_P(
    Cases, SliderClamps,
    ::testing::Values(
        ClampCase{"ValueInside", 0, 10, 5, false, Change::Value, 7.5f, 7.5f, true},
        ClampCase{"ValueBelowMin", 0, 10, 5, false, Change::Value, -3, 0, true},
        ClampCase{"ValueAboveMax", 0, 10, 5, false, Change::Value, 12, 10, true},
        ClampCase{"ValueAboveMaxWhenAtMaxAlready", 0, 10, 10, false, Change::Value, 12, 10, false},
        ClampCase{"SameValueIsNoChange", 0, 10, 5, false, Change::Value, 5, 5, false},
        // The view-distance slider on the second map: minimum raised over the value drags it up.
        ClampCase{"MinRaisedAboveValue", 300, 1000, 300, true, Change::Min, 500, 500, true},
        ClampCase{"MinRaisedBelowValue", 300, 1000, 700, true, Change::Min, 500, 700, false},
        ClampCase{"MaxLoweredBelowValue", 0, 10, 8, false, Change::Max, 6, 6, true},
        ClampCase{"MaxLoweredAboveValue", 0, 10, 4, false, Change::Max, 6, 4, false},
        ClampCase{"WholeNumbersRoundUp", 0, 1000, 300, true, Change::Value, 452.7f, 453, true},
        ClampCase{"WholeNumbersRoundDown", 0, 1000, 300, true, Change::Value, 452.2f, 452, true},
        ClampCase{"WholeNumbersHalfToEven", 0, 10, 0, true, Change::Value, 2.5f, 2, true},
        ClampCase{"WholeNumbersClampThenRound", 0, 10, 0, true, Change::Value, 99.6f, 10, true},
        ClampCase{"NaNKeepsTheValue", 0, 10, 5, false, Change::Value, std::nanf(""), 5, false},
        ClampCase{"InfinityClampsToMax", 0, 10, 5, false, Change::Value,
                  std::numeric_limits<float>::infinity(), 10, true}));

// The range still holds without a notification: 9 on a slider from 1 to 5 is stored as 5.
TEST_F(SliderFixture, SetValueWithoutNotifyClampsButRunsNoHandler) {
    Slider& slider = MakeSlider(1, 5, 2);
    slider.SetValueWithoutNotify(9);
    EXPECT_FLOAT_EQ(slider.Value(), 5.0f);
    EXPECT_TRUE(reported.empty());
}

// Changing the setting counts as a change of value when rounding moves it, here from 2.6 to 3.
TEST_F(SliderFixture, TurningOnWholeNumbersRoundsTheCurrentValue) {
    Slider& slider = MakeSlider(0, 5, 2.6f);
    slider.SetWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    EXPECT_EQ(reported, std::vector<float>{3.0f});
}

TEST_F(SliderFixture, FillAndHandleFollowTheValue) {
    Slider& slider = MakeSlider(0, 4, 1);
    auto* fill =
        slider.GetEntity().GetTransform().Find("Fill")->GetEntity().GetComponent<engine::RectTransform>();
    auto* handle =
        slider.GetEntity().GetTransform().Find("Handle")->GetEntity().GetComponent<engine::RectTransform>();
    // The position is (value - min) / (max - min): 1 of 4 gives 0.25.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.25f);
    // The value stays 1, but its share of the range becomes 1 of 2, so the pictures must be laid
    // out again even when the value does not change.
    slider.SetMaxValue(2);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
    EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.5f);
}

TEST_F(SliderFixture, PressingAndDraggingSetTheValueFromThePointer) {
    // 400 pixels wide from x 100: x 400 is three quarters along.
    Slider& slider = MakeSlider(0, 8, 0, true);
    // The press alone sets the value, before any drag: (400 - 100) / 400 is 0.75, and 0.75 of 8 is
    // 6.
    Ui().PointerDown({400, 110});
    EXPECT_FLOAT_EQ(slider.Value(), 6.0f);
    Ui().PointerMove({160, 130});  // off the bar vertically still drags; 0.15 of 8 is 1.2
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    Ui().PointerMove({900, 110});  // beyond the end: the maximum
    EXPECT_FLOAT_EQ(slider.Value(), 8.0f);
    Ui().PointerUp({900, 110});
    // The release adds no fourth report, as the value is already 8.
    EXPECT_EQ(reported, (std::vector<float>{6.0f, 1.0f, 8.0f}));
}

TEST_F(SliderFixture, ANonInteractableSliderIgnoresThePointer) {
    // A progress bar.
    Slider& slider = MakeSlider(0, 1, 0.25f);
    slider.SetInteractable(false);
    // On an interactable slider this press would set 0.75, and the move after it would raise the
    // value further.
    Ui().PointerDown({400, 110});
    Ui().PointerMove({450, 110});
    Ui().PointerUp({450, 110});
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    EXPECT_TRUE(reported.empty());
}

}  // namespace
