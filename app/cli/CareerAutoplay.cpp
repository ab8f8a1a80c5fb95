#include "app/cli/CareerAutoplay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <iomanip>
#include <optional>
#include <sstream>

#include "app/cli/GameTimeDelays.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/driving/MinimapLineRenederer.h"
#include "game/driving/MissionManager.h"
#include "game/driving/MissionStartManager.h"
#include "game/driving/TollBoothManager.h"
#include "game/flow/Map2Loader.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/vehicle/DrivingBot.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace game {
namespace {

constexpr float kBotSpeedKmh = 40.0f;
constexpr float kStoppedSpeed = 0.25f;  // m/s: standing, as the start bay wants it
constexpr int kRefuelRupees = 1000;
// Rupees an upgrade must leave: a toll each way and a full tank, with some over.
constexpr int kReserveRupees = 2 * TollBoothManager::kTollRupees + kRefuelRupees + 1000;

}  // namespace

// The run's moves, one frame at a time, with the bookkeeping of the mission under way.
class CareerAutoplay::Steps {
public:
    Steps(CareerAutoplay& owner, std::string& failure)
        : owner(owner), engine(owner.engine), failure(failure) {}

    bool Mission(int mission) {
        receipt = {};
        receipt.mission = mission;
        rupees = DataManager::GetRupees();
        what = "mission " + std::to_string(mission);
        if (!ToMissionMenu()) return false;
        if (!Press("MissionButton" + std::to_string(mission))) return false;
        if (!WaitForScene(BuildIndex::kPlains, "the first map to open")) return false;
        const double opened = owner.gameSeconds;
        if (!PlayOnMap()) return false;
        receipt.seconds = owner.gameSeconds - opened;
        owner.receipts.push_back(receipt);
        return Press("WinHomeButton");
    }

private:
    // ---- Frames and waiting ----

    // One frame; returns its game seconds (unscaled: a stopped clock still takes time).
    double Frame() {
        engine.Frame();
        const double seconds = engine::Time::UnscaledDeltaTime();
        owner.gameSeconds += seconds;
        MeasureDistance();
        const int now = DataManager::GetRupees();
        if (now > rupees) receipt.earned += now - rupees;
        if (now < rupees) receipt.spent += rupees - now;
        rupees = now;
        SettlePanels();
        Unstick(seconds);
        return seconds;
    }

    // The car's own travel; a jump of more than a frame's drive is a spawn or a new scene.
    void MeasureDistance() {
        const vehicle::VehicleController* car = Car();
        if (!car) {
            lastPosition.reset();
            return;
        }
        const engine::Vector3 at = car->GetTransform().Position();
        if (lastPosition && glm::length(at - *lastPosition) < kLongestFrameDrive)
            receipt.kilometres += double(glm::length(at - *lastPosition)) / 1000.0;
        lastPosition = at;
    }

    bool Fail(const std::string& why) {
        failure = what + ": " + why;
        return false;
    }

    // Runs frames until done() holds; false (with the reason) after that many seconds of game time.
    bool Until(const std::function<bool()>& done, double seconds, const std::string& waitingFor) {
        for (double t = 0.0; t < seconds;) {
            if (done()) return true;
            t += Frame();
        }
        return done() || Fail(waitingFor + " did not come within " + std::to_string(int(seconds)) + " s");
    }

    bool WaitForScene(int index, const std::string& waitingFor) {
        const bool ok =
            Until([&] { return engine.Scenes().ActiveBuildIndex() == index && !engine.Scenes().IsLoading(); },
                  120.0, waitingFor);
        if (ok) FindPanels();
        return ok;
    }

    // ---- The screens ----

