// Modal dialogs and toasts: an open dialog takes every pointer event, the dialog opened last is on
// top and is the one that takes them, toasts are drawn above every dialog and let the pointer through.

#include "engine/ui/Dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toast.h"
#include "tests/unit/engine/ui/UiTestScene.h"

namespace {

using engine::Entity;
using engine::RectLayout;

// The drive's screen in small: a top-bar button and a wheel on the screen, two dialogs in the same
// rectangle (the pause menu built first, a toll panel built after it, as the drive builds them), each
// with one button, and a toast over them, all in one canvas.
class DialogTest : public safar::testing::UiTestScene {
protected:
    DialogTest() {
        Entity& canvas = MakeCanvas();
        ClickLogged(canvas, "home", Box(20, 620, 180, 80));
        ClickLogged(canvas, "wheel", Box(500, 200, 200, 200));
        pause = &MakeDialog(canvas, "PauseMenu", "resume");
        toll = &MakeDialog(canvas, "TollPanel", "pay");
        toast = &engine::UiBuilder::MakePanel(canvas, "Toast", Box(400, 250, 400, 100));
        toast->AddComponent<engine::Toast>();
        toast->SetActive(false);
    }
    Entity& MakeDialog(Entity& canvas, const std::string& name, const std::string& button) {
        Entity& panel = engine::UiBuilder::MakePanel(canvas, name, Box(300, 150, 600, 400));
        panel.AddComponent<engine::Dialog>();
        ClickLogged(panel, button, Box(200, 100, 200, 100));  // the screen's 500..700 by 250..350
        panel.SetActive(false);
        return panel;
    }
    void ClickLogged(Entity& parent, const std::string& name, const RectLayout& layout) {
        engine::UiBuilder::MakeButton(parent, name, layout, name)
            .onClick.AddListener([this, name] { clicks.push_back(name); });
    }
    // The names of the elements with a picture, in draw order.
    std::vector<std::string> Drawn() {
        std::vector<engine::UiDrawItem> items;
        Ui().CollectDrawList(items);
        std::vector<std::string> names;
        for (const auto& item : items)
            if (item.image) names.push_back(item.entity->Name());
        return names;
    }

    Entity* pause = nullptr;
    Entity* toll = nullptr;
    Entity* toast = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(DialogTest, NothingOutsideAnOpenDialogReceivesThePointer) {
    pause->SetActive(true);
    for (engine::Vector2 at : {engine::Vector2{50, 650}, engine::Vector2{600, 200}, engine::Vector2{1200, 50}}) {
        Click(at);  // the top bar beside it, the wheel under it, the empty screen
        const Entity* hit = Ui().Raycast(at);
        EXPECT_TRUE(!hit || hit == pause) << at.x << "," << at.y << ": " << hit->Name();
    }
    Click({600, 300});
    EXPECT_EQ(clicks, std::vector<std::string>{"resume"});
    pause->SetActive(false);
    Click({50, 650});
    Click({600, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"resume", "home", "wheel"}));
}

TEST_F(DialogTest, TheDialogOpenedLastIsDrawnOnTopAndTakesThePointerTheOtherWaits) {
    struct Case {
        const char* name;
        std::vector<Entity*> opened;  // in this order
        const char* clicked;
        const char* drawnLast;
    };
    const Case cases[] = {
        {"PauseOverTheEarlierBuiltToll", {toll, pause}, "resume", "PauseMenu"},
        {"TollOverTheEarlierBuiltPause", {pause, toll}, "pay", "TollPanel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        for (Entity* dialog : c.opened) dialog->SetActive(true);
        EXPECT_EQ(Ui().TopDialog(), c.opened.back()->GetComponent<engine::Dialog>());
        Click({600, 300});
        EXPECT_EQ(clicks, std::vector<std::string>{c.clicked});
        const std::vector<std::string> drawn = Drawn();
        // The top dialog and its button are drawn after everything else.
        ASSERT_GE(drawn.size(), 2u);
        EXPECT_EQ(drawn[drawn.size() - 2], c.drawnLast);
        // Closing the top one hands the pointer to the one that waited under it.
        c.opened.back()->SetActive(false);
        clicks.clear();
        Click({600, 300});
        EXPECT_EQ(clicks, std::vector<std::string>{c.opened.front() == toll ? "pay" : "resume"});
        c.opened.front()->SetActive(false);
    }
}

TEST_F(DialogTest, AToastIsDrawnAboveEveryDialogAndLetsThePointerThrough) {
    pause->SetActive(true);
    toast->SetActive(true);  // shown before the toll panel opens
    toll->SetActive(true);
    EXPECT_EQ(Drawn().back(), "Toast");
    Click({600, 300});  // under the toast, on the toll panel's button
    EXPECT_EQ(clicks, std::vector<std::string>{"pay"});
    pause->SetActive(false);
    toll->SetActive(false);
    Click({600, 300});  // and on the wheel with no dialog open
    EXPECT_EQ(clicks, (std::vector<std::string>{"pay", "wheel"}));
}

}  // namespace

namespace {

// Dialogs as the builder makes them: opaque, each over its own dimmed copy of everything under it, so
// a second dialog dims the first as well; toasts opaque above them all.
TEST_F(DialogTest, EachBuiltDialogIsOpaqueOverItsBackdropAndAToastIsOpaqueAboveThemAll) {
    Entity& canvas = MakeCanvas("Built");
    Entity& first = engine::UiBuilder::MakeDialog(canvas, "Settings", Box(100, 100, 400, 300));
    Entity& second = engine::UiBuilder::MakeDialog(canvas, "BuyPanel", Box(300, 200, 400, 300));
    engine::Text& message = engine::UiBuilder::MakeToast(canvas, Box(400, 20, 400, 80));
    ClickLogged(second, "buy", Box(10, 10, 100, 60));
    first.SetActive(false);
    second.SetActive(false);
    first.SetActive(true);
    second.SetActive(true);
    message.GetEntity().Parent()->SetActive(true);

    EXPECT_EQ(first.GetComponent<engine::Image>()->color.a, 1.0f);
    EXPECT_EQ(message.GetEntity().Parent()->GetComponent<engine::Image>()->color.a, 1.0f);
    std::vector<std::string> drawn = Drawn();
    // Past the screen of the fixture: the rest in this order.
    const auto from = std::find(drawn.begin(), drawn.end(), "SettingsBackdrop");
    ASSERT_NE(from, drawn.end());
    EXPECT_EQ(std::vector<std::string>(from, drawn.end()),
              (std::vector<std::string>{"SettingsBackdrop", "Settings", "BuyPanelBackdrop", "BuyPanel", "buy",
                                        "Toast"}));
    // The backdrop is no obstacle to the dialog's own controls.
    Click({350, 250});
    EXPECT_EQ(clicks, std::vector<std::string>{"buy"});
}

}  // namespace
