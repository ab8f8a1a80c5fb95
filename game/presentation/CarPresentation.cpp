/*
 * Builds the decorative parts of a car as child entities and wires them to the behaviours that
 * animate them. Dress looks for traces of an earlier run, then opens a construction block on the
 * scene and runs the lights, driver and suspension steps, each of which skips what the car has no
 * place for. The steps find their mounting points by child name, so the names here must match
 * those the car was built with. Dressed wraps the same work in a template.
 */
#include "game/presentation/CarPresentation.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/HandIK.h"
#include "game/presentation/SuspensionTraction.h"
#include "game/presentation/SuspensionWheelBolide.h"
#include "game/presentation/car_light_control.h"
#include "packages/vehicle/VehicleController.h"

namespace game {
namespace {

using engine::Entity;
using engine::Quaternion;
using engine::Vector3;
using vehicle::VehicleController;

// Same order as VehicleController::kWheelNames, because DressSuspension uses one index for both;
// it also counts on the two front wheels coming first.
constexpr std::array<const char*, VehicleController::kWheelCount> kWheelSuffixes{"FL", "FR", "BL", "BR"};
// The steering wheel from the driver's seat, m in the car's frame, and the hands' spread on it.
constexpr Vector3 kSteeringFromSeat{0.0f, 0.32f, 0.42f};
// Measured from the middle to each side: the hands sit at x -0.16 and +0.16, so 0.32 m apart.
constexpr float kHandSpread = 0.16f;

struct Palette {
    std::shared_ptr<engine::Material> spring, damper, hub, skin, shirt;
};

Palette MakePalette() {
    // Filled by position, and all five members have the same type, so a swapped pair would still
    // compile. Keep this order equal to the member order in Palette.
    return {engine::Material::Colored("Spring", {0.9f, 0.55f, 0.1f, 1.0f}),
            engine::Material::Colored("Damper", {0.75f, 0.75f, 0.78f, 1.0f}),
            engine::Material::Colored("Hub", {0.2f, 0.2f, 0.22f, 1.0f}),
            engine::Material::Colored("Skin", {0.85f, 0.64f, 0.5f, 1.0f}),
            engine::Material::Colored("Shirt", {0.2f, 0.3f, 0.6f, 1.0f})};
}

// The mesh turned and moved within its own space, so a part's origin can sit at its mounting point.
std::shared_ptr<const engine::Mesh> Placed(engine::Mesh mesh, const Quaternion& turn, const Vector3& offset) {
    std::vector<Vector3> positions = mesh.Positions();
    for (Vector3& p : positions) p = turn * p + offset;
    std::vector<Vector3> normals = mesh.Normals();
    // Normals are directions, so they take the turn but not the offset; adding it would spoil the
    // shading.
    for (Vector3& n : normals) n = turn * n;
    mesh.SetPositions(std::move(positions));
    mesh.SetNormals(std::move(normals));
    return std::make_shared<const engine::Mesh>(std::move(mesh));
}

// A rod from the origin along +z: what SuspensionTraction stretches along its first end's z.
std::shared_ptr<const engine::Mesh> Rod(float radius, float length) {
    // The quarter turn about x takes y to +z, and the shift by half the length puts one end on the
    // origin: a 0.24 m rod is moved by 0.12 and spans z 0 to 0.24. Scaling its z later therefore
    // moves only the far end.
    return Placed(engine::MakeCylinder(radius, length, 8), engine::AngleAxis(90.0f, engine::kVectorRight),
                  {0.0f, 0.0f, length * 0.5f});
}

Entity* Child(const Entity& parent, const char* name) {
    engine::Transform* found = parent.GetTransform().Find(name);
    return found ? &found->GetEntity() : nullptr;
}

// The new entity is a child of parent, so localPosition is in the parent's frame, not the world's.
Entity& Part(Entity& parent, std::string name, const Vector3& localPosition) {
    Entity& part = parent.GetScene().CreateEntity(std::move(name), &parent);
    part.GetTransform().SetLocalPosition(localPosition);
    return part;
}

void Draw(Entity& part, std::shared_ptr<const engine::Mesh> mesh,
          std::shared_ptr<engine::Material> material) {
    part.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

void WorkLight(Entity& lamp, bool interior) {
    lamp.AddComponent<car_light_control>().interior_light_bool = interior;
}

engine::Light& AddLamp(Entity& lamp, const engine::Color& color, float rangeMetres, float intensity) {
    auto& light = lamp.AddComponent<engine::Light>(engine::LightType::Point);
    light.SetColor(color);
    light.SetRange(rangeMetres);
    light.SetIntensity(intensity);
    return light;
}

void DressLights(Entity& car) {
    if (Entity* headlights = Child(car, "Headlights")) {
        for (const char* name : {"HeadlightL", "HeadlightR"}) {
            Entity* lamp = Child(*headlights, name);
            // A headlight with no Light of its own is left alone; unlike the tail lights below, it
            // is not given one.
            if (lamp && lamp->GetComponent<engine::Light>()) WorkLight(*lamp, false);
        }
    }
    // The tail lights may hang from the car's root or from the headlights' entity; one at the root
    // wins.
    Entity* tail = Child(car, "TailLights");
    if (!tail) {
        if (Entity* headlights = Child(car, "Headlights")) tail = Child(*headlights, "TailLights");
    }
    if (tail) {
        // A light that is already there keeps its own colour, range and intensity.
        if (!tail->GetComponent<engine::Light>()) AddLamp(*tail, {1.0f, 0.1f, 0.05f, 1.0f}, 5.0f, 0.8f);
        WorkLight(*tail, false);
    }
    if (Entity* cabin = Child(car, "Cabin")) {
        Entity& lamp = Part(*cabin, CarPresentation::kInteriorLight, engine::kVectorZero);
        AddLamp(lamp, {1.0f, 0.9f, 0.7f, 1.0f}, 2.5f, 0.6f);
        WorkLight(lamp, true);
    }
}

// Each hand and its target start at the same place in the car, though they have different parents:
// the target hangs from the car at seat plus grip, the hand from the driver, which itself stands
// at the seat, at grip alone. The left grip works out as (-0.16, 0.32, 0.42).
void DressDriver(Entity& car, const Palette& palette) {
    Entity* seat = Child(car, "DriverSeat");
    if (!seat) return;
    const Vector3 seatPosition = seat->GetTransform().LocalPosition();
    Entity& driver = Part(car, CarPresentation::kDriver, seatPosition);
    // The box is 0.5 m high and is lifted by half of that, so the body stands on the seat point
    // instead of being centred in it.
    Draw(driver,
         Placed(engine::MakeBox({0.34f, 0.5f, 0.22f}), engine::kQuaternionIdentity, {0.0f, 0.25f, 0.0f}),
         palette.shirt);
    // Round hands: HandIK gives a hand its target's world rotation as its local one, and a round
    // hand shows no turn where the car's own heading is added on top of it.
    const auto hand = std::make_shared<const engine::Mesh>(engine::MakeSphere(0.05f, 8, 6));
    HandIK& ik = driver.AddComponent<HandIK>();
    for (const float side : {-1.0f, 1.0f}) {
        const Vector3 grip = kSteeringFromSeat + Vector3(side * kHandSpread, 0.0f, 0.0f);
        Entity& target = Part(car, side < 0 ? "LeftHandIK" : "RightHandIK", seatPosition + grip);
        Entity& palm = Part(driver, side < 0 ? "LeftHand" : "RightHand", grip);
        Draw(palm, hand, palette.skin);
        if (side < 0) {
            ik.leftIk = target;
            ik.leftHand = palm;
        } else {
            ik.RightIk = target;
            ik.RightHand = palm;
        }
    }
}

void DressSuspension(Entity& car, const Palette& palette) {
    std::array<Entity*, VehicleController::kWheelCount> wheels{};
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        wheels[i] = Child(car, VehicleController::kWheelNames[i]);
        // One missing wheel leaves the car without any struts. All four are looked up before the
        // first part is made, so returning here leaves nothing half built.
        if (!wheels[i]) return;
    }
    const VehicleController* controller = car.GetComponent<VehicleController>();
    // A car without a controller gets parts sized from the default wheel definition.
    const vehicle::WheelDefinition wheel =
        controller ? controller->Definition().wheels : vehicle::WheelDefinition{};
    // The knuckle sits just inside the tyre, the strut on top of it.
    const float inset = wheel.width * 0.5f + 0.04f;
    // Half the height of the knuckle box below, so the strut's lower end rests on top of it: a 0.3
    // m radius gives a box 0.27 m high with its top 0.135 m above the axle.
    const float knuckleTop = wheel.radius * 0.45f;
    // The carrier's +z points away from the car, so a negative z moves the knuckle inward. A wheel
    // 0.2 m wide gives an inset of 0.14 m.
    const auto knuckle = Placed(engine::MakeBox({0.1f, wheel.radius * 0.9f, 0.05f}),
                                engine::kQuaternionIdentity, {0.0f, 0.0f, -inset});
    // As long as the strut at rest, where SuspensionTraction's scale is 1, so the spring then just
    // spans both mounts. The damper is half that length and is never scaled.
    const auto spring = Rod(0.03f, CarPresentation::kStrutLength);
    const auto damper = Rod(0.045f, CarPresentation::kStrutLength * 0.5f);
    // Both ends start facing each other: the spring down, the damper up (forward as their roll).
    const Quaternion springDown = engine::LookRotation(-engine::kVectorUp, engine::kVectorForward);
    // Reversing the up hint along with the direction gives both ends the same x axis, so they
    // start without a twist between them.
    const Quaternion damperUp = engine::LookRotation(engine::kVectorUp, -engine::kVectorForward);

    auto& struts = car.AddComponent<SuspensionTraction>();
    auto& bolide = car.AddComponent<SuspensionWheelBolide>();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const std::string suffix = kWheelSuffixes[i];
        const Vector3 centre = wheels[i]->GetTransform().LocalPosition();
        // The sign mirrors the offsets for the two sides of the car; a wheel at exactly x 0 counts
        // as being on the positive side.
        const float outward = centre.x < 0.0f ? -1.0f : 1.0f;
        // A carrier faces out along the axle, as SuspensionWheelBolide turns the front ones.
        const Quaternion facingOut = engine::Euler(0.0f, 90.0f * outward, 0.0f);
        // Hung from the car and not from the wheel, so the carrier does not spin as the wheel
        // rolls.
        Entity& carrier = Part(car, "Suspension" + suffix, centre);
        carrier.GetTransform().SetLocalRotation(facingOut);
        Draw(carrier, knuckle, palette.hub);
        bolide.Wheel(i) = wheels[i];
        bolide.Carrier(i) = carrier;

        Entity& bottom = Part(carrier, "StrutBottom" + suffix, {0.0f, knuckleTop, -inset});
        // The damper inherits the carrier's turn; the inverse cancels it, leaving damperUp as its
        // rotation in the car's frame.
        bottom.GetTransform().SetLocalRotation(engine::Inverse(facingOut) * damperUp);
        Draw(bottom, damper, palette.damper);
        // The same point as the damper's mount, written in the car's frame and raised by the strut
        // length. For a wheel at (-0.8, 0.3, 1.2) with inset 0.14 and knuckleTop 0.135, the damper
        // is at (-0.66, 0.435, 1.2) and this mount at (-0.66, 0.675, 1.2), 0.24 m above it.
        const Vector3 mount =
            centre + Vector3(-outward * inset, knuckleTop + CarPresentation::kStrutLength, 0.0f);
        Entity& top = Part(car, "StrutTop" + suffix, mount);
        top.GetTransform().SetLocalRotation(springDown);
        Draw(top, spring, palette.spring);
        // Strut rows count from 1, while the wheel and carrier slots above count from 0. The
        // spring must be the first end, since that is the one that gets stretched.
        struts.FirstEnd(i + 1) = top;
        struts.SecondEnd(i + 1) = bottom;

        // The wheel's local x runs along its axle, so this point neither spins nor leaves the axle;
        // it turns with the steering.
        if (i < 2) {
            Entity& look = Part(*wheels[i], "WheelLook" + suffix, {-outward * inset, 0.0f, 0.0f});
            (i == 0 ? bolide.wheelLook_FL : bolide.wheelLook_FR) = look;
            (i == 0 ? bolide.susLook_FL : bolide.susLook_FR) = carrier;
        }
    }
}

// Any one trace is enough, because a car may lack a seat, a wheel or lights and so have received
// only some of the parts. A car that offered no place for any of them leaves no trace, and Dress
// returns true for it again.
bool IsDressed(const Entity& car) {
    return Child(car, CarPresentation::kDriver) || car.GetComponent<SuspensionTraction>() ||
           car.GetComponentInChildren<car_light_control>(true);
}

}  // namespace

bool CarPresentation::Dress(Entity& car) {
    // Leaving before BeginConstruction keeps the begin and end calls paired.
    if (IsDressed(car)) return false;
    engine::Scene& scene = car.GetScene();
    // Everything is wired before any of it is created.
    scene.BeginConstruction();
    const Palette palette = MakePalette();
    DressLights(car);
    DressDriver(car, palette);
    DressSuspension(car, palette);
    scene.EndConstruction();
    return true;
}

engine::Template CarPresentation::Dressed(engine::Template make) {
    // The lambda owns the inner template, so the result can outlive this call and make many cars.
    // Dress's answer is ignored: a car that arrives already dressed is passed on unchanged.
    return [make = std::move(make)](engine::Scene& scene) -> Entity& {
        Entity& car = make(scene);
        Dress(car);
        return car;
    };
}

}  // namespace game
