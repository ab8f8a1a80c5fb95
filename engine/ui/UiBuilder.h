#pragma once
// Short ways for scene builders to make UI in code: a canvas, then panels, texts, images and controls
// inside it, each one line. Every element gets a RectTransform with the given layout; colours and
// sizes are plain defaults that the builder changes on the returned component.
//
//   Entity& canvas = UiBuilder::MakeCanvas(scene, "HUD", {1920, 1080});
//   Entity& win = UiBuilder::MakePanel(canvas, "WinPanel", RectLayout::Stretch());
//   Button& next = UiBuilder::MakeButton(win, "Next", RectLayout::Centered({0, -200}, {300, 90}), "NEXT");
//   next.onClick.AddListener([&] { control.Next(); });
//   win.SetActive(false);

#include <string>

#include "engine/math/Colors.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

class Button;
class Image;
class Scene;
class ScrollView;
class Slider;
class Toggle;

class UiBuilder {
public:
    static constexpr Color kPanelColor{0.0f, 0.0f, 0.0f, 0.6f};
    // A dialog is opaque, and the screen behind it dimmed: nothing behind reads through it.
    static constexpr Color kDialogColor{0.09f, 0.1f, 0.12f, 1.0f};
    static constexpr Color kBackdropColor{0.0f, 0.0f, 0.0f, 0.55f};
    static constexpr Color kToastColor{0.05f, 0.05f, 0.06f, 1.0f};
    static constexpr Color kControlColor{0.9f, 0.9f, 0.9f, 1.0f};
    static constexpr Color kAccentColor{0.1f, 0.6f, 1.0f, 1.0f};
    static constexpr int kLabelFontSize = 28;

    // A root entity with a Canvas, a CanvasScaler for that reference resolution and a RectTransform.
    static Entity& MakeCanvas(Scene& scene, std::string name, Vector2 referenceResolution,
                              float matchWidthOrHeight = 0.5f, int sortingOrder = 0);
    // A rectangle with a background image; it catches the pointer, so a panel over others blocks them.
    static Entity& MakePanel(Entity& parent, std::string name, const RectLayout& layout,
                             Color color = kPanelColor);
    // A panel that is a modal dialog (Dialog.h): while it is open nothing else takes the pointer and
    // the screen behind it is dimmed by its first child, "<name>Backdrop" (DialogBackdrop.h).
    static Entity& MakeDialog(Entity& parent, std::string name, const RectLayout& layout,
                              Color color = kDialogColor);
    // A toast (Toast.h) named "Toast", drawn above every dialog and letting the pointer through, with
    // its message text "ToastMessage" filling it; hidden until the screen shows it. Returns the text.
    static Text& MakeToast(Entity& parent, const RectLayout& layout, int fontSize = 40);
    // A rectangle with no graphic: groups elements without catching the pointer.
    static Entity& MakeGroup(Entity& parent, std::string name, const RectLayout& layout);
    static Image& MakeImage(Entity& parent, std::string name, const RectLayout& layout, Sprite sprite = {},
                            Color color = kColorWhite);
    static Text& MakeText(Entity& parent, std::string name, const RectLayout& layout, std::string text,
                          int fontSize = kLabelFontSize, TextAnchor alignment = TextAnchor::MiddleCenter);
    // A button with a background image and, when label is not empty, a "Label" child text over it.
    static Button& MakeButton(Entity& parent, std::string name, const RectLayout& layout, std::string label);
    // A horizontal slider: the background catches the pointer, a "Fill" child shows the value and a
    // "Handle" child marks it.
    static Slider& MakeSlider(Entity& parent, std::string name, const RectLayout& layout, float minValue,
                              float maxValue, float value, bool wholeNumbers = false);
    // A toggle: a box with a "Checkmark" child shown while on and, when label is not empty, a
    // "Label" text to its right.
    static Toggle& MakeToggle(Entity& parent, std::string name, const RectLayout& layout, std::string label,
                              bool isOn);
    // A view that clips a draggable "Content" child of the given size (anchored at the view's centre).
    static ScrollView& MakeScrollView(Entity& parent, std::string name, const RectLayout& layout,
                                      Vector2 contentSize, bool horizontal = true, bool vertical = false);

    // The label text of a control made here, or null.
    static Text* LabelOf(const Entity& control);
};

}  // namespace engine
