#include "tests/scenario/layout/ScreenLayoutCheck.h"

#include "app/desktop/UiDrawer.h"
#include "engine/core/Entity.h"
#include "engine/ui/DialogBackdrop.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <sstream>
#include <utility>

namespace safar::testing {
namespace {

using engine::Entity;
using engine::UiRect;

constexpr float kSlack = 0.5f;         // px a rectangle may pass an edge by rounding
constexpr float kLeastOverlap = 1.0f;  // px², less is two elements touching

enum class Kind { Text, Picture, Control };  // Control: the control's own background

struct Placed {
    const Entity* entity = nullptr;
    Kind kind = Kind::Picture;
    UiRect box;                       // what shows, within the clip
    UiRect unclipped;                 // the same within its masks only, so it may pass the screen
    bool runsOver = false;            // a text whose lines run past its own rectangle
    const Entity* control = nullptr;  // the control it is or belongs to, or null
    int layer = 0;                    // 0 the screen, else 1 + the index of its dialog
    std::string text;                 // a text's visible text
};

bool IsControl(const Entity& entity) {
    for (const auto& owned : entity.Components()) {
        const auto* handler = dynamic_cast<const engine::PointerHandler*>(owned.get());
        if (handler && handler->IsActiveAndEnabled() &&
            (handler->HandlesClick() || handler->DragsWithoutThreshold()))
            return true;
    }
    return false;
}

// The entity itself or one of its parents.
bool IsUnder(const Entity* entity, const Entity* ancestor) {
    for (const Entity* e = entity; e; e = e->Parent()) {
        if (e == ancestor) return true;
    }
    return false;
}

// The rectangle within the masks of its parents; an element in none is unbounded.
UiRect Masked(const UiRect& rect, const Entity& entity) {
    UiRect masked = rect;
    for (const Entity* e = entity.Parent(); e; e = e->Parent()) {
        const auto* mask = e->GetComponent<engine::RectMask>();
        if (mask && mask->IsActiveAndEnabled())
            masked = UiRect::Intersect(masked, e->GetComponent<engine::RectTransform>()->ScreenRect());
    }
    return masked;
}

const Entity* OwningControl(const Entity& entity) {
    for (const Entity* e = &entity; e; e = e->Parent()) {
        if (IsControl(*e)) return e;
    }
    return nullptr;
}

float Area(const UiRect& r) {
    return r.width * r.height;
}

bool Overlap(const UiRect& a, const UiRect& b) {
    return Area(UiRect::Intersect(a, b)) >= kLeastOverlap;
}

bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

std::string Describe(const Placed& p) {
    std::ostringstream out;
    out << (p.kind == Kind::Text ? "text \"" + p.text + "\" " : "") << p.entity->Name();
    if (const Entity* parent = p.entity->Parent()) out << " (in " << parent->Name() << ")";
    out << " at [" << p.box.x << ", " << p.box.y << " " << p.box.width << "x" << p.box.height << "]";
    return out.str();
}

// What the UI draws this frame, in draw order, each element placed in its layer.
std::vector<Placed> PlaceAll(const engine::UiSystem& ui, const game::UiFonts& fonts,
                             const std::vector<const Entity*>& dialogs) {
    std::vector<engine::UiDrawItem> items;
    ui.CollectDrawList(items);
    std::vector<Placed> placed;
    for (const engine::UiDrawItem& item : items) {
        if (item.graphic->color.a <= 0.0f) continue;  // not drawn
        // The dimmed screen behind a dialog covers the screen on purpose.
        if (item.entity->GetComponent<engine::DialogBackdrop>()) continue;
        Placed p;
        p.entity = item.entity;
        const UiRect shown = item.text ? game::UiDrawer::TextBounds(fonts, item) : item.rect;
        p.box = UiRect::Intersect(shown, item.clip);
        p.unclipped = Masked(shown, *item.entity);
        p.runsOver = !Inside(shown, item.rect);
        if (Area(p.box) < kLeastOverlap) continue;
        p.control = OwningControl(*item.entity);
        p.kind = item.text ? Kind::Text : p.control == item.entity ? Kind::Control : Kind::Picture;
        if (item.text) p.text = item.text->VisibleText();
        for (std::size_t d = 0; d < dialogs.size(); ++d) {
            if (IsUnder(item.entity, dialogs[d])) p.layer = int(d) + 1;
        }
        placed.push_back(p);
    }
    return placed;
}

// The fault of two overlapping elements, below drawn before above, or empty where they may overlap.
std::string PairFault(const Placed& below, const Placed& above) {
    if (below.layer != above.layer) {
        // A dialog covers the screen behind it; nothing of the screen may cover the dialog.
        return below.layer > above.layer ? Describe(above) + " shows over the dialog's " + Describe(below)
                                         : "";
    }
    const std::string pair = Describe(below) + " and " + Describe(above);
    if (below.kind == Kind::Control && above.kind == Kind::Control) {
        const bool nested = IsUnder(below.control, above.control) || IsUnder(above.control, below.control);
        return nested ? "" : "controls overlap: " + pair;
    }
    if (below.kind == Kind::Text || above.kind == Kind::Text) {
        const Placed& text = below.kind == Kind::Text ? below : above;
        const Placed& other = below.kind == Kind::Text ? above : below;
        // A text may lie on a picture drawn before it, and on whatever it belongs to.
        const bool covers = other.kind == Kind::Text || other.kind == Kind::Control || &other == &above;
        return covers && !IsUnder(text.entity, other.entity) ? "text covered or crowded: " + pair : "";
    }
    const Placed& control = below.kind == Kind::Control ? below : above;
    const Placed& picture = below.kind == Kind::Control ? above : below;
    const bool apart = control.kind == Kind::Control && picture.control != control.entity &&
                       !IsUnder(control.entity, picture.entity);
    return apart ? "control overlaps a picture: " + pair : "";
}

}  // namespace

std::vector<std::string> ScreenLayoutCheck::Faults() const {
    const std::vector<Placed> placed = PlaceAll(ui, fonts, dialogs);
    std::vector<std::string> faults;
    for (const Placed& p : placed) {
        if (!Inside(p.unclipped, screen)) faults.push_back(Describe(p) + " runs off the screen");
        if (p.runsOver) faults.push_back(Describe(p) + " runs past its own rectangle");
        for (const UiRect& banner : banners) {
            if (p.kind != Kind::Picture && Overlap(p.box, banner))
                faults.push_back(Describe(p) + " lies under the ad banner");
        }
        if (p.layer > 0) {
            const Entity& dialog = *dialogs[std::size_t(p.layer - 1)];
            if (!Inside(p.box, dialog.GetComponent<engine::RectTransform>()->ScreenRect()))
                faults.push_back(Describe(p) + " runs out of its dialog " + dialog.Name());
        }
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            if (!Overlap(placed[i].box, placed[j].box)) continue;
            if (std::string fault = PairFault(placed[i], placed[j]); !fault.empty())
                faults.push_back(std::move(fault));
        }
    }
    return faults;
}

}  // namespace safar::testing
