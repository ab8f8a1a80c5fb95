#include "tests/scenario/wander/Wanderer.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/cli/GameSession.h"
#include "app/cli/ReplayFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dialog.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/driving/FuelStation.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/MinimapLineRenederer.h"
#include "game/driving/RailSignalManager.h"
#include "game/driving/TollBoothManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/PlayerPrefX.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
#include "game/services/AdManager.h"
#include "game/services/ServicesConfig.h"
#include "packages/traffic/TrafficNetwork.h"
#include "packages/vehicle/DrivingBot.h"
#include "tests/scenario/wander/LaneRoutes.h"

namespace safar::testing {
namespace {

using game::BuildIndex;
using game::DataManager;

std::string ContentFolder() {
    const char* root = std::getenv("SAFAR_SOURCE_DIR");
    return std::string(root ? root : ".") + "/content";
}

bool IsDriving(int scene) {
    return scene == BuildIndex::kPlains || scene == BuildIndex::kCoast ||
           scene == BuildIndex::kFreeRidePlains || scene == BuildIndex::kFreeRideCoast;
}

bool IsWithin(const engine::Entity* inner, const engine::Entity* outer) {
    for (const engine::Entity* e = inner; e;
         e = e->GetTransform().Parent() ? &e->GetTransform().Parent()->GetEntity() : nullptr)
        if (e == outer) return true;
    return false;
}

// Every amount the game moves rupees by, with its cause and where it is paid: spends negative,
// rewards positive. The garage's prices are paid off the road, tolls, refills and rewards on it (an
// upgrade step of 2500 rupees and the toll are told apart by the scene).
std::vector<Wanderer::Price> GamePrices() {
    using Where = Wanderer::Price::Where;
    std::vector<Wanderer::Price> prices;
    const nlohmann::json garage = nlohmann::json::parse(std::ifstream(ContentFolder() + "/garage.json"));
    for (const auto& car : garage["cars"]) {
        const std::string id = std::to_string(car["id"].get<int>());
        prices.push_back({-car["carPriceInRupees"].get<std::int32_t>(), "car " + id + " bought", Where::OffTheRoad});
        for (const char* kind : {"speedUpgradePrice", "fuelUpgradePrice", "nitroUpgradePrice"})
            for (const auto& step : car[kind])
                prices.push_back({-step.get<std::int32_t>(), std::string(kind) + " of car " + id, Where::OffTheRoad});
    }
    const nlohmann::json missions = nlohmann::json::parse(std::ifstream(ContentFolder() + "/missions.json"));
    for (const auto& m : missions["missions"]) {
        const std::string no = std::to_string(m["mission"].get<int>());
        prices.push_back({m["reward"].get<std::int32_t>(), "mission " + no + "'s reward, or its doubling",
                          Where::OnTheRoad});
    }
    prices.push_back({-game::TollBoothManager::kTollRupees, "the toll", Where::OnTheRoad});
    prices.push_back({-game::GameSceneUI::kRefuelPriceRupees, "a refill", Where::OnTheRoad});
    for (const auto& gift : game::AdManager::kRandomGifts)
        if (gift.rupees > 0) prices.push_back({gift.rupees, "the gift video", Where::Anywhere});
    return prices;
}

// What a player sees of a control and what takes the pointer for it: its target graphic, or its own.
const engine::Graphic* GraphicOf(const engine::Entity& entity, const engine::Selectable& control) {
    if (const engine::Graphic* target = control.targetGraphic.Get()) return target;
    return entity.GetComponent<engine::Graphic>();
}

// The control the pointer lands on when it hits that element: itself or its nearest parent with one.
const engine::Entity* ControlAt(const engine::Entity* hit) {
    for (const engine::Entity* e = hit; e;
         e = e->GetTransform().Parent() ? &e->GetTransform().Parent()->GetEntity() : nullptr)
        if (e->GetComponent<engine::Selectable>()) return e;
    return nullptr;
}

// The controls shown on the active canvases (only those take the pointer): a driving scene has
// thousands of other entities, too many to look through after every frame.
std::vector<engine::Selectable*> ShownControls(const engine::UiSystem& ui) {
    std::vector<engine::Selectable*> controls;
    for (engine::Canvas* canvas : ui.CanvasesInDrawOrder())
        for (engine::Selectable* control : canvas->GetEntity().GetComponentsInChildren<engine::Selectable>())
            controls.push_back(control);
    return controls;
}

}  // namespace

Wanderer::Wanderer(DrivingScenarioContext& ctx, std::uint64_t seed)
    : ctx(ctx), seed(seed), random(seed), prices(GamePrices()) {}

void Wanderer::Note(std::string action) {
    if (std::getenv("SAFAR_WANDER_TRACE")) std::fprintf(stderr, "frame %llu: %s\n", (unsigned long long)frames, action.c_str());
    actions.push_back("frame " + std::to_string(frames) + ": " + std::move(action));
    if (actions.size() > kActionsReported) actions.pop_front();
}

void Wanderer::Frame() {
    ctx.Frames(1);
    ++frames;
    const int scene = ctx.ActiveScene();
    if (scene != lastScene) {
        ++scenesSeen;
        lastScene = scene;
    }
}

std::optional<Wanderer::Failure> Wanderer::Walk(std::uint64_t target,
                                                const std::filesystem::path& replayFolder) {
    // The seed picks the window, the control scheme and the purse the player starts with.
    const std::pair<int, int> screens[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1080}};
    const auto [width, height] = screens[seed % 4];
    engine::Device::SetScreenSize(width, height);
    DataManager::SetControlType(std::int32_t(seed % 3));
    const std::int32_t purses[] = {0, 3000, 60000, 2000000};
    DataManager::SetRupees(purses[(seed / 4) % 4]);
    // The game as the program runs it, so that `safar --headless --replay` plays the walk again to
    // the same state: the shipped services' ids and house ads, the emulated games client on the
    // walk's own cloud folder (made before the recorder, which copies that folder).
    std::ostringstream configError;
    if (!game::GameSession::InstallServicesConfig(ctx.content, configError))
        return Failure{0, configError.str(), configError.str()};
    ctx.Client(GameTestContext::Fast(), ctx.TemporaryCloud())
        .SetCatalog(game::ServiceCatalogOf(game::ServicesConfig::Current()));
    recorder = std::make_unique<game::ReplayRecorder>(ctx.Engine(), BuildIndex::kMainMenu,
                                                      AdTestContext::QuickPolicy(), GameTestContext::Fast(),
                                                      ctx.TemporaryCloud(), std::uint32_t(seed));
    ctx.Start();
    rupees = DataManager::GetRupees();
    Note("start: " + std::to_string(width) + "x" + std::to_string(height) + ", control scheme " +
         std::to_string(seed % 3) + ", " + std::to_string(rupees) + " rupees");

