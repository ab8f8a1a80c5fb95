// Missions 1 and 2 of the career (global 0 and 1) played from the mission menu with the keyboard
// alone, the way a player drives by the HUD: the test reads only what the screen shows (the top
// bar's objective and distance, the speed gauge, the minimap's lines and its arrow, the toasts, the
// win panel) and holds W, S, A, D and space. It follows the minimap's amber line to the pickup,
// stops in the bay until the passenger is on board, follows the green line to the drop-off, stops
// there, and presses NEXT on the win panel; both missions are won and paid.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Image.h"
#include "game/driving/GuidanceLine.h"
#include "game/driving/MinimapCamera.h"
#include "game/driving/MinimapLineRenederer.h"
#include "game/driving/MissionManager.h"
#include "game/driving/MissionObjective.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"

namespace {

using engine::KeyCode;
using engine::Vector2;
using game::MissionObjective;
using safar::testing::DrivingScenarioContext;

// A player at the keyboard who looks at the HUD each frame.
class HudDriver {
public:
    explicit HudDriver(DrivingScenarioContext& ctx) : ctx(ctx) {}
    ~HudDriver() { ReleaseAll(); }

    std::string Objective() { return ctx.IsShown("Objective") ? ctx.TextOf("ObjectiveText").text : ""; }
    std::string Toast() { return ctx.IsShown("Toast") ? ctx.TextOf("ToastMessage").text : ""; }
    float Speed() { return float(std::stoi(ctx.TextOf("SpeedText").text)); }  // km/h, as the gauge reads
    // The distance the objective gives, in metres; none when it gives a hint instead.
    std::optional<float> Distance() {
        const std::string text = Objective();
        const bool km = text.ends_with(" km");
        if (!km && !text.ends_with(" m")) return std::nullopt;
        const auto space = text.rfind(' ', text.size() - (km ? 4 : 3));
        const float value = std::stof(text.substr(space + 1));
        return km ? value * 1000.0f : value;
    }

    // Drives along what the minimap shows (the amber line before the start, then the green one), then
    // to the glowing column over the bay it leads to, and stops in the bay; true once stopped there.
    // The line drops a waypoint 20 m before the car reaches it, a turn's corner too, so the player
    // keeps in mind the corners seen a moment ago and drives through them.
    bool DriveTheLineAndStop(double seconds) {
        remembered.clear();
        for (double t = 0.0; t < seconds; t += DrivingScenarioContext::kFrameSeconds) {
            if (Objective().ends_with(MissionObjective::kWaitInBay)) return StopHere(10.0);
            Remember(ShownLine());
            const std::optional<Vector2> column = ShownMarker();
            const float left = Distance().value_or(0.0f);
            const Vector2 car = CarOnMap();
            while (remembered.size() > 1 && glm::distance(remembered.front(), car) < kLookAhead)
                remembered.erase(remembered.begin());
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
            ctx.Frames(1);
        }
        ReleaseAll();
        return false;
    }

    // Brakes to a standstill and holds the handbrake.
    bool StopHere(double seconds) {
        Hold(KeyCode::W, false);
        Hold(KeyCode::A, false);
        Hold(KeyCode::D, false);
        for (double t = 0.0; t < seconds; t += DrivingScenarioContext::kFrameSeconds) {
            const bool rolling = Speed() > 2.0f;
            Hold(KeyCode::S, rolling);  // at a standstill S would engage reverse
            Hold(KeyCode::Space, !rolling);
            ctx.Frames(1);
            if (!rolling && Speed() <= 1.0f) return true;
        }
        return false;
    }

    void ReleaseAll() {
        for (KeyCode key : {KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D, KeyCode::Space}) Hold(key, false);
    }

private:
    // The line the minimap draws now, in the level plane: point 0 is the car.
    std::vector<Vector2> ShownLine() {
        for (const char* name : {"GuidanceLine", "MinimapLine"}) {
            engine::Entity* entity = ctx.Named(name);
            if (!entity || !entity->ActiveInHierarchy()) continue;
            const auto& points = entity->GetComponent<engine::LineRenderer>()->Positions();
            if (points.size() < 2) continue;
            std::vector<Vector2> line;
            for (const auto& p : points) line.emplace_back(p.x, p.z);
            return line;
        }
        return {};
    }

    static constexpr float kLookAhead = 9.0f;  // m: the player aims this far ahead along the line

