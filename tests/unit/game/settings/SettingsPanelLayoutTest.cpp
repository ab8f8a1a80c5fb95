// The panel on the screens the game runs on: everything inside it, and no two controls or labels
// on top of each other (the tilt and button rows share a place, one of them shown at a time).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/DialogBackdrop.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiRect.h"
#include "game/settings/SettingsPanel.h"
#include "tests/support/GameTestContext.h"

namespace {

struct Screen {
    int width;
    int height;
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

// "tilt" or "buttons" for the two rows that share a place, else empty.
std::string Slot(const engine::Entity& entity) {
    for (const engine::Entity* e = &entity; e; e = e->Parent()) {
        if (e->Name() == "GyroSensitivity" || e->Name() == "GyroTitle") return "tilt";
        if (e->Name() == "ButtonSensitivity" || e->Name() == "UiTitle") return "buttons";
    }
    return "";
}

bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
    constexpr float kSlack = 0.5f;  // px
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

class SettingsPanelLayout : public ::testing::TestWithParam<Screen> {
protected:
    ~SettingsPanelLayout() override { engine::Device::Reset(); }
    safar::testing::GameTestContext ctx;
};

TEST_P(SettingsPanelLayout, EverythingFitsAndNothingOverlaps) {
    const Screen screen = GetParam();
    engine::Device::SetScreenSize(screen.width, screen.height);
    // As the canvas manager lays it out: for the screen's own resolution.
    engine::Entity& canvas = engine::UiBuilder::MakeCanvas(
        ctx.Scene(), "Canvas", {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    engine::Entity& panel = game::BuildSettingsPanel(canvas, {}).panel;
    panel.SetActive(true);
    const engine::UiRect panelRect = panel.GetComponent<engine::RectTransform>()->ScreenRect();

    std::vector<engine::Entity*> placed;  // controls and the texts beside them
    for (engine::RectTransform* rect : panel.GetComponentsInChildren<engine::RectTransform>(true)) {
        engine::Entity& e = rect->GetEntity();
        if (e.GetComponent<engine::DialogBackdrop>()) continue;  // the dimmed screen behind the panel
        EXPECT_TRUE(Inside(rect->ScreenRect(), panelRect)) << e.Name();
        const bool control = e.GetComponent<engine::Selectable>() != nullptr;
        const bool looseText = e.GetComponent<engine::Text>() && !e.Parent()->GetComponent<engine::Button>();
        if (control || looseText) placed.push_back(&e);
    }
    ASSERT_GT(placed.size(), 20u);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const std::string a = Slot(*placed[i]);
            const std::string b = Slot(*placed[j]);
            if (!a.empty() && !b.empty() && a != b) continue;
            const engine::UiRect overlap =
                engine::UiRect::Intersect(placed[i]->GetComponent<engine::RectTransform>()->ScreenRect(),
                                          placed[j]->GetComponent<engine::RectTransform>()->ScreenRect());
            EXPECT_TRUE(overlap.width * overlap.height < 1.0f)
                << placed[i]->Name() << " over " << placed[j]->Name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsPanelLayout,
                         ::testing::Values(Screen{1280, 720}, Screen{1920, 1080}, Screen{2400, 1080},
                                           Screen{1024, 768}));

}  // namespace
