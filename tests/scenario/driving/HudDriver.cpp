/*
 * Drives the car as a closed loop over frames: each turn of the loop reads the HUD's entities,
 * turns them into key states and steps the engine once. DriveTheLineAndStop joins the parts: the
 * minimap line feeds the remembered points, Steer aims at the first of them or at the marker, and
 * StopHere brakes at the end. Key changes go through Hold, whose record of pressed keys is shared
 * by the methods and decides what is sent to the input. The handbrake outlasts a successful stop,
 * so ReleaseAll must come before the next drive.
 */
#include "tests/scenario/driving/HudDriver.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/driving/MissionObjective.h"

namespace safar::testing {

using engine::KeyCode;
using engine::Vector2;
using game::MissionObjective;

// Passes over an entity being destroyed, so a live one of the same name further on is still found.
// An inactive entity does count.
engine::Entity* HudDriver::Named(std::string_view name) {
    for (const auto& entity : engine.GetScene().Entities()) {
        if (entity->Name() == name && !entity->IsDestroying()) return entity.get();
    }
    return nullptr;
}

bool HudDriver::IsShown(std::string_view name) {
    engine::Entity* entity = Named(name);
    return entity && entity->ActiveInHierarchy();
}

std::string HudDriver::TextOf(std::string_view name) {
    engine::Entity* entity = Named(name);
    const auto* text = entity ? entity->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "";
}

// TextOf reads hidden text too, so the container is checked first; otherwise a text no longer on
// the screen would count.
std::string HudDriver::Objective() {
    return IsShown("Objective") ? TextOf("ObjectiveText") : "";
}
std::string HudDriver::Toast() {
    return IsShown("Toast") ? TextOf("ToastMessage") : "";
}

float HudDriver::Speed() {
    const std::string text = TextOf("SpeedText");
    // stoi reads the leading digits and ignores the unit: "72 km/h" gives 72.
    return text.empty() ? 0.0f : float(std::stoi(text));
}

std::optional<float> HudDriver::Distance() {
    const std::string text = Objective();
    const bool km = text.ends_with(" km");
    if (!km && !text.ends_with(" m")) return std::nullopt;
    // The search starts just before the unit's own space and so finds the one before the number:
    // in "Go 1.2 km" it starts at index 5, finds 2, and 1.2 becomes 1200 m. With no earlier space,
    // npos + 1 wraps to 0 and the text is parsed from its start.
    const auto space = text.rfind(' ', text.size() - (km ? 4 : 3));
    const float value = std::stof(text.substr(space + 1));
    return km ? value * 1000.0f : value;
}

bool HudDriver::DriveTheLineAndStop(double seconds) {
    // Corners left from an earlier leg would pull the car back.
    remembered.clear();
    for (double t = 0.0; t < seconds; t += kFrameSeconds) {
        if (Objective().ends_with(MissionObjective::kWaitInBay)) return StopHere(10.0);
        Remember(ShownLine());
        const std::optional<Vector2> column = ShownMarker();
        const float left = Distance().value_or(0.0f);
        const Vector2 car = CarOnMap();
        // The last point is kept even when close, so there is still something to steer at if no
        // marker stands.
        while (remembered.size() > 1 && glm::distance(remembered.front(), car) < kLookAhead)
            remembered.erase(remembered.begin());
        // An objective without a distance counts as 0 m, so a standing column then wins over the
        // line.
        if (column && (left < 30.0f || remembered.empty())) {
            // Close by, the column is easier to aim at than the line.
            if (glm::distance(*column, car) < 2.5f) return StopHere(10.0);
            Steer(*column, 12.0f);
        } else if (!remembered.empty()) {
            // Along the line in the left lane, as traffic keeps left: on the road's middle the car
            // meets the oncoming traffic head-on in a junction.
            Steer(KeptLeft(car, remembered.front()), left < 80.0f ? 20.0f : 32.0f);
        } else {
            break;  // nothing on the screen says where to go
        }
        engine.Frame();
    }
    ReleaseAll();
    return false;
}

bool HudDriver::StopHere(double seconds) {
    Hold(KeyCode::W, false);
    Hold(KeyCode::A, false);
    Hold(KeyCode::D, false);
    for (double t = 0.0; t < seconds; t += kFrameSeconds) {
        const bool rolling = Speed() > 2.0f;
        Hold(KeyCode::S, rolling);  // at a standstill S would engage reverse
        Hold(KeyCode::Space, !rolling);
        engine.Frame();
        // Success takes a reading of 2 or less before the frame and 1 or less after it; a car that
        // picks up speed again goes back to the brake.
        if (!rolling && Speed() <= 1.0f) return true;
    }
    return false;
}

void HudDriver::ReleaseAll() {
    for (KeyCode key : {KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D, KeyCode::Space}) Hold(key, false);
}

void HudDriver::PlayToTheWin() {
    ASSERT_TRUE(Objective().starts_with(MissionObjective::kPickUp)) << Objective();
    ASSERT_TRUE(DriveTheLineAndStop(60.0)) << Objective();
    // Waiting in the bay until the toast says the passenger is on board.
    ASSERT_TRUE(FramesUntil([&] { return Toast() == "Passenger on board"; }, 15.0)) << Objective();
    ASSERT_TRUE(FramesUntil([&] { return Objective().starts_with(MissionObjective::kTakeToDropOff); }, 2.0));
    // Steer never touches Space, so the handbrake held during the wait must be let go here.
    ReleaseAll();
    ASSERT_TRUE(DriveTheLineAndStop(300.0)) << Objective();
    ASSERT_TRUE(FramesUntil([&] { return Toast() == "Passenger dropped off"; }, 5.0)) << Objective();
    ReleaseAll();
    ASSERT_TRUE(FramesUntil([&] { return IsShown("WinPanel"); }, 5.0));
}

bool HudDriver::FramesUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine::Time::UnscaledElapsedPrecise() + seconds;
    while (engine::Time::UnscaledElapsedPrecise() < end) {
        if (done()) return true;
        engine.Frame();
    }
    // The last frame may have met the condition just as the time ran out.
    return done();
}

