#include "game/presentation/car_light_control.h"

#include "engine/core/Entity.h"
#include "engine/input/Input.h"

namespace game {
namespace {

// A light switched off is a disabled component. An object without a light has nothing to switch.
void Flip(const engine::Ref<engine::Light>& lamp) {
    if (lamp) lamp->SetEnabled(!lamp->IsEnabled());
}

}  // namespace

void car_light_control::OnStart() {
    engine::Light* own = GetComponent<engine::Light>();
    light = own;
    interior_light = own;
    if (own) own->SetEnabled(false);
}

void car_light_control::OnUpdate() {
    const engine::Input& input = engine::Input::Current();
    if (input.GetKeyDown(kExteriorKey) && !interior_light_bool) Flip(light);
    if (input.GetKeyDown(kInteriorKey) && interior_light_bool) Flip(interior_light);
}

}  // namespace game