    logSeen = engine::Log::Lines().size();
    while (frames < target && !failure) {
        const int pick = int(random() % 100);
        if (pick < 62) {
            PressSomething();
        } else if (pick < 80) {
            Drive();
        } else if (pick < 94) {
            const int wait = 10 + int(random() % 120);
            Note("wait " + std::to_string(wait) + " frames");
            for (int i = 0; i < wait && Step(); ++i) {
            }
        } else {
            WayHome();
        }
    }
    if (!failure) return std::nullopt;
    const std::filesystem::path file = replayFolder / ("wander-seed-" + std::to_string(seed) + ".json");
    std::string error;
    std::filesystem::create_directories(replayFolder);
    const bool saved = SaveWalk(file, error);
    return Failure{frames, *failure,
                   Report(*failure, saved ? file : std::filesystem::path("(not written: " + error + ")"))};
}

bool Wanderer::SaveWalk(const std::filesystem::path& file, std::string& error) const {
    game::ReplayLog log = recorder->Finish();
    log.note = "wanderer seed " + std::to_string(seed) + ", frame " + std::to_string(frames) +
               (failure ? ": " + *failure : ": clean");
    return game::ReplayFile::Save(log, file, error);
}

vehicle::DrivingBot& Wanderer::TakeThePilot(engine::Entity& car) {
    auto* bot = car.GetComponent<vehicle::DrivingBot>();
    if (!bot) bot = &car.AddComponent<vehicle::DrivingBot>();
    bot->SetAdvising(true);
    bot->SetEnabled(true);
    pilot = bot;
    return *bot;
}