std::vector<Vector2> HudDriver::ShownLine() {
    for (const char* name : {"GuidanceLine", "MinimapLine"}) {
        engine::Entity* entity = Named(name);
        if (!entity || !entity->ActiveInHierarchy()) continue;
        const auto& points = entity->GetComponent<engine::LineRenderer>()->Positions();
        if (points.size() < 2) continue;
        std::vector<Vector2> line;
        for (const auto& p : points) line.emplace_back(p.x, p.z);
        return line;
    }
    return {};
}

void HudDriver::Remember(const std::vector<Vector2>& line) {
    for (std::size_t i = 1; i < line.size(); ++i) {
        const bool known = std::any_of(remembered.begin(), remembered.end(),
                                       [&](const Vector2& p) { return glm::distance(p, line[i]) < 0.5f; });
        if (!known) remembered.push_back(line[i]);
    }
}

std::optional<Vector2> HudDriver::ShownMarker() {
    // Named would stop at an inactive marker; this search goes on to one that is active.
    for (const auto& entity : engine.GetScene().Entities()) {
        if ((entity->Name() != "PickupMarker" && entity->Name() != "DropOffMarker") ||
            !entity->ActiveInHierarchy())
            continue;
        const engine::Vector3 at = entity->GetTransform().Position();
        return Vector2(at.x, at.z);
    }
    return std::nullopt;
}

Vector2 HudDriver::CarOnMap() {
    const engine::Vector3 centre = Named("MinimapCamera")->GetTransform().Position();
    return {centre.x, centre.z};
}

void HudDriver::Steer(Vector2 toward, float cruise) {
    const float heading = Named("MinimapArrow")->GetComponent<engine::Image>()->rotation;
    const Vector2 d = toward - CarOnMap();
    const float bearing = std::atan2(d.x, d.y) * 180.0f / 3.14159265f;
    // Wraps the difference into -180 to 180 so the car takes the shorter turn: bearing -170 and
    // heading 170 give 200 - 180 = 20, a slight right rather than 340 degrees left.
    float off = std::fmod(bearing - heading + 540.0f, 360.0f) - 180.0f;  // + is to the right
    Hold(KeyCode::D, off > 2.0f);
    Hold(KeyCode::A, off < -2.0f);
    const float wanted = std::fabs(off) > 35.0f ? 12.0f : cruise;
    const float speed = Speed();
    Hold(KeyCode::W, speed < wanted);
    Hold(KeyCode::S, speed > wanted + 8.0f);
}

Vector2 HudDriver::KeptLeft(Vector2 car, Vector2 point) {
    const Vector2 way = point - car;
    const float length = glm::length(way);
    if (length < 1e-3f) return point;
    // (-y, x) is the way turned a quarter to the left: from (0, 0) to (0, 10) the aim becomes (-2,
    // 10).
    return point + Vector2(-way.y, way.x) / length * kLaneOffset;
}

void HudDriver::Hold(KeyCode key, bool held) {
    const auto i = std::size_t(key);
    // Only changes reach the input, so a key asked for in every frame is pressed once and stays
    // held.
    if (held == down[i]) return;
    down[i] = held;
    if (held) {
        engine::Input::Current().PressKey(key);
    } else {
        engine::Input::Current().ReleaseKey(key);
    }
}

}  // namespace safar::testing