    engine::Entity* Named(std::string_view name) const {
        for (const auto& entity : engine.GetScene().Entities()) {
            if (entity->Name() == name && !entity->IsDestroying()) return entity.get();
        }
        return nullptr;
    }
    bool Shown(std::string_view name) const {
        const engine::Entity* entity = Named(name);
        return entity && entity->ActiveInHierarchy();
    }
    // As the player's click on a shown button.
    bool Press(const std::string& name) {
        engine::Entity* entity = Named(name);
        auto* button = entity ? entity->GetComponent<engine::Button>() : nullptr;
        if (!button || !entity->ActiveInHierarchy()) return Fail("no button " + name + " to press");
        button->Press();
        return true;
    }
    // The whole number a label shows ("Rs 2,500" reads 2500); nothing when it shows none.
    std::optional<long long> NumberOn(std::string_view name) const {
        const engine::Entity* entity = Named(name);
        const auto* text = entity ? entity->GetComponent<engine::Text>() : nullptr;
        if (!text) return std::nullopt;
        long long value = 0;
        bool any = false;
        for (char c : text->text) {
            if (!std::isdigit(static_cast<unsigned char>(c))) continue;
            value = value * 10 + (c - '0');
            any = true;
        }
        if (!any) return std::nullopt;
        return value;
    }

    // Main menu, CAREER, the garage (an upgrade when affordable), CONTINUE.
    bool ToMissionMenu() {
        if (!WaitForScene(BuildIndex::kMainMenu, "the main menu")) return false;
        if (!Until([&] { return Shown("CareerButton"); }, 10.0, "the main menu's CAREER button"))
            return false;
        if (!Press("CareerButton") || !WaitForScene(BuildIndex::kGarage, "the garage")) return false;
        if (!Until([&] { return Shown("ContinueButton"); }, 10.0, "the garage's CONTINUE button"))
            return false;
        BuyAnUpgrade();
        return Press("ContinueButton") && WaitForScene(BuildIndex::kMissionMenu, "the mission menu");
    }

    void BuyAnUpgrade() {
        if (!Shown("UpgradeButton")) return;
        Named("UpgradeButton")->GetComponent<engine::Button>()->Press();
        Frame();
        std::string cheapest;
        long long price = 0;
        for (const char* kind : {"Speed", "Fuel", "Nitro"}) {
            const std::string button = std::string(kind) + "RupeesButton";
            const auto cost = NumberOn(std::string(kind) + "PriceRupees");
            if (!cost || !Shown(button) || !Named(button)->GetComponent<engine::Button>()->IsInteractable())
                continue;
            if (cheapest.empty() || *cost < price) {
                cheapest = button;
                price = *cost;
            }
        }
        if (!cheapest.empty() && DataManager::GetRupees() - price >= kReserveRupees) {
            Named(cheapest)->GetComponent<engine::Button>()->Press();
            Frame();
        }
        if (Shown("CloseUpgradeButton")) Named("CloseUpgradeButton")->GetComponent<engine::Button>()->Press();
        Frame();
    }

    // The map's toll panels and refuel menu, found once per scene; settled each frame they show.
    void FindPanels() {
        tollPanels.clear();
        refuelMenu = {};
        for (const auto& entity : engine.GetScene().Entities()) {
            const std::string& name = entity->Name();
            if (name.rfind("TollPanel", 0) == 0) tollPanels.emplace_back(*entity);
            if (name == "RefuelMenu") refuelMenu = *entity;
        }
    }
    void SettlePanels() {
        for (const auto& panel : tollPanels) {
            if (!panel || !panel->ActiveInHierarchy()) continue;
            const std::string n = panel->Name().substr(std::string("TollPanel").size());
            const bool pay = DataManager::GetRupees() >= TollBoothManager::kTollRupees;
            if (engine::Entity* button = Named((pay ? "TollPayButton" : "TollWatchAdButton") + n))
                button->GetComponent<engine::Button>()->Press();
        }
        if (refuelMenu && refuelMenu->ActiveInHierarchy()) {
            const bool pay = DataManager::GetRupees() >= kRefuelRupees;
            if (engine::Entity* button = Named(pay ? "RefuelPayButton" : "RefuelWatchAdButton"))
                button->GetComponent<engine::Button>()->Press();
        }
    }

    // ---- The drive ----

