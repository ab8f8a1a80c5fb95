#pragma once
// The elements of one canvas flattened in draw order (depth first, parents before children, siblings
// in order), with the components that layout, drawing and hit tests read, so that those walks need
// no type lookups. Only the structure is kept: active flags, enabled flags, raycastTarget and the
// rectangles' fields are read live on every walk, so changing them needs no rebuild.
//
// The structure is rebuilt when it may be out of date: a UI component was created or destroyed
// anywhere (UiLayoutVersion), or an entity of the tree changed parent or children (checked on every
// use against a copy of each element's list of children). Components are kept only once created,
// and every created UI component reports its destruction, so the kept pointers never outlive their
// targets.

#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Dialog;
class Entity;
class Graphic;
class Image;
class Text;
class RectMask;
class RectTransform;
class Transform;
struct UiDrawItem;

// Bumped by every creation and destruction of a RectTransform, Canvas, RectMask or Graphic.
class UiLayoutVersion {
public:
    static std::uint64_t Current() { return version; }
    static void Bump() { ++version; }

private:
    static inline std::uint64_t version = 1;
};

class CanvasTree {
public:
    explicit CanvasTree(Canvas& canvas) : canvas(&canvas) {}

    Canvas& GetCanvas() const { return *canvas; }
    // The topmost element whose graphic catches the pointer at that point, or null. With a dialog,
    // only the elements of that dialog are hit (an open dialog takes the pointer); toasts never are.
    Entity* Raycast(Vector2 screenPosition, const Dialog* within = nullptr);
    // The open dialog of this tree opened last, or null.
    const Dialog* TopDialog();
    void AppendDrawItems(std::vector<UiDrawItem>& out);
    std::size_t ElementCount() const { return nodes.size(); }

private:
    struct Node {
        Entity* entity = nullptr;
        const RectTransform* rect =
            nullptr;  // null: takes its parent's rectangle (the root, nested canvases)
        const RectMask* mask = nullptr;
        const Dialog* dialog = nullptr;  // the nearest dialog at or above it in this tree
        bool ownsDialog = false;         // the dialog is on this element
        bool toast = false;              // it is a toast or lies in one
        bool backdrop = false;           // it is the dimmed screen behind its dialog
        int parent = -1;
        std::uint32_t subtreeEnd = 0;  // index past the last node of its subtree
        std::uint32_t graphicsBegin = 0, graphicsEnd = 0;
        std::uint32_t childrenBegin = 0, childrenEnd = 0;  // into childSnapshot
        const Transform* parentTransform = nullptr;
    };

    bool NodeIsCurrent(const Node& node) const;
    void Build();
    void AddSubtree(Entity& entity, int parent);
    // Lays out the active nodes in draw order into rects and clips and calls visit(i) for each;
    // visit.Restart() when the structure had to be rebuilt half-way.
    template <class Visit>
    void Walk(Visit&& visit);

    Canvas* canvas;
    std::uint64_t builtVersion = 0;
    std::vector<Node> nodes;
    struct KeptGraphic {
        const Graphic* graphic = nullptr;
        const Image* image = nullptr;
        const Text* text = nullptr;
    };

    std::vector<KeptGraphic> graphics;
    std::vector<const Transform*> childSnapshot;
    // Scratch of the last walk, one entry per node (valid for the nodes it visited).
    std::vector<UiRect> rects;
    std::vector<UiRect> clips;
    float scale = 1.0f;
};

}  // namespace engine
