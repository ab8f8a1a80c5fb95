#include "packages/vehicle/CarBuilder.h"

#include <algorithm>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "packages/vehicle/VehicleController.h"

namespace vehicle {
namespace {

using engine::Color;
using engine::Entity;
using engine::Vector3;

// How each style shapes a car of a given size.
struct StyleShape {
    float wheelRadius;  // m
    float clearance;    // m
    float bodyShare;    // share of the height above the clearance taken by the lower body
    float cabinLength;  // share of the length
    float cabinOffset;  // share of the length the cabin sits forward (+) or back (-) of the middle
    float dragArea;     // m²
    float stiffness;    // suspension, per second squared
    DriveWheels drive;
};

StyleShape ShapeOf(CarStyle style) {
    switch (style) {
        case CarStyle::Hatchback:
            return {0.29f, 0.16f, 0.50f, 0.55f, -0.10f, 0.62f, 24.0f, DriveWheels::Front};
        case CarStyle::Sedan:
            return {0.31f, 0.15f, 0.50f, 0.45f, -0.04f, 0.64f, 22.0f, DriveWheels::Front};
        case CarStyle::Suv:
            return {0.37f, 0.24f, 0.48f, 0.60f, -0.10f, 0.85f, 18.0f, DriveWheels::All};
        case CarStyle::Pickup:
            return {0.37f, 0.24f, 0.50f, 0.34f, 0.08f, 0.90f, 19.0f, DriveWheels::Rear};
        case CarStyle::Sports:
            return {0.32f, 0.11f, 0.58f, 0.40f, -0.08f, 0.55f, 30.0f, DriveWheels::Rear};
        case CarStyle::Van:
            return {0.33f, 0.18f, 0.42f, 0.84f, -0.06f, 0.95f, 20.0f, DriveWheels::Front};
        case CarStyle::Classic:
            return {0.33f, 0.18f, 0.52f, 0.42f, -0.04f, 0.70f, 18.0f, DriveWheels::Rear};
    }
    return ShapeOf(CarStyle::Sedan);
}

// The heights of the lower body and of the cabin above it, m.
float BodyHeight(const CarModel& m, const StyleShape& s) {
    return (m.height - s.clearance) * s.bodyShare;
}
float CabinHeight(const CarModel& m, const StyleShape& s) {
    return m.height - s.clearance - BodyHeight(m, s);
}

std::shared_ptr<engine::Material> MakeMaterial(std::string name, const Color& color) {
    auto material =
        std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kStandard), std::move(name));
    material->SetColor(color);
    return material;
}

Color Scaled(const Color& c, float factor) {
    return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor), c.a};
}

Entity& Part(Entity& parent, std::string name, const Vector3& position) {
    Entity& part = parent.GetScene().CreateEntity(std::move(name), &parent);
    part.GetTransform().SetLocalPosition(position);
    return part;
}

Entity& BoxPart(Entity& parent, std::string name, const Vector3& position, const Vector3& size,
                std::shared_ptr<engine::Material> material) {
    Entity& part = Part(parent, std::move(name), position);
    part.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::MakeBox(size)),
                                            std::move(material));
    return part;
}

struct Palette {
    std::shared_ptr<engine::Material> paint, roof, glass, tyre, chrome, headlight, taillight;
};

Palette PaletteFor(const CarModel& m) {
    return {MakeMaterial(m.name + " Paint", m.color),
            MakeMaterial(m.name + " Roof", Scaled(m.color, 0.85f)),
            MakeMaterial("Glass", {0.12f, 0.16f, 0.2f, 1.0f}),
            MakeMaterial("Tyre", {0.06f, 0.06f, 0.06f, 1.0f}),
            MakeMaterial("Chrome", {0.8f, 0.8f, 0.82f, 1.0f}),
            MakeMaterial("Headlight", {1.0f, 1.0f, 0.9f, 1.0f}),
            MakeMaterial("Taillight", {0.8f, 0.05f, 0.05f, 1.0f})};
}

