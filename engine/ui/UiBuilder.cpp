/*
 * Assembles UI trees out of entities and components. MakeElement creates a child entity with its
 * RectTransform; the builders then add graphics and behaviour, and the larger ones call the
 * smaller ones for their child parts. Controls are linked to those parts here, such as a slider to
 * its fill and handle or a scroll view to its content, so that they can act on them later. Nothing
 * is kept in this class: callers get a reference into the scene they build in.
 */
#include "engine/ui/UiBuilder.h"

#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/DialogBackdrop.h"
#include "engine/ui/DragEvents.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toast.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// The scene comes from the parent, so a child always lands in its parent's scene.
Entity& MakeElement(Entity& parent, std::string name, const RectLayout& layout) {
    Entity& entity = parent.GetScene().CreateEntity(std::move(name), &parent);
    entity.AddComponent<RectTransform>(layout);
    return entity;
}

}  // namespace

Entity& UiBuilder::MakeCanvas(Scene& scene, std::string name, Vector2 referenceResolution,
                              float matchWidthOrHeight, int sortingOrder) {
    Entity& entity = scene.CreateEntity(std::move(name));
    // Children are not placed by this layout: RectTransform::ScreenRect starts from the canvas'
    // own rectangle when the tree's root has a Canvas.
    entity.AddComponent<RectTransform>(RectLayout::Stretch());
    auto& scaler = entity.AddComponent<CanvasScaler>();
    scaler.referenceResolution = referenceResolution;
    scaler.matchWidthOrHeight = matchWidthOrHeight;
    entity.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return entity;
}

Entity& UiBuilder::MakePanel(Entity& parent, std::string name, const RectLayout& layout, Color color) {
    Entity& entity = MakeElement(parent, std::move(name), layout);
    entity.AddComponent<Image>().color = color;
    return entity;
}

Entity& UiBuilder::MakeDialog(Entity& parent, std::string name, const RectLayout& layout, Color color) {
    // The name is copied, not moved, because the backdrop's name is built from it below.
    Entity& entity = MakePanel(parent, name, layout, color);
    entity.AddComponent<Dialog>();
    // Far past every edge of the screen wherever the dialog sits; the screen's edge clips it.
    constexpr float kReach = -100000.0f;
    // Negative insets grow the rectangle: sizeDelta becomes 200000 units on both axes, still
    // centred on the dialog. It is made before the caller can add content, which keeps it the
    // first child.
    MakeImage(entity, name + "Backdrop", RectLayout::Stretch(kReach, kReach, kReach, kReach), {}, kBackdropColor)
        .GetEntity()
        .AddComponent<DialogBackdrop>();
    return entity;
}

Text& UiBuilder::MakeToast(Entity& parent, const RectLayout& layout, int fontSize) {
    Entity& toast = MakePanel(parent, "Toast", layout, kToastColor);
    // A panel's background catches the pointer by itself; this component is what lets the pointer
    // through.
    toast.AddComponent<Toast>();
    Text& message = MakeText(toast, "ToastMessage", RectLayout::Stretch(20, 10, 20, 10), "", fontSize);
    // The toast entity is hidden, not the returned text, so showing it means activating the text's
    // parent.
    toast.SetActive(false);
    return message;
}

Entity& UiBuilder::MakeGroup(Entity& parent, std::string name, const RectLayout& layout) {
    return MakeElement(parent, std::move(name), layout);
}

Image& UiBuilder::MakeImage(Entity& parent, std::string name, const RectLayout& layout, Sprite sprite,
                            Color color) {
    Entity& entity = MakeElement(parent, std::move(name), layout);
    auto& image = entity.AddComponent<Image>(std::move(sprite));
    image.color = color;
    return image;
}

Text& UiBuilder::MakeText(Entity& parent, std::string name, const RectLayout& layout, std::string text,
                          int fontSize, TextAnchor alignment) {
    Entity& entity = MakeElement(parent, std::move(name), layout);
    auto& label = entity.AddComponent<Text>(std::move(text));
    label.fontSize = fontSize;
    label.alignment = alignment;
    return label;
}

Button& UiBuilder::MakeButton(Entity& parent, std::string name, const RectLayout& layout, std::string label) {
    Entity& entity = MakeElement(parent, std::move(name), layout);
    auto& background = entity.AddComponent<Image>();
    background.color = kControlColor;
    auto& button = entity.AddComponent<Button>();
    button.targetGraphic = &background;
    if (!label.empty()) {
        // LabelOf finds this child by the name "Label", so the two must change together. A Text
        // does not catch the pointer by default, so a press on the label reaches the background.
        Text& text = MakeText(entity, "Label", RectLayout::Stretch(), std::move(label));
        text.color = kColorBlack;
    }
    return button;
}