    // Keeps every point the line has shown, in order, until the car passes it: the line only loses
    // points (and in the frame of a removal shows one of them out of place), so a point not seen
    // before goes at the end.
    void Remember(const std::vector<Vector2>& line) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            const bool known = std::any_of(remembered.begin(), remembered.end(),
                                           [&](const Vector2& p) { return glm::distance(p, line[i]) < 0.5f; });
            if (!known) remembered.push_back(line[i]);
        }
    }

    // The marker column standing now (the pickup's or the drop-off's), seen in the view.
    std::optional<Vector2> ShownMarker() {
        for (const auto& entity : ctx.Scene().Entities()) {
            if ((entity->Name() != "PickupMarker" && entity->Name() != "DropOffMarker") ||
                !entity->ActiveInHierarchy())
                continue;
            const engine::Vector3 at = entity->GetTransform().Position();
            return Vector2(at.x, at.z);
        }
        return std::nullopt;
    }
    // The map's centre is the car.
    Vector2 CarOnMap() {
        const engine::Vector3 centre = ctx.Named("MinimapCamera")->GetTransform().Position();
        return {centre.x, centre.z};
    }

    // Toward a point of the map: the arrow in its middle gives the car's heading.
    void Steer(Vector2 toward, float cruise) {
        const float heading = ctx.Named("MinimapArrow")->GetComponent<engine::Image>()->rotation;
        const Vector2 d = toward - CarOnMap();
        const float bearing = std::atan2(d.x, d.y) * 180.0f / 3.14159265f;
        float off = std::fmod(bearing - heading + 540.0f, 360.0f) - 180.0f;  // + is to the right
        Hold(KeyCode::D, off > 2.0f);
        Hold(KeyCode::A, off < -2.0f);
        const float wanted = std::fabs(off) > 35.0f ? 12.0f : cruise;
        const float speed = Speed();
        Hold(KeyCode::W, speed < wanted);
        Hold(KeyCode::S, speed > wanted + 8.0f);
    }

    // The point kLaneOffset to the left of the way from the car to it.
    static Vector2 KeptLeft(Vector2 car, Vector2 point) {
        const Vector2 way = point - car;
        const float length = glm::length(way);
        if (length < 1e-3f) return point;
        return point + Vector2(-way.y, way.x) / length * kLaneOffset;
    }
    static constexpr float kLaneOffset = 2.0f;  // m: the middle of a lane of the narrowest road

    void Hold(KeyCode key, bool held) {
        const auto i = std::size_t(key);
        if (held == down[i]) return;
        down[i] = held;
        if (held) {
            engine::Input::Current().PressKey(key);
        } else {
            engine::Input::Current().ReleaseKey(key);
        }
    }

    DrivingScenarioContext& ctx;
    std::vector<Vector2> remembered;  // the way ahead, first point first
    bool down[512] = {};
};

class KeyboardCareerScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
protected:
    DrivingScenarioContext ctx{GetParam()};

    // The reward of a mission, as the missions' content gives it to the drive's finish.
    int Reward(int mission) {
        const auto* finish = ctx.Find<game::MissionManager>();
        EXPECT_NE(finish, nullptr);
        return finish ? finish->winPrice.at(std::size_t(mission)) : -1;
    }

    // One mission from its first frame to the win panel, by the HUD.
    void PlayMission(HudDriver& player, int rupeesBefore, int reward) {
        ASSERT_TRUE(player.Objective().starts_with(MissionObjective::kPickUp)) << player.Objective();
        ASSERT_TRUE(player.DriveTheLineAndStop(60.0)) << player.Objective();
        // Waiting in the bay until the toast says the passenger is on board.
        ASSERT_TRUE(ctx.FramesUntil([&] { return player.Toast() == "Passenger on board"; }, 15.0))
            << player.Objective();
        ASSERT_TRUE(ctx.FramesUntil([&] { return player.Objective().starts_with(MissionObjective::kTakeToDropOff); }, 2.0));
        player.ReleaseAll();
        ASSERT_TRUE(player.DriveTheLineAndStop(300.0)) << player.Objective();
        ASSERT_TRUE(ctx.FramesUntil([&] { return player.Toast() == "Passenger dropped off"; }, 5.0))
            << player.Objective();
        player.ReleaseAll();
        ASSERT_TRUE(ctx.FramesUntil([&] { return ctx.IsShown("WinPanel"); }, 5.0));
        EXPECT_EQ(ctx.TextOf("WinAmountText").text, std::to_string(reward));
        EXPECT_EQ(game::DataManager::GetRupees(), rupeesBefore + reward);
    }
};

TEST_P(KeyboardCareerScenario, TheFirstTwoMissionsArePlayedAndWonByTheHudAlone) {
    game::DataManager::SetRupees(0);
    ctx.StartCareer(0);
    HudDriver player(ctx);
    ASSERT_NO_FATAL_FAILURE(PlayMission(player, 0, Reward(0)));
    EXPECT_EQ(game::DataManager::GetLevel(), "0,1");

    ctx.Press("NextButton");
    ASSERT_TRUE(ctx.WaitForScene(game::BuildIndex::kPlains));
    ctx.Frames(2);
    ASSERT_EQ(game::StaticVar::constantMissionNo, 1);
    ASSERT_NO_FATAL_FAILURE(PlayMission(player, Reward(0), Reward(1)));
    EXPECT_EQ(game::DataManager::GetLevel(), "0,1,2");
}

INSTANTIATE_TEST_SUITE_P(Clocks, KeyboardCareerScenario, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
