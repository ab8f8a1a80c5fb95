#pragma once
// The road facilities of the running driving scene as the wanderer meets them: the toll booths, the
// fuel stations and the level crossings, found once a scene, and a count of the visits the walk has
// made to each kind (a toll panel opening, a refuel menu opening while the car stands in a station,
// the car coming within reach of a crossing while it is closed). It also tells when the next train
// closes a crossing, so that a drive can be timed to meet one.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Engine;
}
namespace game {
class FuelStation;
class RailSignalManager;
class TollBoothManager;
}  // namespace game

namespace safar::testing {

class RoadFacilities {
public:
    // m from a crossing's trigger within which the car is at that crossing.
    static constexpr float kAtCrossing = 40.0f;

    struct Visits {
        int booths = 0;     // toll panels opened
        int crossings = 0;  // closed crossings come up to
        int refuels = 0;    // refuel menus opened in a station
        int refuelMenus = 0;  // refuel menus opened anywhere (an empty tank opens one too)
        std::string Text() const;
    };

    // When the train on a crossing's line next closes it and opens it again, s from now.
    struct Closing {
        float closes = 0.0f;
        float opens = 0.0f;
        float period = 0.0f;  // between two trains
    };

    // Looks again once the scene has switched. Call after every frame.
    void Observe(engine::Engine& engine);
    // A closed crossing holds the player's car on its side of the line: the car seen off the rails on
    // one side while the crossing is closed is never seen on the other within the road before it
    // opens. The fault, or nothing. Call after Observe.
    std::optional<std::string> CheckCrossings(const engine::Vector3& car);

    const std::vector<engine::Ref<game::TollBoothManager>>& Booths() const { return booths; }
    const std::vector<engine::Ref<game::FuelStation>>& Stations() const { return stations; }
    const std::vector<engine::Ref<game::RailSignalManager>>& Crossings() const { return crossings; }
    const Visits& Counted() const { return visits; }

    static bool IsClosed(const game::RailSignalManager& crossing);
    // The car within kAtCrossing of a closed crossing.
    static bool AtClosedCrossing(const game::RailSignalManager& crossing, const engine::Vector3& car);
    // Nothing when no train runs on a line through the crossing.
    std::optional<Closing> NextClosing(engine::Engine& engine, const game::RailSignalManager& crossing) const;

private:
    void Find(engine::Engine& engine);

    std::uint64_t switchSeen = ~std::uint64_t(0);
    std::vector<engine::Ref<game::TollBoothManager>> booths;
    std::vector<engine::Ref<game::FuelStation>> stations;
    std::vector<engine::Ref<game::RailSignalManager>> crossings;
    // Each crossing's line where the road crosses it (none for a crossing on no line), and the side
    // of it the car was held on since the crossing closed (0: not seen off the rails yet).
    struct Line {
        bool known = false;
        engine::Vector3 at{0.0f}, along{0.0f, 0.0f, 1.0f};
        int heldOn = 0;
    };
    std::vector<Line> lines;
    // What was shown or held after the last frame, so that a visit counts once.
    std::set<const void*> open;
    bool refuelShown = false;
    Visits visits;
};

}  // namespace safar::testing