void Wanderer::LetGoOfThePilot() {
    if (vehicle::DrivingBot* bot = pilot.Get()) bot->SetEnabled(false);
    pilot = nullptr;
    Steer({});
}

void Wanderer::Steer(const vehicle::VehicleInput& controls) {
    // Through the game's input, so the walk's recording has every move; fed only when it changes.
    engine::Input& input = engine::Input::Current();
    if (!input.ControllerConnected()) {
        if (controls.steer == 0.0f && controls.throttle == 0.0f && controls.brake == 0.0f && !controls.handbrake)
            return;
        input.SetControllerConnected(true);
    }
    const std::pair<engine::ControllerAxis, float> axes[] = {{engine::ControllerAxis::LeftX, controls.steer},
                                                             {engine::ControllerAxis::RightTrigger, controls.throttle},
                                                             {engine::ControllerAxis::LeftTrigger, controls.brake}};
    for (const auto& [axis, value] : axes)
        if (input.GetControllerAxis(axis) != value) input.SetControllerAxis(axis, value);
    if (controls.handbrake != input.GetControllerButton(engine::ControllerButton::B)) {
        if (controls.handbrake) {
            input.PressControllerButton(engine::ControllerButton::B);
        } else {
            input.ReleaseControllerButton(engine::ControllerButton::B);
        }
    }
}

bool Wanderer::Step() {
    // The driving bot's controls of the last frame, held as a controller would hold them.
    if (vehicle::DrivingBot* bot = pilot.Get(); bot && bot->IsActiveAndEnabled()) Steer(bot->Advice());
    Frame();
    facilities.Observe(ctx.Engine());
    // The game switches its log off in the main menu; the walk reads every line all the same.
    engine::Log::SetEnabled(true);
    const auto& lines = engine::Log::Lines();
    for (std::size_t i = std::min(logSeen, lines.size()); i < lines.size() && !failure; ++i) {
        if (lines[i].level != engine::LogLevel::Error) continue;
        // SIGN IN starts the games client afresh, signed out until its sign-in answers: a cloud write
        // under way then has its commit refused for want of a sign-in (status -3), says so, and is
        // made at the next save point. The player's doing, not the game's fault; how long after the
        // press it comes depends on the service's thread (wall time), so any press before counts.
        if (signedInAgain && lines[i].text.starts_with("Cloud write failed (commit: status -3)")) {
            Note("a cloud write cut by SIGN IN: " + lines[i].text);
            continue;
        }
        failure = "an error line in the log: " + lines[i].text;
    }
    logSeen = lines.size();
    if (!failure) failure = CheckInvariants();
    return !failure;
}

std::optional<std::string> Wanderer::CheckInvariants() {
    const int scene = ctx.ActiveScene();
    const float scale = engine::Time::TimeScale();
    if (scale < 1.0f) {
        const bool paused = ctx.IsShown("PauseMenu") || ctx.IsShown("SettingPanel");
        if (!IsDriving(scene) || !paused)
            return "the clock runs at " + std::to_string(scale) + " in scene " + std::to_string(scene) +
                   " with no pause menu or settings panel of a drive open";
    }
    if (auto wallet = CheckWallet()) return wallet;
    if (IsDriving(scene) && ctx.Car())
        if (auto crossing = facilities.CheckCrossings(ctx.CarPosition())) return crossing;
    if (auto covered = CheckCovered()) return covered;
    if (frames % 30 == 0) return CheckStore();
    return std::nullopt;
}

std::optional<std::string> Wanderer::CheckWallet() {
    const std::int32_t now = DataManager::GetRupees();
    if (now < 0) return "the wallet holds " + std::to_string(now) + " rupees";
    if (DataManager::GetGold() < 0) return "the gold is below 0";
    const std::int32_t change = now - rupees;
    rupees = now;
    if (change == 0) return std::nullopt;
    const bool driving = IsDriving(ctx.ActiveScene());
    auto paidHere = [driving](const Price& p) {
        return p.where == Price::Where::Anywhere || (p.where == Price::Where::OnTheRoad) == driving;
    };
    for (const Price& p : prices) {
        if (p.amount == change && paidHere(p)) {
            ledger.push_back({frames, change, p.cause});
            return std::nullopt;
        }
    }
    // Two in one frame (a reward and its doubling, a purchase and a refill): rare, but the game's own.
    for (const Price& a : prices)
        for (const Price& b : prices)
            if (a.amount + b.amount == change && paidHere(a) && paidHere(b)) {
                ledger.push_back({frames, change, a.cause + " and " + b.cause});
                return std::nullopt;
            }
    ledger.push_back({frames, change, "no price or reward of the game"});
    return "the wallet moved by " + std::to_string(change) + " rupees, no price or reward of the game";
}

