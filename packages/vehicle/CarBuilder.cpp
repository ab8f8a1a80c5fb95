#include "packages/vehicle/CarBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "packages/vehicle/VehicleController.h"

namespace vehicle {
namespace {

using engine::Color;
using engine::Entity;
using engine::Vector3;

constexpr std::string_view kEmissionColor = "_EmissionColor";
constexpr float kCornerCut = 0.45f;  // m cut off the lower body's corners along each side, seen from above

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
    // Drawing only. The roof as shares of the cabin's foot: its length, its width, and how far its
    // centre sits back (-) of the foot's centre, in cabin lengths: the slopes of windscreen and rear window.
    float roofLength;
    float roofWidth;
    float roofShift;
    float noseDrop;  // share of the length the top of the lower body stops short of the nose: the bonnet's
                     // slope
};

StyleShape ShapeOf(CarStyle style) {
    switch (style) {
        case CarStyle::Hatchback:  // a steep tailgate: the roof runs almost to the back of the cabin
            return {0.29f, 0.16f, 0.50f,  0.55f, -0.10f, 0.62f, 24.0f, DriveWheels::Front,
                    0.64f, 0.84f, -0.15f, 0.05f};
        case CarStyle::Sedan:
            return {0.31f, 0.15f, 0.50f,  0.45f, -0.04f, 0.64f, 22.0f, DriveWheels::Front,
                    0.52f, 0.84f, -0.05f, 0.04f};
        case CarStyle::Suv:
            return {0.37f, 0.24f, 0.48f,  0.60f, -0.10f, 0.85f, 18.0f, DriveWheels::All,
                    0.80f, 0.90f, -0.07f, 0.03f};
        case CarStyle::Pickup:
            return {0.37f, 0.24f, 0.50f,  0.34f, 0.08f, 0.90f, 19.0f, DriveWheels::Rear,
                    0.72f, 0.90f, -0.10f, 0.03f};
        case CarStyle::Sports:  // a low wedge: a long falling bonnet and a small roof set far back
            return {0.32f, 0.11f, 0.58f,  0.40f, -0.08f, 0.55f, 30.0f, DriveWheels::Rear,
                    0.42f, 0.76f, -0.16f, 0.10f};
        case CarStyle::Van:
            return {0.33f, 0.18f, 0.42f,  0.84f, -0.06f, 0.95f, 20.0f, DriveWheels::Front,
                    0.86f, 0.92f, -0.06f, 0.04f};
        case CarStyle::Classic:
            return {0.33f, 0.18f, 0.52f,  0.42f, -0.04f, 0.70f, 18.0f, DriveWheels::Rear,
                    0.62f, 0.86f, -0.05f, 0.02f};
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

// A part of a tapered box: its foot and top rectangles (x across, y along the car) and the top's shift.
struct Taper {
    engine::Vector2 foot, top;
    float height;    // m
    float topShift;  // m forward

    // How far forward of the part's centre its front (back) face is at height y above its foot, m.
    float FrontAt(float y) const { return Along(y, 1.0f); }
    float BackAt(float y) const { return Along(y, -1.0f); }
    engine::Mesh Make() const { return engine::MakeTaperedBox(foot, top, height, topShift); }
    // The part between the shares from and to of its height, grown by grow metres each way across and
    // along; its foot's centre sits FootShiftAt(from) forward of this part's foot's centre.
    Taper Slice(float from, float to, float grow) const {
        const engine::Vector2 g{grow * 2.0f, grow * 2.0f};
        return {SizeAt(from) + g, SizeAt(to) + g, height * (to - from), topShift * (to - from)};
    }
    float FootShiftAt(float share) const { return topShift * share; }

private:
    engine::Vector2 SizeAt(float share) const { return foot + (top - foot) * share; }
    float Along(float y, float side) const {
        const float t = std::clamp(y / height, 0.0f, 1.0f);
        return (1.0f - t) * side * foot.y * 0.5f + t * (topShift + side * top.y * 0.5f);
    }
};

// Where the drawn parts go: worked out once from the car's data and shared by every part.
struct Layout {
    float shellWidth;  // m: narrower than the car by part of a tyre, so the tyres stand out of the sides
    float bodyTop;     // m above the ground
    Taper shell;       // the lower body, its foot at the clearance
    Taper cabin;       // the glass house, its foot on the lower body
    float cabinZ;      // m forward of the middle
};

Layout LayoutOf(const CarModel& m, const StyleShape& s, const WheelDefinition& wheels) {
    Layout l{};
    l.shellWidth = m.width - wheels.width * 0.6f;
    const float bodyHeight = BodyHeight(m, s);
    l.bodyTop = s.clearance + bodyHeight;
    const float topLength = m.length * (0.97f - s.noseDrop);
    l.shell = {{l.shellWidth, m.length},
               {l.shellWidth * 0.97f, topLength},
               bodyHeight,
               -m.length * s.noseDrop * 0.5f};
    const float cabinLength = m.length * s.cabinLength;
    const float cabinWidth = l.shellWidth * 0.92f;
    l.cabin = {{cabinWidth, cabinLength},
               {cabinWidth * s.roofWidth, cabinLength * s.roofLength},
               CabinHeight(m, s),
               cabinLength * s.roofShift};
    l.cabinZ = m.length * s.cabinOffset;
    return l;
}

Color Scaled(const Color& c, float factor) {
    return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor), c.a};
}

Entity& Part(Entity& parent, std::string name, const Vector3& position) {
    Entity& part = parent.GetScene().CreateEntity(std::move(name), &parent);
    part.GetTransform().SetLocalPosition(position);
    return part;
}

Entity& MeshPart(Entity& parent, std::string name, const Vector3& position, engine::Mesh mesh,
                 std::shared_ptr<engine::Material> material) {
    Entity& part = Part(parent, std::move(name), position);
    part.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)),
                                            std::move(material));
    return part;
}

