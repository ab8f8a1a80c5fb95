#include "engine/ui/CanvasTree.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/DialogBackdrop.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

bool Usable(const Component& c) {
    return c.IsCreated() && !c.IsDestroying();
}

}  // namespace

bool CanvasTree::NodeIsCurrent(const Node& node) const {
    const Transform& t = node.entity->GetTransform();
    if (t.Parent() != node.parentTransform) return false;
    const auto& children = t.Children();
    if (children.size() != node.childrenEnd - node.childrenBegin) return false;
    return std::equal(children.begin(), children.end(), childSnapshot.begin() + node.childrenBegin);
}

void CanvasTree::Build() {
    nodes.clear();
    graphics.clear();
    childSnapshot.clear();
    builtVersion = UiLayoutVersion::Current();
    AddSubtree(canvas->GetEntity(), -1);
    nodes.front().rect = nullptr;  // the canvas covers the screen whatever its own rectangle says
}

void CanvasTree::AddSubtree(Entity& entity, int parent) {
    Node node;
    node.entity = &entity;
    node.parent = parent;
    node.parentTransform = entity.GetTransform().Parent();
    if (parent >= 0) {
        node.dialog = nodes[std::size_t(parent)].dialog;
        node.toast = nodes[std::size_t(parent)].toast;
    }
    bool isCanvas = false;
    node.graphicsBegin = static_cast<std::uint32_t>(graphics.size());
    for (const auto& owned : entity.Components()) {
        const Component* c = owned.get();
        if (!Usable(*c)) continue;
        if (const auto* rect = dynamic_cast<const RectTransform*>(c)) {
            if (!node.rect) node.rect = rect;
        } else if (dynamic_cast<const Canvas*>(c)) {
            isCanvas = true;
        } else if (const auto* mask = dynamic_cast<const RectMask*>(c)) {
            if (!node.mask) node.mask = mask;
        } else if (const auto* dialog = dynamic_cast<const Dialog*>(c)) {
            node.dialog = dialog;
            node.ownsDialog = true;
        } else if (dynamic_cast<const Toast*>(c)) {
            node.toast = true;
        } else if (dynamic_cast<const DialogBackdrop*>(c)) {
            node.backdrop = true;
        } else if (const auto* graphic = dynamic_cast<const Graphic*>(c)) {
            graphics.push_back({graphic, dynamic_cast<const Image*>(c), dynamic_cast<const Text*>(c)});
        }
    }
    node.graphicsEnd = static_cast<std::uint32_t>(graphics.size());
    // An entity without a rectangle is not part of the layout (unless it is a canvas, which passes
    // its parent's rectangle on); its subtree is left out.
    if (parent >= 0 && !node.rect && !isCanvas) {
        graphics.resize(node.graphicsBegin);
        return;
    }
    const auto& children = entity.GetTransform().Children();
    node.childrenBegin = static_cast<std::uint32_t>(childSnapshot.size());
    childSnapshot.insert(childSnapshot.end(), children.begin(), children.end());
    node.childrenEnd = static_cast<std::uint32_t>(childSnapshot.size());
    const int index = static_cast<int>(nodes.size());
    nodes.push_back(node);
    // By index: the snapshot grows while the children add their own.
    for (std::uint32_t i = node.childrenBegin; i < node.childrenEnd; ++i) {
        AddSubtree(childSnapshot[i]->GetEntity(), index);
    }
    nodes[index].subtreeEnd = static_cast<std::uint32_t>(nodes.size());
}

