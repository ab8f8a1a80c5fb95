/*
 * Tracks which button is nearest to the centre marker on every update and, while no drag is on,
 * moves the strip part of the way toward the x that centres it. OnStart has to run first, since it
 * measures the spacing the target is built from. The drag handlers only flip a flag, so the
 * nearest button is still followed during a drag.
 */
#include "game/driving/ScrollRect.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"
#include "game/driving/MissionUIManager.h"

namespace game {
namespace {

engine::RectTransform* RectOf(const engine::Ref<engine::Button>& button) {
    return button ? button->GetEntity().GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void ScrollRect::OnStart() {
    distance.assign(bttns.size(), 0.0f);
    assert(bttns.size() >= 2 && "the carousel measures its spacing from its first two buttons");
    engine::RectTransform* first = bttns.size() >= 2 ? RectOf(bttns[0]) : nullptr;
    engine::RectTransform* second = bttns.size() >= 2 ? RectOf(bttns[1]) : nullptr;
    // The cast drops any fraction of the spacing. With 0, every glide target is x = 0.
    minbuttonDistance =
        first && second ? std::int32_t(std::fabs(second->anchoredPosition.x - first->anchoredPosition.x)) : 0;
}

void ScrollRect::OnUpdate() {
    engine::RectTransform* marker = center.Get();
    if (!marker || bttns.empty()) return;
    // Follows a list that has changed size since OnStart, so the indexing below stays in range.
    distance.resize(bttns.size());
    const float centreX = marker->WorldPosition().x;
    for (std::size_t i = 0; i < bttns.size(); ++i) {
        engine::RectTransform* rect = RectOf(bttns[i]);
        // A button gone from the strip is never the nearest.
        distance[i] =
            rect ? std::fabs(centreX - rect->WorldPosition().x) : std::numeric_limits<float>::infinity();
    }
    // A copy of one of the entries, so the exact comparison below matches at least once.
    const float nearest = *std::min_element(distance.begin(), distance.end());
    for (std::size_t i = 0; i < distance.size(); ++i) {
        if (distance[i] != nearest) continue;
        // On a tie the later button wins, and the menu is refreshed once per tied button.
        minButtonNo = std::int32_t(i);
        if (MissionUIManager* menu = MissionUIManager::Insance.Get()) menu->UpdateMissionUI();
    }
    // Button 2 at a spacing of 300 gives -600: the strip moves left by two spacings.
    if (!dragging) LerpToBttn(-(minButtonNo * minbuttonDistance));
}

void ScrollRect::LerpToBttn(std::int32_t position) {
    engine::RectTransform* strip = panel.Get();
    if (!strip) return;
    // A frame of 0.02 s gives t = 0.2, so a gap of 100 shrinks to 80; the clamp keeps a longer
    // frame from overshooting.
    const float t = engine::Clamp01(engine::Time::DeltaTime() * kGlideRate);
    float& x = strip->anchoredPosition.x;
    x = x * (1.0f - t) + float(position) * t;  // lands exactly on the target when t is 1
}

void ScrollRect::StartDragging() {
    dragging = true;
}

void ScrollRect::EndDragging() {
    dragging = false;
}

}  // namespace game