void AddStyleParts(Entity& body, const CarModel& m, const StyleShape& s, const Palette& p) {
    const float bodyTop = s.clearance + BodyHeight(m, s);
    switch (m.style) {
        case CarStyle::Pickup: {
            // The open bed behind the cabin: two sides and a tailgate.
            const float bedLength = m.length * 0.38f;
            const float bedZ = -m.length * 0.5f + bedLength * 0.5f;
            const Vector3 side{0.06f, 0.35f, bedLength};
            BoxPart(body, "BedLeft", {-m.width * 0.5f + 0.03f, bodyTop + 0.175f, bedZ}, side, p.paint);
            BoxPart(body, "BedRight", {m.width * 0.5f - 0.03f, bodyTop + 0.175f, bedZ}, side, p.paint);
            BoxPart(body, "Tailgate", {0.0f, bodyTop + 0.175f, -m.length * 0.5f + 0.03f},
                    {m.width, 0.35f, 0.06f}, p.paint);
            break;
        }
        case CarStyle::Sports:
            BoxPart(body, "Spoiler", {0.0f, bodyTop + 0.18f, -m.length * 0.46f},
                    {m.width * 0.9f, 0.05f, 0.28f}, p.roof);
            break;
        case CarStyle::Suv:
            BoxPart(body, "RoofRack", {0.0f, m.height + 0.04f, -m.length * 0.10f},
                    {m.width * 0.8f, 0.06f, m.length * 0.5f}, p.chrome);
            break;
        case CarStyle::Classic: {
            // Chrome bumpers and round lamps set it apart from the modern cars.
            const float y = s.clearance + 0.12f;
            BoxPart(body, "BumperFront", {0.0f, y, m.length * 0.5f + 0.05f}, {m.width * 1.02f, 0.12f, 0.1f},
                    p.chrome);
            BoxPart(body, "BumperRear", {0.0f, y, -m.length * 0.5f - 0.05f}, {m.width * 1.02f, 0.12f, 0.1f},
                    p.chrome);
            break;
        }
        case CarStyle::Hatchback:
        case CarStyle::Sedan:
        case CarStyle::Van:
            break;
    }
}

void AddLights(Entity& root, const CarModel& m, const StyleShape& s, const Palette& p) {
    const float y = s.clearance + BodyHeight(m, s) * 0.7f;
    Entity& headlights = Part(root, "Headlights", {0.0f, 0.0f, 0.0f});
    for (const float side : {-1.0f, 1.0f}) {
        Entity& lamp = Part(headlights, side < 0 ? "HeadlightL" : "HeadlightR",
                            {side * m.width * 0.32f, y, m.length * 0.5f});
        const bool round = m.style == CarStyle::Classic;
        const auto mesh =
            round ? engine::MakeCylinder(0.09f, 0.04f, 12) : engine::MakeBox({0.32f, 0.12f, 0.04f});
        lamp.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(mesh), p.headlight);
        if (round) lamp.GetTransform().SetLocalRotation(engine::Euler(90.0f, 0.0f, 0.0f));
        auto& light = lamp.AddComponent<engine::Light>(engine::LightType::Spot);
        light.SetRange(40.0f);
        light.SetSpotAngle(60.0f);
        light.SetColor({1.0f, 0.97f, 0.85f, 1.0f});
    }
    Entity& tail = Part(root, "TailLights", {0.0f, y, -m.length * 0.5f});
    for (const float side : {-1.0f, 1.0f}) {
        BoxPart(tail, side < 0 ? "TailLightL" : "TailLightR", {side * m.width * 0.36f, 0.0f, 0.0f},
                {0.26f, 0.1f, 0.04f}, p.taillight);
    }
}

void AddMirrors(Entity& root, const CarModel& m, const StyleShape& s) {
    Entity& mirrors = Part(root, "Mirrors", {0.0f, 0.0f, 0.0f});
    const float y = s.clearance + BodyHeight(m, s) + 0.1f;
    const float z = m.length * (ShapeOf(m.style).cabinOffset + ShapeOf(m.style).cabinLength * 0.5f) - 0.15f;
    for (const float side : {-1.0f, 1.0f}) {
        // Each mirror has a material of its own: the mirror setting darkens it on this car only.
        BoxPart(mirrors, side < 0 ? "MirrorL" : "MirrorR", {side * (m.width * 0.5f + 0.08f), y, z},
                {0.16f, 0.11f, 0.05f}, MakeMaterial("Mirror", engine::kColorWhite));
    }
}

void AddWheels(Entity& root, const VehicleController& controller, const Palette& p) {
    const WheelDefinition& w = controller.Definition().wheels;
    const auto tyre = std::make_shared<engine::Mesh>(engine::MakeCylinder(w.radius, w.width, 16));
    for (int i = 0; i < VehicleController::kWheelCount; ++i) {
        const Vector3 centre =
            controller.WheelMount(i) - Vector3(0.0f, controller.RestingSuspensionLength(), 0.0f);
        Entity& wheel = Part(root, VehicleController::kWheelNames[std::size_t(i)], centre);
        Entity& mesh = Part(wheel, "Tyre", {0.0f, 0.0f, 0.0f});
        // The cylinder stands along y; the axle runs along x.
        mesh.GetTransform().SetLocalRotation(engine::Euler(0.0f, 0.0f, 90.0f));
        mesh.AddComponent<engine::MeshRenderer>(tyre, p.tyre);
    }
}

}  // namespace

