#pragma once
// Plays the game as a player who tries everything: from the main menu, a seeded random choice at each
// step presses a visible control that takes the pointer (pointer down and up over it, as a finger
// does), drives for a while on the keys or with the driving bot along the mission's route, waits, or
// takes the way home. After every frame it checks what must always hold:
//   - the clock runs below full speed only while a drive's pause menu or settings panel is open;
//   - the way home (HOME, or the pause menu's HOME) reaches the main menu within 10 s;
//   - an open dialog takes the pointer: a control of the top dialog is never covered by what lies
//     behind it, and the walk presses only controls that take the pointer at their middle;
//   - no control a player can see and press (shown, interactable, its graphic catching the pointer,
//     not behind the open dialog) has its middle taken by another shown control for two frames in a
//     row (a screen lays itself out in the frame after it opens, before a player can press on it);
//   - a closed level crossing holds the car on its side of the line;
//   - the wallet moves only by the game's own prices and rewards, each where it is paid (a ledger of
//     each change with its cause) and never goes below 0;
//   - every stored value is well formed (the per-car arrays hold 18 entries, Car and Level are id
//     lists);
//   - no error line in the log (but a cloud write that SIGN IN cut short, which the game reports and
//     makes again at the next save point).
// The first failure ends the walk; its report names the seed, the frame, the last 30 actions and the
// log's last lines, and the walk is written as a replay file. The walk runs the game as the program
// does (the shipped services' configuration, the emulated games client on a cloud folder of its
// own), so `safar --headless --replay FILE` plays it again to the same state.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <random>
#include <string>
#include <vector>

#include "app/cli/ReplayRecorder.h"
#include "packages/vehicle/DrivingBot.h"
#include "packages/vehicle/VehicleInput.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"
#include "tests/scenario/wander/RoadFacilities.h"

namespace safar::testing {

class Wanderer {
public:
    static constexpr std::size_t kActionsReported = 30;
    static constexpr std::size_t kLogLinesReported = 20;
    static constexpr double kWayHomeSeconds = 10.0;  // unscaled: a stopped clock must not hide a hang
    static constexpr float kLegSpeed = 50.0f;         // km/h the bot drives a leg at
    static constexpr float kLongestLeg = 2500.0f;     // m along the lanes
    static constexpr float kLongestWait = 90.0f;      // s at a crossing for its train
    static constexpr double kStuckSeconds = 15.0;     // a car standing this long on a leg ends it
    static constexpr int kPlaysALeg = 3;

    struct Price {
        enum class Where { OffTheRoad, OnTheRoad, Anywhere };  // a drive's scene is on the road
        std::int32_t amount;
        std::string cause;
        Where where;
    };

    struct Failure {
        std::uint64_t frame = 0;
        std::string what;
        std::string report;  // seed, frame, the last actions, the ledger's last entries, the replay file
    };

    // The context is fresh (its Start not yet called); the walk starts the game itself.
    Wanderer(DrivingScenarioContext& ctx, std::uint64_t seed);

    // Walks for that many frames; the first failure, or nothing.
    std::optional<Failure> Walk(std::uint64_t frames, const std::filesystem::path& replayFolder);

    // The walk so far as a replay file (after Walk): `safar --headless --replay` plays it to the
    // same state, since the walk runs the game as the program does.
    bool SaveWalk(const std::filesystem::path& file, std::string& error) const;

    // What every run found clean: steps taken by kind.
    std::string Summary() const;

private:
    struct LedgerEntry {
        std::uint64_t frame;
        std::int32_t change;
        std::string cause;
    };

    void Frame();
    // One frame and the checks after it; false once something failed.
    bool Step();
    std::optional<std::string> CheckInvariants();
    std::optional<std::string> CheckWallet();
    std::optional<std::string> CheckStore() const;
    std::optional<std::string> CheckCovered();
    void PressSomething();
    void Press(engine::Entity& control, const std::string& why);
    void Drive();
    // Drives with the driving bot along the mission's route; false where the drive has none.
    bool DriveTheRoute();
    // Drives a whole leg with the driving bot, in the lanes, to a toll booth, a fuel station (where
    // it stops) or a level crossing (timed to meet a train), pressing nothing on the way; where a
    // panel opens or the crossing closes, plays there (PlayHere) and drives on. False where the
    // scene has no lane to any of them.
    bool DriveALeg();
    // A few of the walk's own steps where the car stands: presses, waits, now and then the way home.
    // False once the drive is over (another scene, no car).
    bool PlayHere();
    bool StillDriving();
    // The driving bot on the car, advising: the walk holds its controls on a controller through the
    // game's input before every frame (Step), so a replay of the walk drives the same.
    vehicle::DrivingBot& TakeThePilot(engine::Entity& car);
    void LetGoOfThePilot();
    void Steer(const vehicle::VehicleInput& controls);
    void WayHome();
    std::vector<engine::Entity*> PressableControls(std::string* hiddenFault);
    void Note(std::string action);
    std::string Report(const std::string& what, const std::filesystem::path& replay) const;

    DrivingScenarioContext& ctx;
    std::uint64_t seed;
    std::mt19937_64 random;
    std::unique_ptr<game::ReplayRecorder> recorder;
    std::uint64_t frames = 0;
    std::optional<std::string> failure;  // the first, which ends the walk
    std::size_t logSeen = 0;
    std::deque<std::string> actions;
    // Each pressable control and the other control over its middle, as the last frame found them.
    std::set<std::pair<const engine::Entity*, const engine::Entity*>> coveredLastFrame;
    std::vector<LedgerEntry> ledger;
    std::vector<Price> prices;  // every amount the game moves
    std::int32_t rupees = 0;
    RoadFacilities facilities;
    engine::Ref<vehicle::DrivingBot> pilot;
    std::int32_t presses = 0, drives = 0, routeDrives = 0, legs = 0, waysHome = 0, scenesSeen = 0;
    int lastScene = -1;
    bool signedInAgain = false;  // SIGN IN has been pressed
};

}  // namespace safar::testing