std::optional<std::string> Wanderer::CheckStore() const {
    for (std::string_view key :
         {DataManager::kSpeedKey, DataManager::kNitroKey, DataManager::kFuelKey,
          DataManager::kSpeedCounterKey, DataManager::kNitroCounterKey, DataManager::kFuelCounterKey}) {
        if (!engine::PrefStore::Current().HasKey(key)) continue;
        const auto values = game::PlayerPrefX::GetIntArray(key);
        if (values.size() != std::size_t(DataManager::kCarCount))
            return "the stored " + std::string(key) + " decodes to " + std::to_string(values.size()) +
                   " entries";
    }
    static const std::regex idList("[0-9]+(,[0-9]+)*");
    for (std::string_view key : {DataManager::kCarKey, DataManager::kLevelKey}) {
        if (!engine::PrefStore::Current().HasKey(key)) continue;
        const std::string text = engine::PrefStore::Current().GetString(key);
        if (!std::regex_match(text, idList))
            return "the stored " + std::string(key) + " is no id list: \"" + text + "\"";
    }
    return std::nullopt;
}

std::optional<std::string> Wanderer::CheckCovered() {
    auto& ui = ctx.Scene().System<engine::UiSystem>();
    const engine::Dialog* top = ui.TopDialog();
    const engine::Entity* dialog = top ? &top->GetEntity() : nullptr;
    const float width = float(engine::Device::ScreenWidth()), height = float(engine::Device::ScreenHeight());
    std::vector<engine::UiDrawItem> drawn;
    bool collected = false;  // the draw list only when some press misses its control
    std::set<std::pair<const engine::Entity*, const engine::Entity*>> covered;
    std::optional<std::string> fault;
    for (engine::Selectable* shown : ShownControls(ui)) {
        const engine::Entity& entity = shown->GetEntity();
        if (entity.IsDestroying()) continue;
        const auto* control = shown;
        const auto* rect = entity.GetComponent<engine::RectTransform>();
        if (!control || !rect || !control->IsUsable()) continue;
        const engine::Graphic* graphic = GraphicOf(entity, *control);
        if (!graphic || !graphic->CatchesPointer()) continue;
        if (dialog && !IsWithin(&entity, dialog)) continue;  // the open dialog takes the pointer
        const engine::Vector2 at = rect->ScreenRect().Center();
        if (at.x < 0.0f || at.y < 0.0f || at.x >= width || at.y >= height) continue;
        const engine::Entity* hit = ui.Raycast(at);
        const engine::Entity* pressed = ControlAt(hit);
        if (pressed == &entity) continue;
        // What the player sees at the control's middle: the picture drawn last there (texts are
        // see-through). A control drawn under another one is not seen there, so a press there is
        // meant for the one on top; the fault is a control seen on top whose press goes elsewhere.
        if (!collected) ui.CollectDrawList(drawn);
        collected = true;
        const engine::Entity* seen = nullptr;
        for (auto it = drawn.rbegin(); it != drawn.rend() && !seen; ++it)
            if (it->image && it->graphic->color.a > 0.0f && it->rect.Contains(at) && it->clip.Contains(at))
                seen = it->entity;
        if (!seen || !IsWithin(seen, &entity)) continue;
        const engine::Entity* thief = pressed ? pressed : hit;
        const auto pair = std::make_pair(&entity, thief);
        covered.insert(pair);
        if (!fault && coveredLastFrame.contains(pair))
            fault = "the control " + entity.Name() + " in scene " + std::to_string(ctx.ActiveScene()) +
                    " is shown on top, but a press on its middle goes to " +
                    (thief ? thief->Name() : std::string("nothing"));
    }
    coveredLastFrame = std::move(covered);
    return fault;
}

