/*
 * Places the camera after the frame's updates, either fixed to the hood or gliding behind the car.
 * The placed flag links the two: while it is false, the next chase frame jumps to its spot instead
 * of gliding there.
 */
#include "packages/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Interpolation.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/render/Camera.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace vehicle {

void VehicleCamera::OnCreate() {
    engine::Camera* camera = GetEntity().GetComponent<engine::Camera>();
    if (!camera) camera = &GetEntity().AddComponent<engine::Camera>();
    camera->SetFarClipPlane(farClipDistance);
}

// An explicit target goes before the player's car; the result is null when there is neither.
// Changing from one car to another leaves placed set, so the camera glides across.
VehicleController* VehicleCamera::Followed() const {
    if (VehicleController* car = target.Get()) return car;
    return VehicleSpawner::PlayerVehicle().Get();
}

engine::Vector2 VehicleCamera::FramedDistanceAndHeight(const VehicleController& car) const {
    // A car 4.5 m long gives a scale of 1.5, so the default 6.5 and 2.2 m become 9.75 and 3.3 m.
    const float scale = autoFocus ? car.Definition().size.z / kFramedLength : 1.0f;
    return {distance * scale, height * scale};
}

void VehicleCamera::OnUpdate() {
    if (viewKey && engine::Input::Current().GetKeyDown(engine::KeyCode::C)) ToggleHoodView();
}

void VehicleCamera::OnLateUpdate() {
    VehicleController* car = Followed();
    if (!car) {
        placed = false;
        return;
    }
    engine::Transform& self = GetTransform();
    const engine::Transform& carPlace = car->GetTransform();
    if (hoodView) {
        const engine::Transform* hood = carPlace.Find("HoodCamera");
        const engine::Vector3 size = car->Definition().size;
        const engine::Vector3 point =
            hood ? hood->Position() : carPlace.TransformPoint({0.0f, size.y * 0.85f, size.z * 0.15f});
        self.SetPositionAndRotation(point, carPlace.Rotation());
        placed = false;  // leaving the hood view jumps back behind the car
        return;
    }
    // Behind the car along its heading only, so that pitching over a bump does not swing the camera.
    engine::Vector3 heading = carPlace.Forward();
    heading.y = 0.0f;
    heading = engine::Normalized(heading);
    // A car standing on its nose has no level heading left; the world's forward then keeps the
    // camera at its distance.
    if (heading == engine::kVectorZero) heading = engine::kVectorForward;
    const engine::Vector2 framed = FramedDistanceAndHeight(*car);
    const engine::Vector3 focus = carPlace.Position() + engine::Vector3(0.0f, 1.0f, 0.0f);
    const engine::Vector3 wanted =
        carPlace.Position() - heading * framed.x + engine::Vector3(0.0f, framed.y, 0.0f);
    // The exponential makes the glide independent of frame rate: one step of 1/30 s covers about
    // 18% of the gap, as do two of 1/60 s at 9.5% each.
    const float share = 1.0f - std::exp(-kFollowSharpness * engine::Time::DeltaTime());
    const engine::Vector3 position = placed ? engine::Lerp(self.Position(), wanted, share) : wanted;
    placed = true;
    // Aimed from the smoothed position, not the wanted one, so the car stays centred while the
    // camera lags.
    self.SetPositionAndRotation(position, engine::LookRotation(focus - position));
}

}  // namespace vehicle
