/*
 * Turns pointer positions into hover, press, click and drag calls on the components of the entity
 * hit, and merges the elements of all usable canvases into one draw list. Both jobs start from
 * TreesInDrawOrder: drawing walks it forwards, Raycast backwards. ProcessInput drives PointerDown,
 * PointerMove and PointerUp, which find the hit, let HandlerEntity pick the receiving entity and
 * call the components that Handlers lists. The targets picked at the press are kept in pressTarget
 * and dragTarget for the later calls, and lastPosition links one event to the next through its
 * delta.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

UiSystem::UiSystem(Scene& scene) : SceneSystem(scene) {}

// Defaulted here, not in the header, because destroying the unique_ptrs needs the complete
// CanvasTree type.
UiSystem::~UiSystem() = default;

// Adding a canvas twice keeps its first tree, so its elements are not listed twice.
void UiSystem::AddCanvas(Canvas& canvas) {
    for (const auto& tree : trees) {
        if (&tree->GetCanvas() == &canvas) return;
    }
    trees.push_back(std::make_unique<CanvasTree>(canvas));
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(trees,
                  [&canvas](const std::unique_ptr<CanvasTree>& t) { return &t->GetCanvas() == &canvas; });
}

// The pointers belong to trees and dangle once RemoveCanvas drops their canvas, so take a new list
// for each use.
std::vector<CanvasTree*> UiSystem::TreesInDrawOrder() const {
    std::vector<CanvasTree*> out;
    out.reserve(trees.size());
    for (const auto& tree : trees) {
        const Canvas& c = tree->GetCanvas();
        if (c.IsActiveAndEnabled() && !c.IsDestroying() && c.IsRootCanvas()) out.push_back(tree.get());
    }
    std::sort(out.begin(), out.end(), [](const CanvasTree* ta, const CanvasTree* tb) {
        const Canvas& a = ta->GetCanvas();
        const Canvas& b = tb->GetCanvas();
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // std::sort does not keep the order of equals, so Sequence settles equal sorting orders.
        return a.Sequence() < b.Sequence();
    });
    return out;
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> out;
    for (CanvasTree* tree : TreesInDrawOrder()) out.push_back(&tree->GetCanvas());
    return out;
}

std::uint64_t UiDrawItem::DialogLayer(const Dialog& dialog, bool backdrop) {
    // Gives each dialog two neighbouring layers: opened at 3, its backdrop gets 5 and its content
    // 6; the next, at 4, gets 7 and 8. OpenedAt must be at least 1 to stay above the screen's
    // layer 0.
    return 2 * dialog.OpenedAt() - (backdrop ? 1 : 0);
}

const Dialog* UiSystem::TopDialog() const {
    const Dialog* top = nullptr;
    for (CanvasTree* tree : TreesInDrawOrder()) {
        const Dialog* found = tree->TopDialog();
        if (found && (!top || found->OpenedAt() > top->OpenedAt())) top = found;
    }
    return top;
}

Entity* UiSystem::Raycast(Vector2 screenPosition) const {
    const std::vector<CanvasTree*> ordered = TreesInDrawOrder();
    const Dialog* top = TopDialog();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        if (Entity* hit = (*it)->Raycast(screenPosition, top)) return hit;
    }
    return nullptr;
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& out) const {
    out.clear();
    // Gathered canvas by canvas, then sorted by layer, so a dialog on a low canvas still rises
    // above the screen elements of a higher one.
    for (CanvasTree* tree : TreesInDrawOrder()) tree->AppendDrawItems(out);
    // Stable: inside a layer the canvases' and the hierarchy's order stays.
    std::stable_sort(out.begin(), out.end(),
                     [](const UiDrawItem& a, const UiDrawItem& b) { return a.layer < b.layer; });
}

// Callers pass includeInactive for the closing calls (exit, up, end of drag), so that a handler
// disabled after its opening call still gets the matching end. Handlers being destroyed are left
// out either way.
std::vector<PointerHandler*> UiSystem::Handlers(Entity& entity, Role role, bool includeInactive) {
    std::vector<PointerHandler*> out;
    for (const auto& owned : entity.Components()) {
        auto* handler = dynamic_cast<PointerHandler*>(owned.get());
        if (!handler || handler->IsDestroying()) continue;
        if (!includeInactive && !handler->IsActiveAndEnabled()) continue;
        const bool fits =
            role == Role::Hover ||
            (role == Role::Press && (handler->HandlesClick() || handler->DragsWithoutThreshold())) ||
            (role == Role::Drag && handler->HandlesDrag());
        if (fits) out.push_back(handler);
    }
    return out;
}

Entity* UiSystem::HandlerEntity(Entity* hit, Role role) {
    for (Entity* e = hit; e; e = e->Parent()) {
        if (!Handlers(*e, role).empty()) return e;
    }
    return nullptr;
}

// Moves lastPosition on, so call it once per pointer event: a second call for the same position
// would give a zero delta.
PointerEventData UiSystem::MakeEvent(Vector2 position) {
    PointerEventData event;
    event.position = position;
    event.delta = position - lastPosition;
    event.pressPosition = pressPosition;
    lastPosition = position;
    return event;
}

void UiSystem::UpdateHover(Entity* hit) {
    Entity* now = HandlerEntity(hit, Role::Hover);
    Entity* before = hoverTarget.Get();
    // Compares the handling entities, not the raw hits: moving between two children of one button
    // sends neither exit nor enter.
    if (now == before) return;
    if (before) {
        for (PointerHandler* h : Handlers(*before, Role::Hover, true)) h->OnPointerExit();
    }
    hoverTarget = now;
    if (now) {
        for (PointerHandler* h : Handlers(*now, Role::Hover)) h->OnPointerEnter();
    }
}

void UiSystem::PointerDown(Vector2 screenPosition) {
    // A press while one is held (a lost release) ends the old one first, without a click.
    if (pointerDown) CancelPointer();
    // Set before MakeEvent so that the press carries a zero delta and its own pressPosition.
    lastPosition = screenPosition;
    pressPosition = screenPosition;
    const PointerEventData event = MakeEvent(screenPosition);
    Entity* hit = Raycast(screenPosition);
    UpdateHover(hit);
    pointerDown = true;
    dragging = false;
    // Press and drag are looked up separately and may land on different entities, such as a button
    // inside a draggable parent.
    pressTarget = HandlerEntity(hit, Role::Press);
    dragTarget = HandlerEntity(hit, Role::Drag);
    if (Entity* press = pressTarget.Get()) {
        for (PointerHandler* h : Handlers(*press, Role::Press)) h->OnPointerDown(event);
    }
}

void UiSystem::BeginDrag(const PointerEventData& event) {
    Entity* drag = dragTarget.Get();
    if (!drag) return;
    dragging = true;
    // The drag takes the press from another control under it: no click will follow there.
    if (Entity* press = pressTarget.Get(); press && press != drag) {
        for (PointerHandler* h : Handlers(*press, Role::Press, true)) h->OnPointerUp(event);
        pressTarget.Reset();
    }
    for (PointerHandler* h : Handlers(*drag, Role::Drag)) h->OnBeginDrag(event);
}

void UiSystem::EndDrag(const PointerEventData& event) {
    if (!dragging) return;
    // Cleared before the handlers run, so a nested EndDrag returns at once.
    dragging = false;
    if (Entity* drag = dragTarget.Get()) {
        for (PointerHandler* h : Handlers(*drag, Role::Drag, true)) h->OnEndDrag(event);
    }
    dragTarget.Reset();
}

void UiSystem::PointerMove(Vector2 screenPosition) {
    // Made even when no button is held, to keep lastPosition current for the next delta.
    const PointerEventData event = MakeEvent(screenPosition);
    UpdateHover(Raycast(screenPosition));
    if (!pointerDown) return;
    Entity* drag = dragTarget.Get();
    if (!drag) return;
    if (!dragging) {
        const std::vector<PointerHandler*> handlers = Handlers(*drag, Role::Drag);
        if (handlers.empty()) return;  // deactivated since the press
        const bool immediate = std::any_of(handlers.begin(), handlers.end(), [](const PointerHandler* h) {
            return h->DragsWithoutThreshold();
        });
        const Vector2 moved = screenPosition - pressPosition;
        // Compares squared lengths, measured from the press so that small moves add up: (6, 7)
        // gives 85 and waits, (6, 8) gives 100 and starts the drag.
        if (!immediate && moved.x * moved.x + moved.y * moved.y < kDragThreshold * kDragThreshold) return;
        BeginDrag(event);
    }
    // Read again because an OnBeginDrag handler may have cancelled the pointer. The move that
    // starts a drag also delivers its first OnDrag.
    if (Entity* current = dragTarget.Get()) {
        for (PointerHandler* h : Handlers(*current, Role::Drag)) h->OnDrag(event);
    }
}

void UiSystem::PointerUp(Vector2 screenPosition) {
    if (!pointerDown) return;
    const PointerEventData event = MakeEvent(screenPosition);
    pointerDown = false;
    Entity* hit = Raycast(screenPosition);
    if (Entity* press = pressTarget.Get()) {
        for (PointerHandler* h : Handlers(*press, Role::Press, true)) h->OnPointerUp(event);
        // Looked up after OnPointerUp, so a control that its own handler has just disabled gets no
        // click. A release over another child of the same control still counts.
        if (HandlerEntity(hit, Role::Press) == press) {
            for (PointerHandler* h : Handlers(*press, Role::Press)) {
                if (h->HandlesClick()) h->OnPointerClick(event);
            }
        }
    }
    pressTarget.Reset();
    EndDrag(event);
    // EndDrag returns early when the press never became a drag, so the target is cleared here too.
    dragTarget.Reset();
    UpdateHover(hit);
}

void UiSystem::CancelPointer() {
    if (!pointerDown) return;
    // Reuses the last known position, which gives the closing calls a zero delta.
    const PointerEventData event = MakeEvent(lastPosition);
    pointerDown = false;
    if (Entity* press = pressTarget.Get()) {
        for (PointerHandler* h : Handlers(*press, Role::Press, true)) h->OnPointerUp(event);
    }
    pressTarget.Reset();
    EndDrag(event);
    dragTarget.Reset();
}

void UiSystem::ProcessInput(const Input& input) {
    const Vector2 position = input.PointerPosition();
    // PointerDown updates hover and lastPosition itself, so a press needs no move first. Otherwise
    // the move precedes the release, letting a drag reach its final position before it ends. A
    // press and release in one frame are both delivered, in that order.
    if (input.GetPointerButtonDown(0)) {
        PointerDown(position);
    } else if (position != lastPosition) {
        PointerMove(position);
    }
    if (input.GetPointerButtonUp(0)) PointerUp(position);
}

}  // namespace engine