VehicleDefinition CarBuilder::DefinitionFor(const CarModel& m) {
    const StyleShape s = ShapeOf(m.style);
    VehicleDefinition d;
    d.mass = m.mass;
    d.size = {m.width, m.height, m.length};
    d.groundClearance = s.clearance;
    d.centreOfMass = {0.0f, s.clearance + 0.25f * (m.height - s.clearance), 0.05f};
    d.dragArea = s.dragArea;
    d.drive = s.drive;
    d.topSpeed = m.topSpeedHint;
    // The shape of the curve is the same for every car; its height is the car's peak torque.
    static constexpr TorquePoint kShape[] = {
        {800.0f, 0.67f}, {2500.0f, 0.9f}, {4200.0f, 1.0f}, {5500.0f, 0.91f}, {6500.0f, 0.76f}};
    d.engine.torqueCurve.clear();
    for (const TorquePoint& point : kShape)
        d.engine.torqueCurve.push_back({point.rpm, point.torque * m.engineTorque});
    d.wheels.radius = s.wheelRadius;
    d.wheels.wheelbase = m.length * 0.6f;
    d.wheels.track = m.width - d.wheels.width;
    d.suspension.stiffness = s.stiffness;
    d.brakeForce = 12.0f * m.mass;
    d.handbrakeForce = 6.0f * m.mass;
    if (m.style == CarStyle::Sports) d.maxSteerAngle = 32.0f;
    return d;
}

Entity& CarBuilder::BuildChassis(engine::Scene& scene, std::string name, const VehicleDefinition& d) {
    scene.BeginConstruction();
    Entity& root = scene.CreateEntity(std::move(name));
    root.AddComponent<engine::RigidBody>().SetMass(d.mass);
    Entity& collider = scene.CreateEntity("Collider", &root);
    collider.SetTag(kCarTag);
    const float width = d.size.x;
    const float length = d.size.z;
    const float above = std::max(0.2f, d.size.y - d.groundClearance);
    const float body = above * 0.5f;
    auto& lower = collider.AddComponent<engine::BoxCollider>(Vector3(width, body, length));
    lower.SetCentre({0.0f, d.groundClearance + body * 0.5f, 0.0f});
    auto& cabin =
        collider.AddComponent<engine::BoxCollider>(Vector3(width * 0.88f, above - body, length * 0.5f));
    cabin.SetCentre({0.0f, d.groundClearance + body + (above - body) * 0.5f, -length * 0.05f});
    root.AddComponent<VehicleController>(d);
    scene.EndConstruction();
    return root;
}

Entity& CarBuilder::Build(engine::Scene& scene, const CarModel& m) {
    scene.BeginConstruction();
    Entity& root = BuildChassis(scene, "Car" + std::to_string(m.id) + " " + m.name, DefinitionFor(m));
    const StyleShape s = ShapeOf(m.style);
    const Palette p = PaletteFor(m);
    const float bodyHeight = BodyHeight(m, s);
    const float cabinHeight = CabinHeight(m, s);
    const float cabinLength = m.length * s.cabinLength;
    const float cabinZ = m.length * s.cabinOffset;

    // Parts under "Body" are placed in the car's frame.
    Entity& body = Part(root, "Body", {0.0f, 0.0f, 0.0f});
    BoxPart(body, "Shell", {0.0f, s.clearance + bodyHeight * 0.5f, 0.0f}, {m.width, bodyHeight, m.length},
            p.paint);
    AddStyleParts(body, m, s, p);

    Entity& cabin = BoxPart(root, "Cabin", {0.0f, s.clearance + bodyHeight + cabinHeight * 0.5f, cabinZ},
                            {m.width * 0.88f, cabinHeight, cabinLength}, p.glass);
    BoxPart(cabin, "Roof", {0.0f, cabinHeight * 0.5f, 0.0f}, {m.width * 0.9f, 0.06f, cabinLength * 0.96f},
            p.roof);

    AddWheels(root, *root.GetComponent<VehicleController>(), p);
    AddLights(root, m, s, p);
    AddMirrors(root, m, s);
    const float seatY = s.clearance + bodyHeight * 0.6f;
    // Right-hand drive: the driver sits on the right, the passenger on the left.
    Part(root, "DriverSeat", {m.width * 0.22f, seatY, cabinZ});
    Part(root, "PassengerSeat", {-m.width * 0.22f, seatY, cabinZ});
    Part(root, "HoodCamera",
         {0.0f, s.clearance + bodyHeight + cabinHeight * 0.45f, cabinZ + cabinLength * 0.35f});
    scene.EndConstruction();
    return root;
}

std::vector<engine::Template> CarBuilder::Templates(const std::vector<CarModel>& models) {
    std::vector<engine::Template> templates;
    templates.reserve(models.size());
    for (const CarModel& model : models) {
        templates.emplace_back(
            [model](engine::Scene& scene) -> engine::Entity& { return Build(scene, model); });
    }
    return templates;
}

}  // namespace vehicle