Entity& BoxPart(Entity& parent, std::string name, const Vector3& position, const Vector3& size,
                std::shared_ptr<engine::Material> material) {
    return MeshPart(parent, std::move(name), position, engine::MakeBox(size), std::move(material));
}

// A lens that glows a little of its own colour, so it reads on the side of the car away from the sun.
std::shared_ptr<engine::Material> MakeLens(std::string name, const Color& color, float glow) {
    auto material = engine::Material::Colored(std::move(name), color);
    material->EnableKeyword(engine::Material::kEmissionKeyword);
    material->SetColor(kEmissionColor, Scaled(color, glow));
    return material;
}

struct Palette {
    std::shared_ptr<engine::Material> paint, roof, glass, tyre, rim, arch, trim, chrome, headlight, taillight;
};

Palette PaletteFor(const CarModel& m) {
    return {engine::Material::Colored(m.name + " Paint", m.color),
            engine::Material::Colored(m.name + " Roof", Scaled(m.color, 0.85f)),
            engine::Material::Colored("Glass", {0.07f, 0.09f, 0.12f, 1.0f}),
            engine::Material::Colored("Tyre", {0.05f, 0.05f, 0.05f, 1.0f}),
            engine::Material::Colored("Rim", {0.62f, 0.63f, 0.66f, 1.0f}),
            engine::Material::Colored("WheelArch", {0.03f, 0.03f, 0.03f, 1.0f}),
            engine::Material::Colored("Trim", {0.22f, 0.22f, 0.24f, 1.0f}),
            engine::Material::Colored("Chrome", {0.8f, 0.8f, 0.82f, 1.0f}),
            MakeLens("Headlight", {1.0f, 1.0f, 0.9f, 1.0f}, 0.3f),
            MakeLens("Taillight", {0.85f, 0.04f, 0.04f, 1.0f}, 0.45f)};
}

