/*
 * Builds the map's small moving models, the walker, the barriers and the signal, as entity trees
 * of boxes and spheres, along with the animator controllers that move them. A controller's tracks
 * find their parts by child name, such as "LegL", "Arm" or "LampA", so a name changed in a Make
 * method must change in its controller too. MakePassenger and MakeSignal attach their own
 * controllers, while MakeBarrier is given one, as toll and crossing barriers share a model but not
 * a behaviour. The parts are built in a pose the default state agrees with, provided MakeBarrier's
 * raised flag suits its controller.
 */
#include "game/scenes/world/MapModels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

using engine::AnimationClip;
using engine::AnimationTrack;
using engine::AnimatorCondition;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameter;
using engine::AnimatorParameterType;
using engine::Quaternion;
using engine::Vector3;

// The walker's proportions (m): hips at kHip above the feet.
constexpr float kHip = 0.85f;
// Equal to kHip, so that a straight leg hung from the hip ends at the ground, y = 0.
constexpr float kLeg = 0.85f;
// The centre of a box 0.62 high, which spans 0.86 to 1.48: just above the hips and just below the
// head, whose lowest point is 1.49.
constexpr Vector3 kBodyStanding{0.0f, 1.17f, 0.0f};
constexpr Vector3 kHeadStanding{0.0f, 1.62f, 0.0f};
constexpr float kLegApart = 0.11f;
constexpr float kStepDegrees = 28.0f;
// One full cycle, in which each leg swings over and back again.
constexpr float kStrideSeconds = 0.8f;
constexpr float kPoseSeconds = 0.25f;
constexpr float kBarrierSeconds = 3.0f;  // a crossing arm's swing
constexpr float kTollArmSeconds = 1.5f;
constexpr float kFlashSeconds = 1.0f;  // a lamp's cycle: lit for the first half
constexpr float kPostHeight = 1.1f;    // m, where a barrier arm is hinged

std::shared_ptr<const engine::Mesh> SharedBox(const Vector3& size) {
    return std::make_shared<const engine::Mesh>(engine::MakeBox(size));
}

// A barrier's arm from its hinge along +x, red and white bands a driver sees from afar, lit or not.
engine::Mesh StripedArm(float length) {
    constexpr float kBand = 0.6f;  // m
    constexpr engine::Color kRed{0.85f, 0.08f, 0.06f, 1.0f};
    constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    // Rounds to whole bands and then stretches them to fit: 4 m gives 7 bands of about 0.57 m. At
    // least one, so that a very short arm does not divide by zero.
    const int bands = std::max(1, int(std::lround(length / kBand)));
    const float band = length / float(bands);
    std::vector<engine::ColoredBox> boxes;
    for (int i = 0; i < bands; ++i) {
        // Each box is centred half a band past its start, so the arm begins exactly at x = 0, the
        // hinge.
        boxes.push_back({{(float(i) + 0.5f) * band, 0.0f, 0.0f}, {band, 0.2f, 0.1f}, i % 2 == 0 ? kRed : kWhite});
    }
    return engine::MakeColoredBoxes(boxes, "Barrier Arm");
}

// With a null mesh the entity is a bare pivot: turning it swings its children about that point, as
// the hips and the barrier hinge need. The position is relative to the parent.
engine::Entity& Part(engine::Scene& scene, engine::Entity& parent, const std::string& name, const Vector3& at,
                     std::shared_ptr<const engine::Mesh> mesh,
                     const std::shared_ptr<engine::Material>& material) {
    engine::Entity& e = scene.CreateEntity(name, &parent);
    e.GetTransform().SetLocalPosition(at);
    if (mesh) e.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
    return e;
}

AnimatorCondition Equals(const char* parameter, int value) {
    return {AnimatorConditionMode::Equals, parameter, float(value)};
}

AnimatorCondition On(const char* trigger) {
    return {AnimatorConditionMode::If, trigger, 0.0f};
}

// Turns a leg about the sideways axis; negative degrees bring it forward, as the seated pose's -90
// does.
Quaternion Swing(float degrees) {
    return engine::AngleAxis(degrees, engine::kVectorRight);
}
// The arm lies along +x, so a turn about the forward axis tips it up. The controllers and
// MakeBarrier share this, so a barrier built raised matches the Raised state exactly.
Quaternion ArmRaised() {
    return engine::AngleAxis(MapModels::kArmRaisedDegrees, engine::kVectorForward);
}

// Leaves the clip's loop flag alone; the walk and the warning lamps set theirs afterwards.
AnimationClip Pose(float seconds, std::vector<AnimationTrack> tracks) {
    AnimationClip clip;
    clip.duration = seconds;
    clip.tracks = std::move(tracks);
    return clip;
}

}  // namespace