    // The bot drives as if the road were empty and pushes what stands in its way. Standing still
    // for long outside a toll booth or a closed crossing (two cars nose to nose in a junction, each
    // waiting for the other, a knot of traffic round the car, or the car shoved against a kerb post),
    // the traffic cars touching the car are taken off the road, as if they had driven away, and the
    // car backs off for a moment before the bot drives on along what is left of its route.
    void Unstick(double seconds) {
        vehicle::VehicleController* car = Car();
        auto* bot = car ? car->GetEntity().GetComponent<vehicle::DrivingBot>() : nullptr;
        if (!bot) return;
        if (reversing > 0.0) {
            reversing -= seconds;
            vehicle::VehicleInput& in = car->Input();
            in.Release();
            in.brake = 1.0f;  // the automatic gearbox takes a held brake at a standstill as reverse
            if (reversing <= 0.0) {
                std::vector<engine::Vector3> rest(bot->Route().begin() + std::ptrdiff_t(resumeAt),
                                                  bot->Route().end());
                bot->SetEnabled(true);
                bot->SetRoute(std::move(rest), kBotSpeedKmh);
            }
            return;
        }
        if (!bot->IsActiveAndEnabled() || bot->HasArrived() || CarSpeed() > 0.5f) {
            standing = 0.0;
            return;
        }
        standing += seconds;
        if (standing < kLongestStand) return;
        standing = 0.0;
        const engine::Vector3 at = car->GetTransform().Position();
        for (traffic::TrafficCar* other : engine.GetScene().FindObjectsOfType<traffic::TrafficCar>()) {
            if (glm::length(other->GetTransform().Position() - at) < kKnotRadius) {
                engine::Destroy(other->GetEntity());
                ++owner.trafficCarsCleared;
            }
        }
        resumeAt = std::min(bot->NextWaypoint(), bot->Route().size() - 1);
        bot->SetEnabled(false);
        reversing = kBackOffSeconds;
        ++owner.backOffs;
    }

    vehicle::VehicleController* Car() const { return vehicle::VehicleSpawner::PlayerVehicle().Get(); }
    float CarSpeed() const {
        const auto* body = Car()->GetEntity().GetComponent<engine::RigidBody>();
        return body ? glm::length(body->Velocity()) : 0.0f;
    }

    // Along the points to the last; done() (else standing at the last point) ends it.
    bool Drive(std::vector<engine::Vector3> points, const std::function<bool()>& done,
               const std::string& waitingFor) {
        if (!Car()) return Fail("no car to drive");
        engine::Entity& car = Car()->GetEntity();
        auto* bot = car.GetComponent<vehicle::DrivingBot>();
        if (!bot) bot = &car.AddComponent<vehicle::DrivingBot>();
        bot->SetEnabled(true);
        float length = 0.0f;
        engine::Vector3 from = car.GetTransform().Position();
        for (const auto& p : points) {
            length += glm::length(p - from);
            from = p;
        }
        bot->SetRoute(std::move(points), kBotSpeedKmh);
        // Room for starting, stopping, tolls and crossings closed for a passing train.
        const double limit = 120.0 + 3.0 * double(length) / (kBotSpeedKmh / 3.6);
        if (Until([&] { return done ? done() : bot->HasArrived() && CarSpeed() < kStoppedSpeed; }, limit,
                  waitingFor))
            return true;
        const engine::Vector3 at = car.GetTransform().Position();
        std::ostringstream where;
        where << std::fixed << std::setprecision(1) << " (the car at " << at.x << ", " << at.y << ", " << at.z
              << ", " << CarSpeed() << " m/s, " << bot->RemainingDistance()
              << " m of the route left, waypoint " << bot->NextWaypoint() << " of " << bot->Route().size()
              << ")";
        failure += where.str();
        return false;
    }

    std::vector<engine::Vector3> Route(std::size_t from) const {
        std::vector<engine::Vector3> points;
        const auto* line = engine.GetScene().FindObjectOfType<MinimapLineRenederer>();
        const auto missionNo = std::size_t(StaticVar::missionNo);
        if (!line || missionNo >= line->w.size()) return points;
        const auto& route = line->w[missionNo].waypoints;
        for (std::size_t i = from; i < route.size(); ++i) {
            if (route[i]) points.push_back(route[i]->GetTransform().Position());
        }
        return points;
    }

    static engine::Vector3 PositionOf(const engine::Component& component) {
        return component.GetEntity().GetTransform().Position();
    }

