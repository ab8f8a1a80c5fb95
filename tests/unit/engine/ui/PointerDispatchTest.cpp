/*
 * Sends presses, moves and releases at fixed screen points into the UI system and checks which
 * buttons answered, and in what order. Buttons made by the base fixture push their names into one
 * log, so a single comparison shows both who was clicked and the sequence. One derived fixture
 * adds a scroll view and a second log for drag begin and end; another runs a hit test before the
 * test body changes the tree. Points count from the lower left corner, and boxes are offsets from
 * their parent's corner. Most steps call the UI system directly, while two tests go through the
 * engine's input and its frames.
 */
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragEvents.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/unit/engine/ui/UiTestScene.h"

namespace {

using engine::Button;
using engine::Entity;
using engine::RectLayout;

// Buttons that write their name into one log when clicked.
class PointerDispatch : public safar::testing::UiTestScene {
protected:
    // The logging listener is added first, so it runs before the listeners a test adds to the same
    // button later.
    Button& MakeButton(Entity& parent, const std::string& name, const RectLayout& layout) {
        Button& button = engine::UiBuilder::MakeButton(parent, name, layout, name);
        // The name is captured by value because the argument is often a temporary that is gone
        // when the click arrives.
        button.onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    // Filled in click order and not cleared between steps, so later expectations in a test include
    // the earlier clicks.
    std::vector<std::string> clicks;
};

// The box spans x 100 to 300 and y 100 to 180, so (150, 120) lies inside it.
TEST_F(PointerDispatch, PressAndReleaseOnAButtonClicksIt) {
    Entity& canvas = MakeCanvas();
    MakeButton(canvas, "play", Box(100, 100, 200, 80));
    Click({150, 120});
    EXPECT_EQ(clicks, std::vector<std::string>{"play"});
}

// A click needs press and release on the same button. "a" spans x 100 to 200 and "b" 300 to 400,
// so the first release at x 350 lands on "b" and the second lands outside both. The log is checked
// once at the end, so a click from either attempt fails the test.
TEST_F(PointerDispatch, PressOnOneButtonAndReleaseOnAnotherClicksNeither) {
    Entity& canvas = MakeCanvas();
    MakeButton(canvas, "a", Box(100, 100, 100, 80));
    MakeButton(canvas, "b", Box(300, 100, 100, 80));
    Ui().PointerDown({150, 120});
    Ui().PointerUp({350, 120});
    Ui().PointerDown({150, 120});
    Ui().PointerUp({50, 50});  // released over nothing
    EXPECT_TRUE(clicks.empty());
}

// Both boxes are the same, and "next" is the later sibling, so it lies on top. While it is not
// interactable it still takes the hit, and the press does not fall through to "under".
TEST_F(PointerDispatch, ANonInteractableButtonDoesNothingAndBlocksWhatLiesUnder) {
    Entity& canvas = MakeCanvas();
    MakeButton(canvas, "under", Box(100, 100, 200, 80));
    Button& next = MakeButton(canvas, "next", Box(100, 100, 200, 80));
    next.SetInteractable(false);
    Click({150, 120});
    EXPECT_TRUE(clicks.empty());
    // Clicking again after switching it back on shows that the flag alone stopped the first click,
    // not the layout.
    next.SetInteractable(true);
    Click({150, 120});
    EXPECT_EQ(clicks, std::vector<std::string>{"next"});
}

// The stretched panel covers the whole canvas and comes after "behind". Deactivating it must take
// away its own area as well as its button, or the first click would be swallowed.
TEST_F(PointerDispatch, AButtonOnAnInactivePanelDoesNothingAndLetsThePointerThrough) {
    Entity& canvas = MakeCanvas();
    MakeButton(canvas, "behind", Box(100, 100, 200, 80));
    Entity& panel = engine::UiBuilder::MakePanel(canvas, "RefuelMenu", RectLayout::Stretch());
    MakeButton(panel, "pay", Box(100, 100, 200, 80));
    panel.SetActive(false);
    Click({150, 120});
    EXPECT_EQ(clicks, std::vector<std::string>{"behind"});
    panel.SetActive(true);
    Click({150, 120});
    EXPECT_EQ(clicks, (std::vector<std::string>{"behind", "pay"}));
}

// The panel has no click handler, yet its picture covers the button and ends the search for a
// target there.
TEST_F(PointerDispatch, AnOpenPanelBlocksTheButtonsUnderIt) {
    Entity& canvas = MakeCanvas();
    MakeButton(canvas, "behind", Box(100, 100, 200, 80));
    engine::UiBuilder::MakePanel(canvas, "Settings", RectLayout::Stretch());
    Click({150, 120});
    EXPECT_TRUE(clicks.empty());
}

// Covers two ways to lose a click. First the press lands on "home" but its panel is inactive at
// the release, so the target must be checked again then. After that the entity is active and only
// its Button component is off.
TEST_F(PointerDispatch, ADisabledButtonComponentOrAPanelDeactivatedBetweenPressAndReleaseGivesNoClick) {
    Entity& canvas = MakeCanvas();
    // A group has no picture of its own, unlike a panel, so the hits here come from the button
    // alone.
    Entity& panel = engine::UiBuilder::MakeGroup(canvas, "Panel", RectLayout::Stretch());
    Button& button = MakeButton(panel, "home", Box(100, 100, 200, 80));
    Ui().PointerDown({150, 120});
    panel.SetActive(false);
    Ui().PointerUp({150, 120});
    panel.SetActive(true);
    button.SetEnabled(false);
    Click({150, 120});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerDispatch, LaterSiblingsAreHitBeforeEarlierOnes) {
    Entity& canvas = MakeCanvas();
    MakeButton(canvas, "first", Box(100, 100, 200, 80));
    MakeButton(canvas, "second", Box(200, 100, 200, 80));
    // "first" spans x 100 to 300 and "second" 200 to 400, which makes x 250 common to both and x
    // 150 part of "first" only.
    Click({250, 120});  // where both overlap
    Click({150, 120});  // only the first
    EXPECT_EQ(clicks, (std::vector<std::string>{"second", "first"}));
}

TEST_F(PointerDispatch, ChildrenAreHitBeforeTheirParentEvenWhenTheParentIsALaterSibling) {
    Entity& canvas = MakeCanvas();
    Button& parent = MakeButton(canvas, "parent", Box(100, 100, 400, 200));
    // Offset from the parent's corner, the child covers x 110 to 210 and y 110 to 160. So (120,
    // 120) is on the child, while (400, 250) is on the parent alone.
    MakeButton(parent.GetEntity(), "child", Box(10, 10, 100, 50));
    Click({120, 120});
    Click({400, 250});
    EXPECT_EQ(clicks, (std::vector<std::string>{"child", "parent"}));

    // A later sibling of the parent covers the parent's child too.
    MakeButton(canvas, "cover", Box(100, 100, 50, 50));
    // The cover spans 100 to 150 both ways. Order among the canvas's children counts before depth,
    // so a whole later branch lies over an earlier one, however deep the earlier one goes.
    Click({120, 120});
    EXPECT_EQ(clicks.back(), "cover");
}

// The canvas with the higher order wins: 5 against 0 gives "top", then -1 against 0 gives
// "bottom".
TEST_F(PointerDispatch, AHigherSortingOrderCanvasIsHitFirstWhateverTheCreationOrder) {
    Entity& top = MakeCanvas("Top", 5);
    Entity& bottom = MakeCanvas("Bottom", 0);
    MakeButton(top, "top", Box(100, 100, 200, 80));
    MakeButton(bottom, "bottom", Box(100, 100, 200, 80));
    Click({150, 120});
    top.GetComponent<engine::Canvas>()->sortingOrder = -1;
    Click({150, 120});
    // With Top inactive, Bottom is the only candidate, and its order of -5 does not keep it from
    // being hit.
    top.SetActive(false);
    bottom.GetComponent<engine::Canvas>()->sortingOrder = -5;
    Click({150, 120});
    EXPECT_EQ(clicks, (std::vector<std::string>{"top", "bottom", "bottom"}));
}

TEST_F(PointerDispatch, ALabelOrPictureThatCatchesThePointerPassesTheClickToItsButton) {
    Entity& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, "buy", Box(100, 100, 200, 80));
    engine::Text* label = engine::UiBuilder::LabelOf(button.GetEntity());
    ASSERT_NE(label, nullptr);
    // Texts let the pointer through unless told otherwise, so the label needs this before it can
    // stand between the pointer and its button.
    label->raycastTarget = true;
    engine::UiBuilder::MakeImage(button.GetEntity(), "Coin", Box(0, 0, 40, 40));
    // The coin covers x and y 100 to 140 on the button's corner, so (110, 110) is on it and (200,
    // 140) is not.
    Click({110, 110});  // on the coin picture
    Click({200, 140});  // on the label
    EXPECT_EQ(clicks, (std::vector<std::string>{"buy", "buy"}));
    // The hit test names the coin itself. The click reaches the button because it is passed up
    // from the hit element to its parent.
    EXPECT_EQ(Ui().Raycast({110, 110})->Name(), "Coin");
}

TEST_F(PointerDispatch, GraphicsThatDoNotCatchThePointerAreSkipped) {
    Entity& canvas = MakeCanvas();
    MakeButton(canvas, "under", Box(100, 100, 200, 80));
    // A text over the button (texts catch nothing by default) and a marker image told not to.
    engine::UiBuilder::MakeText(canvas, "Caption", Box(100, 100, 200, 80), "FREE");
    // Images catch the pointer by default, so without this the marker, a later sibling of the same
    // size, would take the press.
    engine::UiBuilder::MakeImage(canvas, "Marker", Box(100, 100, 200, 80)).raycastTarget = false;
    // A disabled image catches nothing either.
    engine::UiBuilder::MakeImage(canvas, "Hidden", Box(100, 100, 200, 80)).SetEnabled(false);
    Click({150, 120});
    EXPECT_EQ(clicks, std::vector<std::string>{"under"});
}

// The view spans x 100 to 300, and the button, starting 100 to its left, spans 0 to 600. The
// points at x 50 and x 350 are on the button but cut off by the mask; x 150 is inside both.
TEST_F(PointerDispatch, ARectMaskHidesTheOutsideOfItsChildrenFromThePointer) {
    Entity& canvas = MakeCanvas();
    Entity& view = engine::UiBuilder::MakeGroup(canvas, "View", Box(100, 100, 200, 100));
    view.AddComponent<engine::RectMask>();
    MakeButton(view, "wide", Box(-100, 0, 600, 100));  // pokes out on both sides
    Click({50, 150});
    Click({350, 150});
    EXPECT_TRUE(clicks.empty());
    Click({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"wide"});
    // Switching the mask off brings the hidden part back: the same point at x 50 now gives the
    // second click.
    view.GetComponent<engine::RectMask>()->SetEnabled(false);
    Click({50, 150});
    EXPECT_EQ(clicks.size(), 2u);
}

// A carousel strip: a scroll view with a button on its content.
class DragDispatch : public PointerDispatch {
protected:
    // Built in the constructor, so each drag test starts with the strip in place. The view's
    // centre is (400, 200), and the button around it spans x 300 to 500, so a press there has both
    // a button to click and a view to drag.
    DragDispatch() {
        Entity& canvas = MakeCanvas();
        view = &engine::UiBuilder::MakeScrollView(canvas, "Strip", Box(100, 100, 600, 200), {1800, 200});
        MakeButton(view->content->GetEntity(), "mission", RectLayout::Centered({0, 0}, {200, 150}));
        // The log listens on the same component that tells of the view's drags, so its entries
        // come from real begin and end events.
        auto* drag = view->GetComponent<engine::DragEvents>();
        drag->onBeginDrag.AddListener(
            [this](const engine::PointerEventData&) { dragLog.push_back("begin"); });
        drag->onEndDrag.AddListener([this](const engine::PointerEventData&) { dragLog.push_back("end"); });
    }
    engine::ScrollView* view = nullptr;
    std::vector<std::string> dragLog;
};

TEST_F(DragDispatch, AMoveWithinTheThresholdStillClicks) {
    Ui().PointerDown({400, 200});
    // 5 across and 3 up is about 5.8 pixels, which is still under the threshold; the 20 pixels of
    // the next test are over it.
    Ui().PointerMove({405, 203});
    Ui().PointerUp({405, 203});
    EXPECT_EQ(clicks, std::vector<std::string>{"mission"});
    EXPECT_TRUE(dragLog.empty());
    EXPECT_FLOAT_EQ(view->content->anchoredPosition.x, 0.0f);
}

TEST_F(DragDispatch, ADragBeginsPastTheThresholdMovesTheContentAndTakesTheClick) {
    Ui().PointerDown({400, 200});
    Ui().PointerMove({380, 200});
    // The drag begins on the move, not on the press, so a press that never travels stays a plain
    // click.
    EXPECT_EQ(dragLog, std::vector<std::string>{"begin"});
    EXPECT_TRUE(view->IsDragging());
    // The press landed on the button, but the drag belongs to the scroll view above it in the
    // tree. The two targets are found separately.
    EXPECT_EQ(Ui().DraggedEntity(), &view->GetEntity());
    Ui().PointerMove({330, 200});
    Ui().PointerMove({400, 200});  // back over the button: still a drag
    Ui().PointerUp({400, 200});
    EXPECT_EQ(dragLog, (std::vector<std::string>{"begin", "end"}));
    // Press and release are at the same point on the same button, which would be a click had no
    // drag begun in between.
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(view->IsDragging());
    // Moved left 20 (the move that began the drag), 50, then right 70: back where it started.
    EXPECT_FLOAT_EQ(view->content->anchoredPosition.x, 0.0f);
}

TEST_F(DragDispatch, TheContentFollowsThePointerInCanvasUnits) {
    // Twice the pixels per unit: a 100-pixel drag moves the content 50 units.
    engine::Device::SetScreenSize(2560, 1440);
    // The centre of the strip is now at pixel (800, 400). The moves of 20 and 80 pixels to the
    // left add up to 100, and divided by the scale of 2 this gives -50 units.
    Ui().PointerDown({800, 400});
    Ui().PointerMove({780, 400});
    Ui().PointerMove({700, 400});
    Ui().PointerUp({700, 400});
    EXPECT_FLOAT_EQ(view->content->anchoredPosition.x, -50.0f);
}

// The end event must still reach listeners on an inactive element, or whatever they started at the
// beginning would never be finished.
TEST_F(DragDispatch, ADragEndsEvenWhenItsElementWasDeactivatedMeanwhile) {
    Ui().PointerDown({400, 200});
    Ui().PointerMove({300, 200});
    view->GetEntity().SetActive(false);
    Ui().PointerUp({300, 200});
    EXPECT_EQ(dragLog, (std::vector<std::string>{"begin", "end"}));
}

// The first cancel comes before any drag, so the release that follows finds no press and clicks
// nothing. The second interrupts a drag and must end it without waiting for a release. The log
// holds one pair only, so the first cancel reported no end.
TEST_F(DragDispatch, CancellingThePointerEndsTheDragWithoutAClick) {
    Ui().PointerDown({400, 200});
    Ui().CancelPointer();
    Ui().PointerUp({400, 200});
    EXPECT_TRUE(clicks.empty());
    Ui().PointerDown({400, 200});
    Ui().PointerMove({300, 200});
    Ui().CancelPointer();
    EXPECT_EQ(dragLog, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FALSE(Ui().IsPointerDown());
}

// What EventSystem does once a frame, with the frames advanced by hand (whoever wires the engine
// publishes the input at the start of each frame).
TEST_F(PointerDispatch, OneFrameOfEngineInputAtATimeGivesPressesAndClicks) {
    Entity& canvas = MakeCanvas();
    MakeButton(canvas, "horn", Box(100, 100, 200, 80));
    auto& input = engine::Input::Current();
    // The order matters: input queued since the last frame becomes visible in BeginFrame, and
    // ProcessInput then reads it. The other way round, each step would act on the frame before.
    auto frame = [&] {
        input.BeginFrame(1.0f / 60.0f);
        Ui().ProcessInput(input);
    };

    input.MovePointer({150, 120});
    input.PressPointerButton(0);
    frame();
    // The press alone gives no click, but it is remembered for the release two frames later.
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(Ui().IsPointerDown());
    frame();  // held: nothing new
    input.ReleasePointerButton(0);
    frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"horn"});
    // A press and release between two frames is a click too.
    input.PressPointerButton(0);
    // Both changes arrive in one frame, so the press must be handled before the release and
    // neither may hide the other.
    input.ReleasePointerButton(0);
    frame();
    EXPECT_EQ(clicks.size(), 2u);
    // A drag of the pointer off the button before the release: no click.
    input.PressPointerButton(0);
    frame();
    input.MovePointer({600, 600});
    frame();
    input.ReleasePointerButton(0);
    frame();
    // The release at (600, 600) is off the button, so the count stays at 2.
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(PointerDispatch, TheHoveredAndPressedStatesFollowThePointer) {
    Entity& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, "shop", Box(100, 100, 200, 80));
    // A move with no button held is enough to highlight what lies under the pointer.
    Ui().PointerMove({150, 120});
    EXPECT_EQ(button.CurrentState(), engine::Selectable::State::Highlighted);
    Ui().PointerDown({150, 120});
    EXPECT_EQ(button.CurrentState(), engine::Selectable::State::Pressed);
    Ui().PointerUp({150, 120});
    Ui().PointerMove({600, 600});
    EXPECT_EQ(button.CurrentState(), engine::Selectable::State::Normal);
    // Disabled replaces the pointer states as soon as the flag changes, with no further pointer
    // event.
    button.SetInteractable(false);
    EXPECT_EQ(button.CurrentState(), engine::Selectable::State::Disabled);
}

