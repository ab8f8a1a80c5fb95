#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTree.h"

namespace engine {

RectLayout RectLayout::Centered(Vector2 position, Vector2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}

RectLayout RectLayout::At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, anchor, position, size};
}

RectLayout RectLayout::Stretch(float left, float bottom, float right, float top) {
    RectLayout layout;
    layout.anchorMin = {0.0f, 0.0f};
    layout.anchorMax = {1.0f, 1.0f};
    // With a centred pivot the anchored position is the shift of the centre.
    layout.anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
    layout.sizeDelta = {-(left + right), -(bottom + top)};
    return layout;
}

void RectTransform::OnCreate() {
    UiLayoutVersion::Bump();
}

void RectTransform::OnDestroy() {
    UiLayoutVersion::Bump();
}

void RectTransform::SetLayout(const RectLayout& layout) {
    anchorMin = layout.anchorMin;
    anchorMax = layout.anchorMax;
    pivot = layout.pivot;
    anchoredPosition = layout.anchoredPosition;
    sizeDelta = layout.sizeDelta;
}

RectTransform* RectTransform::ParentRect() const {
    Entity* parent = GetEntity().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

namespace {

// The top entity of the UI tree that holds entity: climbs while the parent is part of the layout.
Entity& TreeRoot(Entity& entity) {
    Entity* root = &entity;
    while (Entity* parent = root->Parent()) {
        if (!parent->GetComponent<RectTransform>() && !parent->GetComponent<Canvas>()) break;
        root = parent;
    }
    return *root;
}

UiRect FullScreen() {
    return {0.0f, 0.0f, static_cast<float>(Device::ScreenWidth()),
            static_cast<float>(Device::ScreenHeight())};
}

}  // namespace

Canvas* RectTransform::RootCanvas() const {
    return TreeRoot(GetEntity()).GetComponent<Canvas>();
}

float RectTransform::CanvasScale() const {
    const Canvas* canvas = RootCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

UiRect RectTransform::ScreenRect() const {
    // The chain from this element up to (not including) the tree's root, laid out top-down.
    std::vector<const RectTransform*> chain;
    Entity* e = &GetEntity();
    for (;;) {
        Entity* parent = e->Parent();
        const bool parentInTree =
            parent && (parent->GetComponent<RectTransform>() || parent->GetComponent<Canvas>());
        if (!parentInTree) break;
        if (const auto* rect = e->GetComponent<RectTransform>()) chain.push_back(rect);
        e = parent;
    }
    if (const Canvas* canvas = e->GetComponent<Canvas>()) {
        UiRect rect = canvas->ScreenRect();
        const float scale = canvas->ScaleFactor();
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = (*it)->RectInParent(rect, scale);
        return rect;
    }
    // No canvas at the top: the root element itself is placed against the screen at scale 1.
    UiRect rect = FullScreen();
    if (const auto* rootRect = e->GetComponent<RectTransform>()) rect = rootRect->RectInParent(rect, 1.0f);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = (*it)->RectInParent(rect, 1.0f);
    return rect;
}

Vector2 RectTransform::Size() const {
    return ScreenRect().Size() / CanvasScale();
}

Vector3 RectTransform::WorldPosition() const {
    const UiRect rect = ScreenRect();
    const Vector2 p = rect.Min() + pivot * rect.Size();
    return {p.x, p.y, 0.0f};
}

}  // namespace engine
