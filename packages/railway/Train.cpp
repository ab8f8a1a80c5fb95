/*
 * Builds a train as a root entity with a child for each car, and moves it along its track. Its
 * place is held in one number, head, the distance of the locomotive's front along the path. Each
 * fixed step advances head, and PlaceCars works out the cars' poses from it afresh, so no error
 * builds up between them. AddCar must be called in running order, front to back, because PlaceCars
 * lays the cars out in that order.
 */
#include "packages/railway/Train.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Colors.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "packages/railway/RailTrack.h"
#include "packages/railway/TrainLook.h"

namespace railway {
namespace {

engine::Entity& MakeCar(engine::Scene& scene, engine::Entity& root, const std::string& name,
                        const engine::Vector3& size, int layer,
                        const std::shared_ptr<const engine::Mesh>& look,
                        const std::shared_ptr<engine::Material>& paint) {
    engine::Entity& car = scene.CreateEntity(name, &root);
    car.SetTag(Train::kTag);
    car.SetLayer(layer);
    auto& body = car.AddComponent<engine::RigidBody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& box = car.AddComponent<engine::BoxCollider>(size);
    // The entity's origin is at rail height, so the box is raised by half its height to stand on
    // it.
    box.SetCentre({0.0f, size.y * 0.5f, 0.0f});
    engine::Entity& shell = scene.CreateEntity("Body", &car);
    shell.AddComponent<engine::MeshRenderer>(look, paint);
    return car;
}

}  // namespace

engine::Entity& Train::Make(engine::Scene& scene, RailTrack& track, const TrainSettings& settings) {
    scene.BeginConstruction();
    engine::Entity& root = scene.CreateEntity("Train");
    root.SetLayer(settings.layer);
    auto& train = root.AddComponent<Train>(settings);
    // Set before construction ends, because OnCreate places nothing without a track.
    train.track = &track;
    // The colours are in the meshes: one white paint for the whole train.
    const auto paint = engine::Material::Colored("Train Paint", engine::kColorWhite);
    train.AddCar(MakeCar(scene, root, "Locomotive", settings.locomotiveSize, settings.layer,
                         std::make_shared<const engine::Mesh>(MakeCarMesh(settings, true)), paint),
                 settings.locomotiveSize.z);
    const auto wagon = std::make_shared<const engine::Mesh>(MakeCarMesh(settings, false));
    for (int i = 1; i <= settings.wagonCount; ++i) {
        train.AddCar(MakeCar(scene, root, "Wagon " + std::to_string(i), settings.wagonSize, settings.layer,
                             wagon, paint),
                     settings.wagonSize.z);
    }
    scene.EndConstruction();
    return root;
}

// cars and lengths share an index, so they must grow together.
void Train::AddCar(engine::Entity& car, float length) {
    cars.emplace_back(car);
    lengths.push_back(length);
}

void Train::OnCreate() {
    if (!track) return;
    head = track->Path().Closest(GetTransform().Position());
    PlaceCars();
}

float Train::Length() const {
    float total = 0.0f;
    for (float l : lengths) total += l;
    // The max keeps an empty list from wrapping the unsigned count below zero. With the default
    // settings: 18 + 6 * 16 + 6 couplings of 1 = 120 m.
    return total + settings.coupling * float(std::max<std::size_t>(lengths.size(), 1) - 1);
}

void Train::SetHeadDistance(float distance) {
    head = distance;
    // Lets a train that has stopped at the end run again.
    reachedEnd = false;
    PlaceCars();
}

void Train::OnFixedUpdate() {
    if (!track || reachedEnd) return;
    const RailPath& path = track->Path();
    head += settings.speed * engine::Time::FixedDeltaTime();
    if (path.IsClosed() && settings.loop) {
        head = std::fmod(head, path.Length());  // keeps the distance small, and so precise
        // fmod keeps the sign, so a train running backwards past the start comes out negative: -2
        // on a 100 m loop becomes 98.
        if (head < 0.0f) head += path.Length();
    } else if (head >= path.Length()) {
        head = path.Length();
        reachedEnd = true;
    }
    PlaceCars();
    // Called last, with the cars already at their final places; reachedEnd makes later steps
    // return early, so the call is not repeated.
    if (reachedEnd && onReachedEnd) onReachedEnd(*this);
}

void Train::PlaceCars() {
    if (!track) return;
    const RailPath& path = track->Path();
    float front = head;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const float length = lengths[i];
        const float centre = front - length * 0.5f;
        // Moved on before the check for a missing car, so a lost wagon leaves a gap and the rest
        // keep their places. With the default sizes and head at 100, the locomotive's centre is at
        // 91 and the first wagon's front at 81.
        front -= length + settings.coupling;
        engine::Entity* car = cars[i].Get();
        if (!car) continue;
        const float bogie = std::max(length * 0.5f - settings.bogieInset, 0.0f);
        const RailSample ahead = path.Sample(centre + bogie);
        const RailSample behind = path.Sample(centre - bogie);
        engine::Vector3 forward = engine::Normalized(ahead.position - behind.position);
        // A car no longer than twice bogieInset has both bogies at one point, which gives no
        // direction, so the track's tangent is used.
        if (forward == engine::kVectorZero) forward = path.Sample(centre).tangent;
        car->GetTransform().SetPositionAndRotation((ahead.position + behind.position) * 0.5f,
                                                   engine::LookRotation(forward));
    }
}

}  // namespace railway