std::vector<engine::Entity*> Wanderer::PressableControls(std::string* hiddenFault) {
    auto& ui = ctx.Scene().System<engine::UiSystem>();
    const engine::Dialog* top = ui.TopDialog();
    const engine::Entity* dialog = top ? &top->GetEntity() : nullptr;
    const float width = float(engine::Device::ScreenWidth()), height = float(engine::Device::ScreenHeight());
    std::vector<engine::Entity*> pressable;
    for (engine::Selectable* control : ShownControls(ui)) {
        engine::Entity& entity = control->GetEntity();
        if (entity.IsDestroying()) continue;
        auto* rect = entity.GetComponent<engine::RectTransform>();
        if (!control || !rect || !control->IsUsable()) continue;
        if (entity.Name() == "ExitButton") continue;  // it ends the game, and the walk with it
        const engine::Vector2 at = rect->ScreenRect().Center();
        if (at.x < 0.0f || at.y < 0.0f || at.x >= width || at.y >= height) continue;
        if (dialog && !IsWithin(&entity, dialog)) continue;  // waits behind the open dialog
        engine::Entity* hit = ui.Raycast(at);
        if (hit && (hit == &entity || IsWithin(hit, &entity))) {
            pressable.push_back(&entity);
            continue;
        }
        if (dialog && hit && !IsWithin(hit, dialog) && hiddenFault)
            *hiddenFault =
                "a press inside the open dialog " + dialog->Name() + " went to " + hit->Name() + " behind it";
    }
    return pressable;
}

void Wanderer::Press(engine::Entity& control, const std::string& why) {
    const engine::Vector2 at = control.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    Note(why + " " + control.Name() + " in scene " + std::to_string(ctx.ActiveScene()));
    ++presses;
    if (control.Name() == "SignInButton") signedInAgain = true;
    engine::Input& input = engine::Input::Current();
    input.MovePointer(at);
    input.PressPointerButton(0);
    Step();
    input.ReleasePointerButton(0);  // released even after a failure: the next test's input is fresh
    if (!failure) Step();
}

void Wanderer::PressSomething() {
    // A player sees the screen a frame at least before pressing on it: a screen opened in this frame
    // lays itself out when its behaviours start, in the next.
    if (!Step()) return;
    std::string hidden;
    const std::vector<engine::Entity*> controls = PressableControls(&hidden);
    if (!hidden.empty()) {
        failure = hidden;
    } else if (controls.empty()) {
        Note("nothing to press");
        Step();
    } else {
        Press(*controls[random() % controls.size()], "press");
    }
}

void Wanderer::Drive() {
    if (!IsDriving(ctx.ActiveScene()) || !ctx.Car()) {
        Note("wait for a drive");
        for (int i = 0; i < 30 && Step(); ++i) {
        }
        return;
    }
    ++drives;
    const int how = int(random() % 6);
    if (how < 3 && DriveALeg()) return;
    if (how == 3 && DriveTheRoute()) return;
    const engine::KeyCode steer[] = {engine::KeyCode::None, engine::KeyCode::A, engine::KeyCode::D};
    const engine::KeyCode pedal = random() % 5 == 0 ? engine::KeyCode::S : engine::KeyCode::W;
    const engine::KeyCode side = steer[random() % 3];
    const int length = 30 + int(random() % 400);
    Note(std::string("drive on ") + (pedal == engine::KeyCode::W ? "W" : "S") +
         (side == engine::KeyCode::A   ? "+A"
          : side == engine::KeyCode::D ? "+D"
                                       : "") +
         " for " + std::to_string(length) + " frames");
    engine::Input& input = engine::Input::Current();
    input.PressKey(pedal);
    if (side != engine::KeyCode::None) input.PressKey(side);
    for (int i = 0; i < length && Step(); ++i) {
    }
    input.ReleaseKey(pedal);
    if (side != engine::KeyCode::None) input.ReleaseKey(side);
}