// Bumpers and grille: chrome on the classic cars, dark plastic on the others.
void AddFront(Entity& body, const CarModel& m, const StyleShape& s, const Layout& l, const Palette& p) {
    const auto& bumperMaterial = m.style == CarStyle::Classic ? p.chrome : p.trim;
    const float bumperY = s.clearance + 0.09f;
    // Narrower than the body, so the tyres show beside the bumper from the chase camera.
    const Vector3 bumper{l.shellWidth - 0.12f, 0.18f, 0.14f};
    BoxPart(body, "BumperFront", {0.0f, bumperY, l.shell.FrontAt(0.09f) + 0.03f}, bumper, bumperMaterial);
    BoxPart(body, "BumperRear", {0.0f, bumperY, l.shell.BackAt(0.09f) - 0.03f}, bumper, bumperMaterial);
    const float grilleHeight = l.shell.height * 0.28f;
    const float grilleY = l.shell.height * 0.5f;
    BoxPart(body, "Grille", {0.0f, s.clearance + grilleY, l.shell.FrontAt(grilleY)},
            {m.width * 0.36f, grilleHeight, 0.05f}, m.style == CarStyle::Classic ? p.chrome : p.trim);
}

void AddStyleParts(Entity& body, const CarModel& m, const Layout& l, const Palette& p) {
    const float bodyTop = l.bodyTop;
    switch (m.style) {
        case CarStyle::Pickup: {
            // The open bed behind the cabin: two sides and a tailgate.
            const float bedLength = m.length * 0.38f;
            const float bedZ = -m.length * 0.5f + bedLength * 0.5f;
            const Vector3 side{0.06f, 0.35f, bedLength};
            BoxPart(body, "BedLeft", {-l.shellWidth * 0.5f + 0.03f, bodyTop + 0.175f, bedZ}, side, p.paint);
            BoxPart(body, "BedRight", {l.shellWidth * 0.5f - 0.03f, bodyTop + 0.175f, bedZ}, side, p.paint);
            BoxPart(body, "Tailgate", {0.0f, bodyTop + 0.175f, l.shell.BackAt(l.shell.height) + 0.03f},
                    {l.shellWidth, 0.35f, 0.06f}, p.paint);
            break;
        }
        case CarStyle::Sports:
            BoxPart(body, "Spoiler", {0.0f, bodyTop + 0.18f, -m.length * 0.46f},
                    {l.shellWidth * 0.9f, 0.05f, 0.28f}, p.roof);
            break;
        case CarStyle::Suv:
            BoxPart(body, "RoofRack", {0.0f, m.height + 0.04f, l.cabinZ + l.cabin.topShift},
                    {l.cabin.top.x * 0.9f, 0.06f, l.cabin.top.y * 0.85f}, p.chrome);
            break;
        case CarStyle::Classic:
        case CarStyle::Hatchback:
        case CarStyle::Sedan:
        case CarStyle::Van:
            break;
    }
}