AnimatorController MapModels::PassengerController() {
    AnimatorController c;
    c.parameters.push_back({kPlayerState, AnimatorParameterType::Int});
    // The same hip positions as MakePassenger gives the leg pivots; the two must agree or the legs
    // jump when a clip plays.
    const Vector3 hipL{-kLegApart, kHip, 0.0f}, hipR{kLegApart, kHip, 0.0f};
    // Puts the parts back at standing height. Stand and Walk both need it, because Sit lowers them
    // all by kHip.
    const auto standing = [&](float seconds) {
        return std::vector<AnimationTrack>{AnimationTrack::MoveTo("Body", kBodyStanding, seconds),
                                           AnimationTrack::MoveTo("Head", kHeadStanding, seconds),
                                           AnimationTrack::MoveTo("LegL", hipL, seconds),
                                           AnimationTrack::MoveTo("LegR", hipR, seconds)};
    };
    auto stand = standing(kPoseSeconds);
    // Walk can stop with the legs apart and Sit leaves them at -90 degrees, so Stand has to
    // straighten them as well.
    stand.push_back(AnimationTrack::RotateTo("LegL", engine::kQuaternionIdentity, kPoseSeconds));
    stand.push_back(AnimationTrack::RotateTo("LegR", engine::kQuaternionIdentity, kPoseSeconds));

    // Coming from Sit, the body rises within the first 0.1 s, while the legs already swing.
    AnimationClip walk = Pose(kStrideSeconds, standing(0.1f));
    walk.loop = true;
    // The opposite signs keep the legs in opposite phase: at 0 s LegL is at 28 degrees and LegR at
    // -28, at 0.4 s they have changed over. The last key equals the first, so the loop repeats
    // without a jump.
    for (const auto& [leg, sign] : {std::pair{"LegL", 1.0f}, std::pair{"LegR", -1.0f}}) {
        AnimationTrack swing;
        swing.path = leg;
        swing.rotationKeys = {{0.0f, Swing(sign * kStepDegrees)},
                              {kStrideSeconds * 0.5f, Swing(-sign * kStepDegrees)},
                              {kStrideSeconds, Swing(sign * kStepDegrees)}};
        walk.tracks.push_back(std::move(swing));
    }

    // Seated: the hips drop to the origin and the legs reach forward.
    const Vector3 down{0.0f, -kHip, 0.0f};
    // The body's centre drops from 1.17 to 0.32 and the head's from 1.62 to 0.77. The root thus
    // marks the feet when standing but the hips when seated, and has to be placed accordingly.
    AnimationClip sit =
        Pose(kPoseSeconds, {AnimationTrack::MoveTo("Body", kBodyStanding + down, kPoseSeconds),
                            AnimationTrack::MoveTo("Head", kHeadStanding + down, kPoseSeconds),
                            AnimationTrack::MoveTo("LegL", hipL + down, kPoseSeconds),
                            AnimationTrack::MoveTo("LegR", hipR + down, kPoseSeconds),
                            AnimationTrack::RotateTo("LegL", Swing(-90.0f), kPoseSeconds),
                            AnimationTrack::RotateTo("LegR", Swing(-90.0f), kPoseSeconds)});
    c.states = {
        {"Stand", Pose(kPoseSeconds, std::move(stand))}, {"Walk", std::move(walk)}, {"Sit", std::move(sit)}};
    // No source state is named in these, so kPlayerState alone picks the pose: 0 stands, 1 walks,
    // 2 sits.
    c.transitions = {{"", "Stand", {Equals(kPlayerState, 0)}},
                     {"", "Walk", {Equals(kPlayerState, 1)}},
                     {"", "Sit", {Equals(kPlayerState, 2)}}};
    c.defaultState = "Stand";
    return c;
}

AnimatorController MapModels::TollBarrierController() {
    AnimatorController c;
    c.parameters.push_back({"Open", AnimatorParameterType::Trigger});
    c.states = {
        {"Closed", Pose(0.1f, {AnimationTrack::RotateTo("Arm", engine::kQuaternionIdentity, 0.1f)})},
        {"Open", Pose(kTollArmSeconds, {AnimationTrack::RotateTo("Arm", ArmRaised(), kTollArmSeconds)})}};
    // The only transition: nothing leads back to Closed, so the arm stays up once Open has fired.
    c.transitions = {{"Closed", "Open", {On("Open")}}};
    c.defaultState = "Closed";
    return c;
}

AnimatorController MapModels::CrossingBarrierController() {
    AnimatorController c;
    // The same trigger names as the signal lamps use, so a crossing's arms and lamps can be driven
    // by the same two words.
    c.parameters = {{"Close", AnimatorParameterType::Trigger}, {"Open", AnimatorParameterType::Trigger}};
    c.states = {
        {"Raised", Pose(kBarrierSeconds, {AnimationTrack::RotateTo("Arm", ArmRaised(), kBarrierSeconds)})},
        {"Lowered", Pose(kBarrierSeconds,
                         {AnimationTrack::RotateTo("Arm", engine::kQuaternionIdentity, kBarrierSeconds)})}};
    // Each trigger is heard in one state only: Close while Raised, Open while Lowered.
    c.transitions = {{"Raised", "Lowered", {On("Close")}}, {"Lowered", "Raised", {On("Open")}}};
    c.defaultState = "Raised";
    return c;
}