bool Wanderer::DriveTheRoute() {
    // The mission's route from the waypoint nearest the car on, so the drive reaches the booths, the
    // crossings and the fuel stations on the way (free ride has no route).
    // Under the pause menu or the settings panel the clock is stopped and the car stands.
    if (ctx.Scene().System<engine::UiSystem>().TopDialog() || engine::Time::TimeScale() < 1.0f) return false;
    const auto* line = ctx.Scene().FindObjectOfType<game::MinimapLineRenederer>();
    const auto mission = std::size_t(game::StaticVar::missionNo);
    if (!line || mission >= line->w.size()) return false;
    const engine::Vector3 car = ctx.CarPosition();
    std::vector<engine::Vector3> points;
    std::size_t nearest = 0;
    float best = 1e30f;
    for (const auto& waypoint : line->w[mission].waypoints) {
        if (!waypoint) continue;
        points.push_back(waypoint->GetTransform().Position());
        const float d = glm::length(points.back() - car);
        if (d < best) {
            best = d;
            nearest = points.size() - 1;
        }
    }
    if (points.empty()) return false;
    points.erase(points.begin(), points.begin() + std::ptrdiff_t(nearest));
    const int length = 300 + int(random() % 1500);
    Note("drive the route of mission " + std::to_string(mission) + " from waypoint " + std::to_string(nearest) +
         " for " + std::to_string(length) + " frames");
    ++routeDrives;
    engine::Entity& entity = ctx.Car()->GetEntity();
    vehicle::DrivingBot& bot = TakeThePilot(entity);
    bot.SetRoute(std::move(points), DrivingScenarioContext::kCitySpeed);
    const engine::Ref<vehicle::DrivingBot> held(&bot);
    for (int i = 0; i < length && Step() && held && IsDriving(ctx.ActiveScene()); ++i) {
    }
    LetGoOfThePilot();  // the player's keys again
    return true;
}

bool Wanderer::StillDriving() {
    return !failure && IsDriving(ctx.ActiveScene()) && ctx.Car() && !ctx.Engine().Scenes().IsLoading();
}