TEST_F(PointerDispatch, AClickHandlerMayDestroyItsButtonOrUnbindHandlers) {
    Entity& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, "once", Box(100, 100, 200, 80));
    // Captured by reference below, because the id is only known after the lambda that uses it has
    // been added.
    engine::ListenerId later = 0;
    button.onClick.AddListener([&] {
        // Runs while the click is being delivered. The listener removed here has not had its turn
        // and must be skipped, and the button is destroyed while its own event is still going
        // through the list.
        button.onClick.RemoveListener(later);
        ctx.Scene().Destroy(button.GetEntity());
    });
    later = button.onClick.AddListener([this] { clicks.push_back("removed before its turn"); });
    Click({150, 120});
    // One frame passes before the hit test, so that the destruction has taken effect.
    ctx.Frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"once"});
    EXPECT_EQ(Ui().Raycast({150, 120}), nullptr);
    Click({150, 120});  // nothing left to click, and nothing dangles
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PointerDispatch, RemoveAllListenersUnbindsEveryHandler) {
    Entity& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, "exit", Box(100, 100, 200, 80));
    button.onClick.AddListener([this] { clicks.push_back("second"); });
    // This takes away the logging listener from MakeButton as well as the one added above, so the
    // count is 0 and not 1.
    button.onClick.RemoveAllListeners();
    Click({150, 120});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(button.onClick.ListenerCount(), 0u);
}

