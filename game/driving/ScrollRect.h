#pragma once
// The mission menu's carousel: a horizontal strip of buttons that the player drags (an
// engine::ScrollView moves it and its DragEvents report the drag here). Once the finger is lifted
// the strip glides until the button nearest to the centre marker sits on it. Every frame it also
// has the mission menu refresh the locks of its buttons.
//
// The buttons are evenly spaced on the strip, left to right, with button 0 on the centre marker
// when the strip's anchored x is 0.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ScrollRect final : public engine::Behaviour {
public:
    // Share of the remaining gap closed per second of frame time (a frame of 0.1 s lands at once).
    static constexpr float kGlideRate = 10.0f;

    engine::Ref<engine::RectTransform> panel;   // the moving strip
    engine::Ref<engine::RectTransform> center;  // fixed, at the centre of the view
    std::vector<engine::Ref<engine::Button>> bttns;
    std::int32_t minButtonNo = 0;        // the button nearest to the centre, found every frame
    std::int32_t minbuttonDistance = 0;  // spacing of neighbouring buttons, strip layout units
    std::vector<float> distance;         // each button's horizontal distance to the centre, screen pixels
    static inline std::int32_t missionNo = 0;  // declared; no operation uses it
    bool dragging = false;

    // One step of the glide toward the strip's anchored x position.
    void LerpToBttn(std::int32_t position);
    void StartDragging();
    void EndDragging();

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