void AddLights(Entity& root, const CarModel& m, const StyleShape& s, const Layout& l, const Palette& p) {
    const float lampHeight = l.shell.height * 0.7f;  // above the lower body's foot
    const float y = s.clearance + lampHeight;
    Entity& headlights = Part(root, "Headlights", {0.0f, 0.0f, 0.0f});
    for (const float side : {-1.0f, 1.0f}) {
        Entity& lamp = Part(headlights, side < 0 ? "HeadlightL" : "HeadlightR",
                            {side * m.width * 0.32f, y, l.shell.FrontAt(lampHeight)});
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
    Entity& tail = Part(root, "TailLights", {0.0f, y, l.shell.BackAt(lampHeight)});
    for (const float side : {-1.0f, 1.0f}) {
        BoxPart(tail, side < 0 ? "TailLightL" : "TailLightR", {side * l.shellWidth * 0.36f, 0.0f, 0.0f},
                {0.3f, 0.13f, 0.04f}, p.taillight);
    }
}

void AddMirrors(Entity& root, const Layout& l) {
    Entity& mirrors = Part(root, "Mirrors", {0.0f, 0.0f, 0.0f});
    const float y = l.bodyTop + 0.1f;
    const float z = l.cabinZ + l.cabin.FrontAt(0.1f) - 0.1f;
    for (const float side : {-1.0f, 1.0f}) {
        // Each mirror has a material of its own: the mirror setting darkens it on this car only.
        BoxPart(mirrors, side < 0 ? "MirrorL" : "MirrorR", {side * (l.shellWidth * 0.5f + 0.08f), y, z},
                {0.16f, 0.11f, 0.05f}, engine::Material::Colored("Mirror", engine::kColorWhite));
    }
}

// The tyres with a lighter rim on each side, and a dark wheel well behind each axle's pair.
void AddWheels(Entity& root, const VehicleController& controller, const Layout& l, float clearance,
               const Palette& p) {
    const WheelDefinition& w = controller.Definition().wheels;
    const auto tyre = std::make_shared<engine::Mesh>(engine::MakeCylinder(w.radius, w.width, 16));
    // A touch wider than the tyre so that its faces show through the tyre's on both sides.
    const auto rim =
        std::make_shared<engine::Mesh>(engine::MakeCylinder(w.radius * 0.58f, w.width + 0.01f, 10));
    // The cylinder stands along y; the axle runs along x.
    const engine::Quaternion alongAxle = engine::Euler(0.0f, 0.0f, 90.0f);
    Entity* body = root.GetTransform().Find("Body") ? &root.GetTransform().Find("Body")->GetEntity() : &root;
    for (int i = 0; i < VehicleController::kWheelCount; ++i) {
        const Vector3 centre =
            controller.WheelMount(i) - Vector3(0.0f, controller.RestingSuspensionLength(), 0.0f);
        Entity& wheel = Part(root, VehicleController::kWheelNames[std::size_t(i)], centre);
        Entity& mesh = Part(wheel, "Tyre", {0.0f, 0.0f, 0.0f});
        mesh.GetTransform().SetLocalRotation(alongAxle);
        mesh.AddComponent<engine::MeshRenderer>(tyre, p.tyre);
        Entity& hub = Part(wheel, "Rim", {0.0f, 0.0f, 0.0f});
        hub.GetTransform().SetLocalRotation(alongAxle);
        hub.AddComponent<engine::MeshRenderer>(rim, p.rim);
        if (i % 2 != 0) continue;  // one well spans both wheels of an axle
        const float top = std::min(centre.y + w.radius + 0.07f, l.bodyTop - 0.03f);
        const float bottom = clearance - 0.005f;
        BoxPart(*body, i == 0 ? "WheelArchFront" : "WheelArchRear", {0.0f, (top + bottom) * 0.5f, centre.z},
                {l.shellWidth + 0.02f, top - bottom, w.radius * 2.3f}, p.arch);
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
    d.brakeForce = 7.5f * m.mass;  // about 7.5 m/s²: from 80 km/h to a standstill in some 30 m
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
    // The lower body with its corners cut off in plan: a post or a building's corner that the car
    // grazes pushes it aside along the cut, where a square corner would catch on it and swing the car
    // round into it. Two boxes make a cross; a box turned 45 degrees fills each corner to the cut.
    const float cut = std::min(kCornerCut, width * 0.3f);
    const float lowerY = d.groundClearance + body * 0.5f;
    collider.AddComponent<engine::BoxCollider>(Vector3(width - 2.0f * cut, body, length))
        .SetCentre({0.0f, lowerY, 0.0f});
    collider.AddComponent<engine::BoxCollider>(Vector3(width, body, length - 2.0f * cut))
        .SetCentre({0.0f, lowerY, 0.0f});
    for (const float x : {-1.0f, 1.0f}) {
        for (const float z : {-1.0f, 1.0f}) {
            // Untagged: the driving triggers take the car by the boxes of "Collider" alone.
            Entity& corner = scene.CreateEntity("Corner", &collider);
            corner.GetTransform().SetLocalPosition(
                {x * (width * 0.5f - cut), lowerY, z * (length * 0.5f - cut)});
            corner.GetTransform().SetLocalRotation(engine::Euler(0.0f, 45.0f, 0.0f));
            corner.AddComponent<engine::BoxCollider>(
                Vector3(cut * std::sqrt(2.0f), body, cut * std::sqrt(2.0f)));
        }
    }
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
    const auto& controller = *root.GetComponent<VehicleController>();
    const StyleShape s = ShapeOf(m.style);
    const Layout l = LayoutOf(m, s, controller.Definition().wheels);
    const Palette p = PaletteFor(m);

    // Parts under "Body" are placed in the car's frame.
    Entity& body = Part(root, "Body", {0.0f, 0.0f, 0.0f});
    MeshPart(body, "Shell", {0.0f, s.clearance + l.shell.height * 0.5f, 0.0f}, l.shell.Make(), p.paint);
    AddFront(body, m, s, l, p);
    AddStyleParts(body, m, l, p);

    // The cabin's origin is its centre: the interior lamp hangs there. Painted, with a band of dark
    // glass standing a centimetre out of it all round between the waist and the roof's edge.
    const float cabinHeight = l.cabin.height;
    Entity& cabin =
        MeshPart(root, "Cabin", {0.0f, l.bodyTop + cabinHeight * 0.5f, l.cabinZ}, l.cabin.Make(), p.paint);
    constexpr float kWaist = 0.1f, kRoofEdge = 0.86f;  // shares of the cabin's height
    MeshPart(cabin, "Windows",
             {0.0f, cabinHeight * ((kWaist + kRoofEdge) * 0.5f - 0.5f), l.cabin.FootShiftAt(kWaist)},
             l.cabin.Slice(kWaist, kRoofEdge, 0.01f).Make(), p.glass);
    // The pillar between the front and back side windows, out of the glass, along the cabin's middle.
    const Taper band = l.cabin.Slice(kWaist, kRoofEdge, 0.02f);
    MeshPart(cabin, "Pillars",
             {0.0f, cabinHeight * ((kWaist + kRoofEdge) * 0.5f - 0.5f), l.cabin.FootShiftAt(kWaist)},
             engine::MakeTaperedBox({band.foot.x, 0.09f}, {band.top.x, 0.09f}, band.height, band.topShift),
             p.paint);
    // The roof overhangs the glass a little, so the windows read as set into the body.
    const engine::Vector2 roof = l.cabin.top + engine::Vector2(0.06f, 0.06f);
    MeshPart(cabin, "Roof", {0.0f, cabinHeight * 0.5f, l.cabin.topShift},
             engine::MakeTaperedBox(roof, roof - engine::Vector2(0.06f, 0.1f), 0.07f), p.roof);
    // Seen from the hood camera, the dashboard under the windscreen.
    BoxPart(cabin, "Dashboard", {0.0f, -cabinHeight * 0.5f + 0.06f, l.cabin.FrontAt(0.06f) - 0.2f},
            {l.cabin.foot.x * 0.95f, 0.12f, 0.3f}, p.trim);

    AddWheels(root, controller, l, s.clearance, p);
    AddLights(root, m, s, l, p);
    AddMirrors(root, l);
    const float seatY = s.clearance + l.shell.height * 0.6f;
    // Right-hand drive: the driver sits on the right, the passenger on the left.
    Part(root, "DriverSeat", {m.width * 0.22f, seatY, l.cabinZ});
    Part(root, "PassengerSeat", {-m.width * 0.22f, seatY, l.cabinZ});
    // Behind the windscreen, which slopes back over the camera on the sports cars.
    const float eye = cabinHeight * 0.45f;
    const float eyeZ = std::min(l.cabin.foot.y * 0.35f, l.cabin.FrontAt(eye) - 0.3f);
    Part(root, "HoodCamera", {0.0f, l.bodyTop + eye, l.cabinZ + eyeZ});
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