// Drawing goes from back to front: Low before High although High was created first, and a button's
// picture before its label. The last item is therefore the first one hit.
TEST_F(PointerDispatch, TheDrawListIsInDrawOrderWithTheHitOrderReversed) {
    Entity& high = MakeCanvas("High", 1);
    Entity& low = MakeCanvas("Low", 0);
    Button& a = MakeButton(low, "a", Box(0, 0, 100, 100));
    engine::UiBuilder::MakeImage(high, "b", Box(0, 0, 100, 100));
    Entity& hidden = engine::UiBuilder::MakePanel(low, "hidden", RectLayout::Stretch());
    hidden.SetActive(false);
    (void)a;
    std::vector<engine::UiDrawItem> items;
    Ui().CollectDrawList(items);
    std::vector<std::string> order;
    for (const auto& item : items) order.push_back(item.entity->Name() + (item.text ? ":text" : ":image"));
    EXPECT_EQ(order, (std::vector<std::string>{"a:image", "Label:text", "b:image"}));
    // At scale 1 the rectangle in pixels equals the box given in canvas units.
    EXPECT_EQ(items[2].rect, (engine::UiRect{0, 0, 100, 100}));
}

}  // namespace

namespace {

using engine::Button;
using engine::Entity;
using engine::RectLayout;

// The hit test keeps the shape of each canvas between calls; these change the shape after a hit test
// and check that the next one sees the change.
class ChangedTree : public PointerDispatch {
protected:
    // Left spans x 0 to 400 and Right 800 to 1200, both over the full height.
    ChangedTree() {
        canvas = &MakeCanvas();
        left = &engine::UiBuilder::MakeGroup(*canvas, "Left", Box(0, 0, 400, 720));
        right = &engine::UiBuilder::MakeGroup(*canvas, "Right", Box(800, 0, 400, 720));
        first = &MakeButton(*left, "first", Box(100, 100, 200, 80));
        second = &MakeButton(*left, "second", Box(100, 100, 200, 80));
        // This hit test makes the system store the tree's shape before the test body changes it.
        // Without it each test would start from nothing stored and could not show a stale result.
        EXPECT_EQ(Ui().Raycast({150, 120}), &second->GetEntity());
    }
    Entity* canvas = nullptr;
    Entity* left = nullptr;
    Entity* right = nullptr;
    Button* first = nullptr;
    Button* second = nullptr;
};

TEST_F(ChangedTree, AReparentedElementIsHitWhereItsNewParentPutsIt) {
    // With false the element keeps its layout relative to the parent. Its box at 100 is now
    // measured from x 800, so it spans 900 to 1100, and "first" is uncovered at the old place.
    second->GetEntity().SetParent(right, false);
    EXPECT_EQ(Ui().Raycast({150, 120}), &first->GetEntity());
    EXPECT_EQ(Ui().Raycast({950, 120}), &second->GetEntity());
}

// The element ends under the parent it started with, so comparing parents alone would miss the
// change. Its place among the siblings went from first to last.
TEST_F(ChangedTree, AnElementMovedAwayAndBackBecomesTheLastSiblingAndTheTopmost) {
    first->GetEntity().SetParent(right, false);
    first->GetEntity().SetParent(left, false);
    EXPECT_EQ(Ui().Raycast({150, 120}), &first->GetEntity());
}

TEST_F(ChangedTree, ANewElementAndANewPictureAreHitAtOnce) {
    Button& third = MakeButton(*left, "third", Box(100, 100, 200, 80));
    EXPECT_EQ(Ui().Raycast({150, 120}), &third.GetEntity());
    // A group that had no picture gets one.
    right->AddComponent<engine::Image>();
    EXPECT_EQ(Ui().Raycast({950, 500}), right);
}

TEST_F(ChangedTree, DestroyedElementsAndPicturesAreNoLongerHit) {
    // Only the picture goes; the entity and its Button stay. With nothing left to catch the
    // pointer, the hit falls to "first".
    ctx.Scene().Destroy(*second->GetComponent<engine::Image>());
    ctx.Frames(1);
    EXPECT_EQ(Ui().Raycast({150, 120}), &first->GetEntity());
    // Destroying the group takes both buttons with it, so neither the hit test nor the draw list
    // may still refer to them.
    ctx.Scene().Destroy(*left);
    ctx.Frames(1);
    EXPECT_EQ(Ui().Raycast({150, 120}), nullptr);
    std::vector<engine::UiDrawItem> items;
    Ui().CollectDrawList(items);
    EXPECT_TRUE(items.empty());
}

// The element is inactive when it joins the tree and gets its components, so its activation is the
// only change left to announce it.
TEST_F(ChangedTree, AnElementActivatedForTheFirstTimeIsHit) {
    Entity& later = ctx.Make("Later");
    later.SetActive(false);
    later.SetParent(right, false);
    later.AddComponent<engine::RectTransform>(RectLayout::Stretch());
    later.AddComponent<engine::Image>();
    EXPECT_EQ(Ui().Raycast({950, 500}), nullptr);
    later.SetActive(true);
    EXPECT_EQ(Ui().Raycast({950, 500}), &later);
}

}  // namespace

namespace {

// Two event systems in one scene (one kept from the scene before): each frame's input arrives once.
// Their updates are called by hand within one frame, after the input of that frame is published.
TEST_F(PointerDispatch, TwoEventSystemsFeedEachFrameOnce) {
    // Both systems read the same published frame. The second update must see that the frame has
    // been handled already, or the one press and release would log "horn" twice.
    Entity& canvas = MakeCanvas();
    MakeButton(canvas, "horn", Box(100, 100, 200, 80));
    auto& first = ctx.Make("EventSystem").AddComponent<engine::EventSystem>();
    auto& kept = ctx.Make("KeptEventSystem").AddComponent<engine::EventSystem>();
    auto& input = engine::Input::Current();
    input.MovePointer({150, 120});
    input.PressPointerButton(0);
    input.ReleasePointerButton(0);
    input.BeginFrame(1.0f / 60.0f);
    first.OnUpdate();
    kept.OnUpdate();
    EXPECT_EQ(clicks, std::vector<std::string>{"horn"});
}

}  // namespace