bool Wanderer::DriveALeg() {
    if (ctx.Scene().System<engine::UiSystem>().TopDialog() || engine::Time::TimeScale() < 1.0f) return false;
    const auto* network = ctx.Find<traffic::TrafficNetwork>();
    if (!network) return false;
    engine::Entity& entity = ctx.Car()->GetEntity();
    const engine::Vector3 car = ctx.CarPosition();
    engine::Vector3 forward = entity.GetTransform().Forward();
    forward.y = 0.0f;
    if (glm::length(forward) < 0.1f) return false;  // on its side or its nose: no way to join a lane
    forward = glm::normalize(forward);
    const LaneRoutes lanes(*network, car, forward);

    struct Leg {
        std::string what;
        LaneRoutes::Route route;
        const game::RailSignalManager* crossing = nullptr;
        float wait = 0.0f;  // s the car waits at the crossing for the train
    };
    auto shorter = [](std::optional<Leg>& best, Leg leg) {
        if (leg.route.length > kLongestLeg) return;
        if (!best || leg.route.length + leg.wait * kLegSpeed / 3.6f <
                         best->route.length + best->wait * kLegSpeed / 3.6f)
            best = std::move(leg);
    };
    auto pick = [&](int kind) {
        std::optional<Leg> best;
        if (kind == 0) {
            for (const auto& booth : facilities.Booths()) {
                if (!booth) continue;
                const engine::Transform& trigger = booth->GetEntity().GetTransform();
                if (auto route = lanes.To(trigger.Position(), trigger.Forward(), 40.0f))
                    shorter(best, {"the toll booth " + booth->GetEntity().Name(), std::move(*route)});
            }
        } else if (kind == 1) {
            for (const auto& station : facilities.Stations()) {
                if (!station) continue;
                const engine::Vector3 forecourt = station->GetEntity().GetTransform().Position();
                if (auto route = lanes.To(forecourt, std::nullopt, 0.0f)) {
                    route->points.push_back(forecourt);  // off the lane, to a stop in the station
                    shorter(best, {"the fuel station " + station->GetEntity().Name(), std::move(*route)});
                }
            }
        } else {
            for (const auto& crossing : facilities.Crossings()) {
                if (!crossing) continue;
                auto route = lanes.To(crossing->GetEntity().GetTransform().Position(), std::nullopt, 60.0f);
                const auto closing = facilities.NextClosing(ctx.Engine(), *crossing);
                if (!route || !closing) continue;
                // Met as the train passes: the wait from the car's arrival to the next closing.
                const float arrive = route->length / (kLegSpeed / 3.6f) + 10.0f;
                float wait = closing->closes - arrive;
                if (arrive > closing->closes && arrive < closing->opens - 6.0f) wait = 0.0f;
                while (wait < 0.0f) wait += closing->period;
                if (wait <= kLongestWait)
                    shorter(best, {"the level crossing " + crossing->GetEntity().Name(), std::move(*route),
                                   crossing.Get(), wait});
            }
        }
        return best;
    };
    const int first = int(random() % 3);
    std::optional<Leg> leg;
    for (int k = 0; k < 3 && !leg; ++k) leg = pick((first + k) % 3);
    if (!leg) return false;

    ++legs;
    Note("drive a leg to " + leg->what + ", " + std::to_string(int(leg->route.length)) + " m" +
         (leg->crossing ? ", a train due " + std::to_string(int(leg->wait)) + " s after the car" : ""));
    vehicle::DrivingBot& bot = TakeThePilot(entity);
    const std::vector<engine::Vector3>& points = leg->route.points;
    bot.SetRoute(points, kLegSpeed);
    const engine::Ref<vehicle::DrivingBot> held(&bot);
    auto onFromHere = [&] {  // the rest of the leg from the point nearest the car
        std::size_t nearest = 0;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (glm::length(points[i] - ctx.CarPosition()) < glm::length(points[nearest] - ctx.CarPosition()))
                nearest = i;
        held->SetRoute({points.begin() + std::ptrdiff_t(nearest), points.end()}, kLegSpeed);
    };

    const double end = engine::Time::UnscaledElapsedPrecise() + 30.0 + leg->wait +
                       2.0 * leg->route.length / (kLegSpeed / 3.6f);
    double stoodSince = engine::Time::UnscaledElapsedPrecise();
    const engine::Dialog* played = nullptr;  // the dialog played on last, not played on again
    bool waiting = false, metTheTrain = false;
    int plays = 0;
    while (engine::Time::UnscaledElapsedPrecise() < end && Step() && StillDriving() && held) {
        const double now = engine::Time::UnscaledElapsedPrecise();
        const engine::Dialog* dialog = ctx.Scene().System<engine::UiSystem>().TopDialog();
        if (!dialog) played = nullptr;
        bool here = dialog && dialog != played;
        if (leg->crossing && !metTheTrain) {
            const engine::Vector3 at = leg->crossing->GetEntity().GetTransform().Position();
            const bool near = glm::length(ctx.CarPosition() - at) < RoadFacilities::kAtCrossing - 5.0f;
            if (RoadFacilities::IsClosed(*leg->crossing) && near) {
                metTheTrain = here = true;
                if (waiting) onFromHere();  // on to the barrier, which holds the car until the train is by
                waiting = false;
            } else if (near && !waiting) {
                // Early: stops short of the crossing and waits for the train.
                Note("  wait at " + leg->what + " for the train");
                waiting = true;
                held->SetRoute({ctx.CarPosition() + entity.GetTransform().Forward() * 4.0f},
                               kLegSpeed);
            }
        }
        if (here && plays < kPlaysALeg) {
            ++plays;
            played = dialog;
            if (!PlayHere()) return true;
            stoodSince = engine::Time::UnscaledElapsedPrecise();
            continue;
        }
        if (ctx.CarSpeed() > 0.5f || waiting) stoodSince = now;
        if (now - stoodSince > kStuckSeconds) {
            Note("  the leg ends: the car has stood for " + std::to_string(int(kStuckSeconds)) + " s");
            break;
        }
        if (held->HasArrived() && ctx.CarSpeed() < DrivingScenarioContext::kStoppedSpeed && !waiting) {
            // In a station the menu opens as the car comes to a stand: a moment for it.
            for (int i = 0; i < 30 && !ctx.Scene().System<engine::UiSystem>().TopDialog() && Step(); ++i) {
            }
            if (ctx.Scene().System<engine::UiSystem>().TopDialog() && StillDriving() && plays < kPlaysALeg)
                PlayHere();
            break;
        }
    }
    LetGoOfThePilot();  // the player's keys again
    return true;
}