template <class Visit>
void CanvasTree::Walk(Visit&& visit) {
    // The version first: after a bump the kept entity pointers may no longer be valid.
    if (builtVersion != UiLayoutVersion::Current() || nodes.empty()) Build();
    rects.resize(nodes.size());
    clips.resize(nodes.size());
    scale = canvas->ScaleFactor();
    const UiRect screen = canvas->ScreenRect();
    for (std::size_t i = 0; i < nodes.size();) {
        const Node& node = nodes[i];
        if (!node.entity->ActiveSelf()) {
            i = node.subtreeEnd;  // the whole subtree is inactive
            continue;
        }
        // The rest of the tree is checked as it is walked; a moved or added child restarts the walk
        // on a fresh structure (the caller drops what it gathered).
        if (!NodeIsCurrent(node)) {
            Build();
            rects.resize(nodes.size());
            clips.resize(nodes.size());
            visit.Restart();
            i = 0;
            continue;
        }
        // A node's clip is where its own rectangle may be seen and hit; its parent's mask narrows it.
        if (node.parent >= 0) {
            const Node& p = nodes[node.parent];
            const UiRect& parentRect = rects[node.parent];
            clips[i] = p.mask && p.mask->IsActiveAndEnabled()
                           ? UiRect::Intersect(clips[node.parent], parentRect)
                           : clips[node.parent];
            rects[i] = node.rect ? node.rect->RectInParent(parentRect, scale) : parentRect;
        } else {
            clips[i] = screen;
            rects[i] = screen;
        }
        visit(i);
        ++i;
    }
}

Entity* CanvasTree::Raycast(Vector2 point, const Dialog* within) {
    // Walked in tree order, the last node hit is the topmost: the nodes that may be hit all lie in
    // one layer (the screen, or the one dialog), where tree order is draw order.
    struct {
        CanvasTree& tree;
        Vector2 point;
        const Dialog* within;
        Entity* hit = nullptr;
        void Restart() { hit = nullptr; }
        void operator()(std::size_t i) {
            const Node& node = tree.nodes[i];
            if (node.toast || (within && node.dialog != within)) return;
            if (!tree.rects[i].Contains(point) || !tree.clips[i].Contains(point)) return;
            for (std::uint32_t g = node.graphicsBegin; g < node.graphicsEnd; ++g) {
                if (tree.graphics[g].graphic->CatchesPointer()) {
                    hit = node.entity;
                    return;
                }
            }
        }
    } visit{*this, point, within};
    Walk(visit);
    return visit.hit;
}

const Dialog* CanvasTree::TopDialog() {
    struct {
        CanvasTree& tree;
        const Dialog* top = nullptr;
        void Restart() { top = nullptr; }
        void operator()(std::size_t i) {
            const Node& node = tree.nodes[i];
            if (!node.ownsDialog || !node.dialog->IsOpen()) return;
            if (!top || node.dialog->OpenedAt() > top->OpenedAt()) top = node.dialog;
        }
    } visit{*this};
    Walk(visit);
    return visit.top;
}

void CanvasTree::AppendDrawItems(std::vector<UiDrawItem>& out) {
    struct {
        CanvasTree& tree;
        std::vector<UiDrawItem>& out;
        std::size_t start;
        void Restart() { out.resize(start); }
        void operator()(std::size_t i) {
            const Node& node = tree.nodes[i];
            for (std::uint32_t g = node.graphicsBegin; g < node.graphicsEnd; ++g) {
                const KeptGraphic& kept = tree.graphics[g];
                // A kind of graphic the drawing does not know is left out.
                if (!kept.graphic->IsActiveAndEnabled() || (!kept.image && !kept.text)) continue;
                UiDrawItem item;
                item.entity = node.entity;
                item.graphic = kept.graphic;
                item.image = kept.image;
                item.text = kept.text;
                item.rect = tree.rects[i];
                item.clip = tree.clips[i];
                item.scale = tree.scale;
                if (node.toast)
                    item.layer = UiDrawItem::kToastLayer;
                else if (node.dialog && node.dialog->IsOpen())
                    item.layer = UiDrawItem::DialogLayer(*node.dialog, node.backdrop);
                out.push_back(item);
            }
        }
    } visit{*this, out, out.size()};
    Walk(visit);
}

}  // namespace engine
