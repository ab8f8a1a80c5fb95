/*
 * Places the wind wheels and the monument's birds relative to what is already in the world, and
 * stores the rotors and flocks there for whoever moves them. The fuel stations and the laser
 * show's statue must therefore be built first; where they are absent, nothing is added.
 */
#include "game/scenes/world/MapProps.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/scenes/world/MapBuildContext.h"
#include "game/scenes/world/MapWorld.h"

namespace game {
namespace {

using engine::Entity;
using engine::Vector3;

// Behind the station's shop, which stands 12 m from the forecourt's middle away from the road.
constexpr float kWheelBehindForecourt = 17.0f;  // m

void BuildWindWheels(MapBuildContext& c) {
    Entity& group = c.Group("WindWheels");
    for (const FuelStationSite& site : c.world.fuelStations) {
        // A station without an entity gets no wheel, so windWheels can be shorter than
        // fuelStations and their indices need not match.
        const Entity* station = site.station.Get();
        if (!station) continue;
        const engine::Transform& place = station->GetTransform();
        const Vector3 foot = place.TransformPoint({-kWheelBehindForecourt, 0.0f, 0.0f});
        Entity& wheel = c.Place("WindWheel", group, foot, place.Rotation());
        c.Box("Mast", wheel, {0.0f, MapProps::kMastHeight * 0.5f, 0.0f},
              {0.35f, MapProps::kMastHeight, 0.35f}, c.assets.white, true);
        // The rotor's own up axis points at the road, so a turn about it spins the blades in the plane
        // the road sees.
        const Vector3 hub = wheel.GetTransform().TransformPoint({0.4f, MapProps::kMastHeight, 0.0f});
        // LookRotation takes forward, then up: passing the station's right as up turns the rotor's
        // y axis to the road. At 0.4 m out, the vanes clear the mast's face at 0.175 m.
        Entity& rotor = c.Place("Rotor", wheel, hub, engine::LookRotation(place.Forward(), place.Right()));
        c.Box("Hub", rotor, {0.0f, 0.0f, 0.0f}, {0.6f, 0.5f, 0.6f}, c.assets.red);
        for (int blade = 0; blade < 3; ++blade) {
            Entity& arm = c.scene.CreateEntity("Blade", &rotor);
            arm.GetTransform().SetLocalRotation(engine::Euler(0.0f, 120.0f * float(blade), 0.0f));
            // The vane's centre lies 1.9 m out, so it spans 0.3 to 3.5 m from the axis and starts
            // at the hub's edge.
            c.Box("Vane", arm, {0.0f, 0.0f, MapProps::kBladeLength * 0.5f + 0.3f},
                  {0.45f, 0.08f, MapProps::kBladeLength}, c.assets.white);
        }
        c.world.windWheels.emplace_back(&rotor);
    }
}

void BuildMonumentBirds(MapBuildContext& c) {
    const Entity* statue = c.world.laserShow.statue.Get();
    if (!statue || !c.geometry.layout.monument) return;
    const float height = c.geometry.layout.monument->height;
    const Vector3 centre =
        statue->GetTransform().Position() + Vector3(0.0f, height + MapProps::kBirdsAboveStatue, 0.0f);
    BirdFlock flock;
    Entity& pivot = c.Place("BirdPivot", *c.world.laserShow.statue->Parent(), centre);
    flock.pivot = &pivot;
    for (int i = 0; i < MapProps::kMonumentBirds; ++i) {
        // Spread round the circle at several radii and heights, so the flock never moves as one.
        const float radius = 6.0f + 1.5f * float(i % 4);
        // Seven birds stand about 51.4 degrees apart. Bird 5 is at 257 degrees, radius 7.5 m and
        // 2.4 m up; radius and height together repeat only after 12 birds.
        const float angle = 360.0f / MapProps::kMonumentBirds * float(i);
        const Vector3 at =
            centre + engine::Euler(0.0f, angle, 0.0f) * Vector3(radius, 1.2f * float(i % 3), 0.0f);
        // The same angle turns both offset and bird, so each bird faces along its circle. It flies
        // forwards only if the pivot's turn carries +x towards +z.
        Entity& bird = c.Place("Bird", pivot, at, engine::Euler(0.0f, angle, 0.0f));
        c.Box("Wings", bird, {0.0f, 0.0f, 0.0f}, {1.1f, 0.06f, 0.35f}, c.assets.steel);
        c.Box("Body", bird, {0.0f, 0.0f, 0.0f}, {0.2f, 0.15f, 0.5f}, c.assets.steel);
        flock.birds.emplace_back(&bird);
    }
    c.world.flocks.push_back(std::move(flock));
}

}  // namespace

void MapProps::Build(MapBuildContext& c) {
    BuildWindWheels(c);
    BuildMonumentBirds(c);
}

}  // namespace game