AnimatorController MapModels::SignalLampController() {
    AnimatorController c;
    c.parameters = {{"Close", AnimatorParameterType::Trigger}, {"Open", AnimatorParameterType::Trigger}};
    // These tracks carry only on/off keys. Clear needs both of them, since Warning leaves one of
    // the two lamps off whenever it is interrupted.
    AnimationTrack steadyA{"LampA", {}, {}, {{0.0f, true}}};
    AnimationTrack steadyB{"LampB", {}, {}, {{0.0f, true}}};
    // LampA is on from 0 to 0.5 s and LampB from 0.5 to 1 s, so exactly one is lit at a time while
    // the clip loops.
    AnimationTrack flashA{"LampA", {}, {}, {{0.0f, true}, {kFlashSeconds * 0.5f, false}}};
    AnimationTrack flashB{"LampB", {}, {}, {{0.0f, false}, {kFlashSeconds * 0.5f, true}}};
    AnimationClip warning = Pose(kFlashSeconds, {flashA, flashB});
    warning.loop = true;
    c.states = {{"Clear", Pose(0.1f, {steadyA, steadyB})}, {"Warning", std::move(warning)}};
    c.transitions = {{"Clear", "Warning", {On("Close")}}, {"Warning", "Clear", {On("Open")}}};
    c.defaultState = "Clear";
    return c;
}

engine::Entity& MapModels::MakePassenger(engine::Scene& scene, engine::Entity* parent,
                                         const std::string& name,
                                         const std::shared_ptr<engine::Material>& clothes,
                                         const std::shared_ptr<engine::Material>& skin) {
    // Made once and shared by all the walkers; only the materials differ from one to the next.
    static const auto body = SharedBox({0.44f, 0.62f, 0.24f});
    static const auto head = std::make_shared<const engine::Mesh>(engine::MakeSphere(0.13f, 8, 6));
    static const auto leg = SharedBox({0.15f, kLeg, 0.16f});
    engine::Entity& root = scene.CreateEntity(name, parent);
    Part(scene, root, "Body", kBodyStanding, body, clothes);
    Part(scene, root, "Head", kHeadStanding, head, skin);
    // The named leg is an empty pivot at the hip, and the visible box hangs half its length below
    // it. Were the box itself the animated part, it would turn about its middle instead of the
    // hip.
    for (const auto& [legName, x] : {std::pair{"LegL", -kLegApart}, std::pair{"LegR", kLegApart}}) {
        engine::Entity& hip = Part(scene, root, legName, {x, kHip, 0.0f}, nullptr, nullptr);
        Part(scene, hip, "Shin", {0.0f, -kLeg * 0.5f, 0.0f}, leg, clothes);
    }
    root.AddComponent<engine::Animator>(PassengerController());
    return root;
}

// raised must fit the controller's default state: true for the crossing's Raised, false for the
// toll's Closed. Otherwise the arm would start in one pose and swing to the other as soon as the
// animator runs.
engine::Entity& MapModels::MakeBarrier(engine::Scene& scene, engine::Entity* parent, const std::string& name,
                                       float armLength, bool raised, AnimatorController controller,
                                       const std::shared_ptr<engine::Material>& post,
                                       const std::shared_ptr<engine::Material>& arm) {
    // Stands 0.2 m taller than the hinge, 1.3 m in all, and is centred at half that so its foot is
    // at y = 0.
    static const auto postMesh = SharedBox({0.3f, kPostHeight + 0.2f, 0.3f});
    engine::Entity& root = scene.CreateEntity(name, parent);
    Part(scene, root, "Post", {0.0f, (kPostHeight + 0.2f) * 0.5f, 0.0f}, postMesh, post);
    engine::Entity& hinge = Part(scene, root, "Arm", {0.0f, kPostHeight, 0.0f}, nullptr, nullptr);
    if (raised) hinge.GetTransform().SetLocalRotation(ArmRaised());
    // Made anew for each barrier because its length varies, unlike the shared post. It needs no
    // offset, as the arm's mesh already starts at the hinge.
    Part(scene, hinge, "Bar", {0.0f, 0.0f, 0.0f}, std::make_shared<const engine::Mesh>(StripedArm(armLength)), arm);
    root.AddComponent<engine::Animator>(std::move(controller));
    return root;
}

engine::Entity& MapModels::MakeSignal(engine::Scene& scene, engine::Entity* parent, const std::string& name,
                                      const std::shared_ptr<engine::Material>& post,
                                      const std::shared_ptr<engine::Material>& lamp) {
    static const auto postMesh = SharedBox({0.2f, 3.0f, 0.2f});
    static const auto lampMesh = std::make_shared<const engine::Mesh>(engine::MakeSphere(0.2f, 8, 6));
    engine::Entity& root = scene.CreateEntity(name, parent);
    Part(scene, root, "Post", {0.0f, 1.5f, 0.0f}, postMesh, post);
    // Both lamps share one mesh and one material, so flashing works by switching the entities by
    // name. Both start lit, as in the Clear state.
    Part(scene, root, "LampA", {-0.35f, 2.6f, 0.0f}, lampMesh, lamp);
    Part(scene, root, "LampB", {0.35f, 2.6f, 0.0f}, lampMesh, lamp);
    root.AddComponent<engine::Animator>(SignalLampController());
    return root;
}

}  // namespace game