bool Wanderer::PlayHere() {
    const int count = 2 + int(random() % 5);
    Note("  play here, " + std::to_string(count) + " steps");
    for (int i = 0; i < count; ++i) {
        if (!StillDriving()) return false;
        const int pick = int(random() % 100);
        if (pick < 65) {
            PressSomething();
        } else if (pick < 88) {
            const int wait = 10 + int(random() % 60);
            Note("  wait " + std::to_string(wait) + " frames");
            for (int f = 0; f < wait && Step(); ++f) {
            }
        } else {
            WayHome();
        }
    }
    return StillDriving();
}

void Wanderer::WayHome() {
    ++waysHome;
    const int from = ctx.ActiveScene();
    Note("the way home from scene " + std::to_string(from));
    const double end = engine::Time::UnscaledElapsedPrecise() + kWayHomeSeconds;
    // The ways home, in the order a player looks for them: the screen's HOME, the win panel's, the
    // pause menu's, a dialog's close button, the pause button that leads to the pause menu's HOME.
    const char* ways[] = {"HomeButton", "WinHomeButton", "PauseHomeButton", "Close", "PauseButton"};
    while (engine::Time::UnscaledElapsedPrecise() < end) {
        if (ctx.ActiveScene() == BuildIndex::kMainMenu && !ctx.Engine().Scenes().IsLoading()) return;
        std::string hidden;
        const std::vector<engine::Entity*> controls = PressableControls(&hidden);
        if (!hidden.empty()) {
            failure = hidden;
            return;
        }
        engine::Entity* way = nullptr;
        for (const char* name : ways) {
            for (engine::Entity* c : controls)
                if (c->Name().find(name) != std::string::npos) way = way ? way : c;
            if (way) break;
        }
        if (way && !ctx.Engine().Scenes().IsLoading()) Press(*way, "  home by");
        for (int i = 0; i < 20; ++i)
            if (failure || !Step()) return;
    }
    failure = "the way home from scene " + std::to_string(from) + " did not reach the main menu within " +
              std::to_string(int(kWayHomeSeconds)) + " s (now in scene " + std::to_string(ctx.ActiveScene()) +
              ")";
}

std::string Wanderer::Report(const std::string& what, const std::filesystem::path& replay) const {
    std::ostringstream out;
    out << "wanderer seed " << seed << ", frame " << frames << ": " << what << "\nthe last " << actions.size()
        << " actions:\n";
    for (const std::string& a : actions) out << "  " << a << '\n';
    out << "the wallet's last changes:\n";
    for (std::size_t i = ledger.size() > 10 ? ledger.size() - 10 : 0; i < ledger.size(); ++i)
        out << "  frame " << ledger[i].frame << ": " << ledger[i].change << " (" << ledger[i].cause << ")\n";
    const auto& lines = engine::Log::Lines();
    out << "the log's last lines:\n";
    for (std::size_t i = lines.size() > kLogLinesReported ? lines.size() - kLogLinesReported : 0; i < lines.size(); ++i)
        out << "  [" << engine::LogLevelName(lines[i].level) << "] " << lines[i].text << '\n';
    out << "replay: " << replay.string() << " (safar --headless --replay FILE)\n";
    return out.str();
}

std::string Wanderer::Summary() const {
    return "seed " + std::to_string(seed) + ": " + std::to_string(frames) + " frames clean, " +
           std::to_string(presses) + " presses, " + std::to_string(drives) + " drives (" + std::to_string(routeDrives) + " along the route, " + std::to_string(legs) + " legs), " +
           std::to_string(waysHome) + " ways home, " + std::to_string(scenesSeen) + " scene changes, " +
           std::to_string(ledger.size()) + " wallet changes (" +
           std::to_string(std::count_if(ledger.begin(), ledger.end(),
                                        [](const LedgerEntry& e) { return e.cause == "the toll"; })) +
           " tolls); reached " + facilities.Counted().Text();
}

}  // namespace safar::testing
