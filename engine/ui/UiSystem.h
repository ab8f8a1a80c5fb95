#pragma once
// The UI of a scene as a whole: the canvases, the order in which their elements are drawn, which
// element the pointer is over, and the delivery of pointer presses, clicks and drags.
//
// Draw order, in three layers: first the screen, then each open dialog (Dialog.h) in the order they
// were opened, each over its dimmed backdrop (DialogBackdrop.h), then the toasts (Toast.h). Inside a layer: canvases by sorting order (then creation
// order), and inside a canvas the hierarchy depth first: a parent before its children, earlier
// siblings before later ones. What is drawn last is on top. While a dialog is open the pointer goes
// only to the dialog opened last; otherwise to the topmost graphic of the screen that catches it
// (see Graphic.h): a higher canvas first, then children over their parent, later siblings over
// earlier. Toasts never catch it. Inactive elements, disabled graphics and graphics with
// raycastTarget off are passed over; so are the parts of elements outside an enclosing RectMask.
//
// The pointer is fed in screen pixels from the bottom-left corner, y up: by EventSystem from the
// engine's input each frame, or directly (PointerDown/Move/Up) by tests and bots. A click needs the
// press and the release on the same control. Handlers run inside those calls, on the frame thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class CanvasTree;
class Dialog;
class Entity;
class Graphic;
class Image;
class Input;
class PointerHandler;
class Text;

// One graphic to draw, in draw order.
struct UiDrawItem {
    const Entity* entity = nullptr;
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;  // exactly one of image and text is set
    const Text* text = nullptr;
    UiRect rect;         // screen pixels
    UiRect clip;         // screen pixels; draw only inside it
    float scale = 1.0f;  // screen pixels per canvas unit (font sizes are in canvas units)
    // 0 the screen, an open dialog's (its backdrop just under it), or kToastLayer; the list is drawn
    // in this order.
    std::uint64_t layer = 0;
    static constexpr std::uint64_t kToastLayer = ~std::uint64_t{0};
    static std::uint64_t DialogLayer(const Dialog& dialog, bool backdrop);
};

class UiSystem final : public SceneSystem {
public:
    // Pixels the pointer must move from the press before a drag begins (sliders begin at once).
    static constexpr float kDragThreshold = 10.0f;

    explicit UiSystem(Scene& scene);
    ~UiSystem() override;

    // The root canvases that are active, in draw order (bottom first).
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    // The element that gets the pointer at that point, or null: the topmost whose graphic catches
    // it, inside the top dialog while one is open.
    Entity* Raycast(Vector2 screenPosition) const;
    // The open dialog opened last, which takes the pointer; null when none is open.
    const Dialog* TopDialog() const;
    // Every enabled graphic of the active elements, in draw order (the list is cleared first).
    void CollectDrawList(std::vector<UiDrawItem>& out) const;

    void PointerDown(Vector2 screenPosition);
    void PointerMove(Vector2 screenPosition);
    void PointerUp(Vector2 screenPosition);
    // The press ends without a click (focus lost, touch cancelled); a drag that began gets its end.
    void CancelPointer();
    // Feeds one frame of the engine's input: the primary pointer button and the pointer position.
    void ProcessInput(const Input& input);

    bool IsPointerDown() const { return pointerDown; }
    Entity* PressedEntity() const { return pressTarget.Get(); }
    Entity* DraggedEntity() const { return dragging ? dragTarget.Get() : nullptr; }
    Entity* HoveredEntity() const { return hoverTarget.Get(); }

private:
    friend class Canvas;
    friend class EventSystem;
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    enum class Role { Press, Drag, Hover };
    // The hit entity or its nearest parent with an enabled handler for that role, or null.
    static Entity* HandlerEntity(Entity* hit, Role role);
    static std::vector<PointerHandler*> Handlers(Entity& entity, Role role, bool includeInactive = false);
    PointerEventData MakeEvent(Vector2 position);
    void UpdateHover(Entity* hit);
    void BeginDrag(const PointerEventData& event);
    void EndDrag(const PointerEventData& event);

    std::vector<CanvasTree*> TreesInDrawOrder() const;

    std::vector<std::unique_ptr<CanvasTree>> trees;  // one per active canvas
    bool pointerDown = false;
    bool dragging = false;
    Vector2 lastPosition{0.0f};
    Vector2 pressPosition{0.0f};
    Ref<Entity> pressTarget;
    Ref<Entity> dragTarget;
    Ref<Entity> hoverTarget;
    // The frame EventSystem last fed, so that each frame is fed once (none fed yet at first).
    std::uint64_t lastFedFrame = ~std::uint64_t{0};
};

}  // namespace engine