Slider& UiBuilder::MakeSlider(Entity& parent, std::string name, const RectLayout& layout, float minValue,
                              float maxValue, float value, bool wholeNumbers) {
    Entity& entity = MakeElement(parent, std::move(name), layout);
    auto& background = entity.AddComponent<Image>();
    background.color = kControlColor;
    auto& slider = entity.AddComponent<Slider>();
    slider.targetGraphic = &background;

    Image& fill = MakeImage(entity, "Fill", RectLayout::Stretch(), {}, kAccentColor);
    // Fill and handle let the pointer through, so a press anywhere on the bar lands on the
    // slider's own background.
    fill.raycastTarget = false;
    RectLayout handleLayout = RectLayout::Stretch();
    handleLayout.sizeDelta = {20.0f, 10.0f};  // 20 units wide, 5 above and below the bar
    Image& handle = MakeImage(entity, "Handle", handleLayout, {}, kColorWhite);
    handle.raycastTarget = false;

    // Range first, then the value, so the value is judged against the final range.
    slider.SetWholeNumbers(wholeNumbers);
    // A new slider spans 0 to 1, and this order keeps the minimum from passing the maximum on the
    // way. For 5 to 10 the maximum moves first (0 to 10, then 5 to 10); for -10 to -5 the minimum
    // does (-10 to 1, then -10 to -5). It assumes minValue is not above maxValue.
    if (minValue > slider.MaxValue()) {
        slider.SetMaxValue(maxValue);
        slider.SetMinValue(minValue);
    } else {
        slider.SetMinValue(minValue);
        slider.SetMaxValue(maxValue);
    }
    slider.SetFillRect(fill.GetComponent<RectTransform>());
    slider.SetHandleRect(handle.GetComponent<RectTransform>());
    // An out-of-range value ends at the nearer limit: 7 in a range of 0 to 5 gives 5.
    slider.SetValueWithoutNotify(value);
    return slider;
}

Toggle& UiBuilder::MakeToggle(Entity& parent, std::string name, const RectLayout& layout, std::string label,
                              bool isOn) {
    Entity& entity = MakeElement(parent, std::move(name), layout);
    auto& background = entity.AddComponent<Image>();
    background.color = kControlColor;
    auto& toggle = entity.AddComponent<Toggle>();
    toggle.targetGraphic = &background;
    Image& check =
        MakeImage(entity, "Checkmark", RectLayout::Stretch(6.0f, 6.0f, 6.0f, 6.0f), {}, kAccentColor);
    check.raycastTarget = false;
    // The toggle is still off at this point, so linking the check mark also hides it.
    toggle.SetGraphic(&check);
    if (!label.empty()) {
        // To the right of the box, as wide as four boxes.
        RectLayout labelLayout;
        labelLayout.anchorMin = {1.0f, 0.0f};
        labelLayout.anchorMax = {1.0f, 1.0f};
        labelLayout.pivot = {0.0f, 0.5f};
        labelLayout.anchoredPosition = {10.0f, 0.0f};
        // A box 40 units wide gets a label 160 wide, starting 10 to its right and as tall as the
        // box. sizeDelta.x is the box's width only when its left and right anchors coincide; a
        // stretched box would give a wrong width.
        labelLayout.sizeDelta = {layout.sizeDelta.x * 4.0f, 0.0f};
        MakeText(entity, "Label", labelLayout, std::move(label), kLabelFontSize, TextAnchor::MiddleLeft);
    }
    toggle.SetIsOnWithoutNotify(isOn);
    return toggle;
}

ScrollView& UiBuilder::MakeScrollView(Entity& parent, std::string name, const RectLayout& layout,
                                      Vector2 contentSize, bool horizontal, bool vertical) {
    Entity& entity = MakeElement(parent, std::move(name), layout);
    // Transparent, but it catches the pointer so that a drag on empty space moves the content too.
    entity.AddComponent<Image>().color = kColorClear;
    entity.AddComponent<RectMask>();
    auto& view = entity.AddComponent<ScrollView>();
    // Sits on the same element as the ScrollView so that game code, for example for snapping, can
    // watch the drag.
    entity.AddComponent<DragEvents>();
    Entity& content = MakeGroup(entity, "Content", RectLayout::Centered({0.0f, 0.0f}, contentSize));
    // Without this link a drag does nothing, since ScrollView::OnDrag returns early when it has no
    // content.
    view.content = content.GetComponent<RectTransform>();
    view.horizontal = horizontal;
    view.vertical = vertical;
    return view;
}

// Null when the control was made with an empty label, or is of a kind that gets none, such as a
// slider.
Text* UiBuilder::LabelOf(const Entity& control) {
    Transform* label = control.GetTransform().Find("Label");
    return label ? label->GetEntity().GetComponent<Text>() : nullptr;
}

}  // namespace engine