    bool PlayOnMap() {
        if (!Until([&] { return Car() != nullptr; }, 10.0, "the car")) return false;
        if (StaticVar::missionNo == StaticVar::constantMissionNo) {
            auto* start = engine.GetScene().FindObjectOfType<MissionStartManager>();
            if (!start) return Fail("no start bay");
            if (!Drive({PositionOf(*start)}, {}, "the stop in the start bay")) return false;
            if (!Until([] { return StaticVar::passengerSit; }, 30.0, "the passenger's seat")) return false;
        }
        auto* finish = engine.GetScene().FindObjectOfType<MissionManager>();
        if (!finish) {
            // The opening leg of a two-map mission: to the gate, which opens the second map.
            auto* gate = engine.GetScene().FindObjectOfType<Map2Loader>();
            if (!gate) return Fail("neither a finish nor a map gate");
            std::vector<engine::Vector3> route = Route(1);
            route.push_back(PositionOf(*gate));
            if (!Drive(
                    route, [&] { return engine.Scenes().IsLoading(); }, "the map gate"))
                return false;
            if (!WaitForScene(BuildIndex::kCoast, "the second map")) return false;
            if (!Until([&] { return Car() != nullptr; }, 10.0, "the car on the second map")) return false;
            finish = engine.GetScene().FindObjectOfType<MissionManager>();
            if (!finish) return Fail("no finish on the second map");
        }
        std::vector<engine::Vector3> route =
            Route(StaticVar::missionNo == StaticVar::constantMissionNo ? 1 : 0);
        route.push_back(PositionOf(*finish));
        engine::Ref<MissionManager> finishRef(finish);
        if (!Drive(
                route, [&] { return finishRef && finishRef->oneTime; }, "the finish"))
            return false;
        if (auto* bot = Car()->GetEntity().GetComponent<vehicle::DrivingBot>()) bot->SetEnabled(false);
        if (!Until([&] { return Shown("WinPanel") || Shown("StartLaserShowButton"); }, 10.0, "the win panel"))
            return false;
        if (Shown("StartLaserShowButton")) {
            if (!Press("StartLaserShowButton")) return false;
            if (!Until([&] { return Shown("WinPanel"); }, 120.0, "the win panel after the laser show"))
                return false;
        }
        return true;
    }

    CareerAutoplay& owner;
    engine::Engine& engine;
    std::string& failure;
    std::string what;
    MissionReceipt receipt;
    int rupees = 0;
    // Longer than a closed crossing holds the car (a train passing) and than a toll panel waits.
    static constexpr double kLongestStand = 45.0;  // s
    static constexpr float kKnotRadius = 9.0f;     // m
    static constexpr double kBackOffSeconds = 2.5;
    static constexpr float kLongestFrameDrive = 20.0f;  // m
    std::optional<engine::Vector3> lastPosition;
    double standing = 0.0;
    double reversing = 0.0;
    std::size_t resumeAt = 0;
    std::vector<engine::Ref<engine::Entity>> tollPanels;
    engine::Ref<engine::Entity> refuelMenu;
};

CareerAutoplay::CareerAutoplay(engine::Engine& engine, int first, int last)
    : engine(engine), first(first), last(last) {}

bool CareerAutoplay::Run(std::string& failure) {
    // No player is waiting: the services' answers come on game time, so every run plays the same.
    GameTimeDelays delays(engine);
    Steps steps(*this, failure);
    for (int mission = first; mission <= last; ++mission) {
        if (!steps.Mission(mission)) return false;
    }
    return true;
}

void CareerAutoplay::PrintReceipt(const std::vector<MissionReceipt>& receipts, std::ostream& out) {
    out << "mission   time (s)   distance (km)   earned (Rs)   spent (Rs)\n";
    MissionReceipt total;
    for (const MissionReceipt& r : receipts) {
        out << std::setw(7) << r.mission + 1 << std::setw(11) << std::fixed << std::setprecision(1)
            << r.seconds << std::setw(16) << std::setprecision(2) << r.kilometres << std::setw(14) << r.earned
            << std::setw(13) << r.spent << '\n';
        total.seconds += r.seconds;
        total.kilometres += r.kilometres;
        total.earned += r.earned;
        total.spent += r.spent;
    }
    out << "  total" << std::setw(11) << std::setprecision(1) << total.seconds << std::setw(16)
        << std::setprecision(2) << total.kilometres << std::setw(14) << total.earned << std::setw(13)
        << total.spent << '\n';
}

}  // namespace game
