// The road facilities of a driving map met on a free ride: a toll booth settled by paying or by a
// rewarded video, a refill at a fuel station, and a level crossing closing round a train.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/driving/FuelStation.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/RailManager.h"
#include "game/driving/RailSignalManager.h"
#include "game/driving/TollBoothManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
#include "game/settings/QualityMaterialSetting.h"
#include "packages/railway/RailTrack.h"
#include "packages/railway/Train.h"
#include "packages/traffic/TrafficWaypoint.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"

namespace {

using game::BuildIndex;
using game::DataManager;
using game::StaticVar;
using safar::testing::DrivingScenarioContext;

using safar::testing::ScenarioClock;

// On the clock of the parameter: the clock alone, or a table's case and its clock.
template <class Param>
class FacilitiesOn : public ::testing::TestWithParam<Param> {
protected:
    DrivingScenarioContext ctx{safar::testing::ClockOf(this->GetParam())};
};
using FacilitiesScenario = FacilitiesOn<ScenarioClock>;

// The car put, standing, in a booth of the plains' highway; the booth's panel by name and its number
// ("TollPanel<n>", n), which the panel's buttons carry too ("TollPayButton<n>").
struct CarInABooth {
    game::TollBoothManager& booth;
    std::string panel;
    std::string number;
};

CarInABooth StandInABooth(DrivingScenarioContext& ctx, std::size_t which = 0) {
    game::TollBoothManager& booth = *ctx.Scene().FindObjectsOfType<game::TollBoothManager>().at(which);
    const engine::Transform& trigger = booth.GetEntity().GetTransform();
    ctx.PlaceCar(trigger.Position(), trigger.Rotation());
    const std::string panel = booth.tollToastPanel->Name();
    return {booth, panel, panel.substr(std::string("TollPanel").size())};
}

struct TollCase {
    const char* name;
    std::int32_t rupees;
    const char* button;  // of the booth's panel, less the booth's number
    std::int32_t rupeesAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TollCase; without it a failure would print the parameter as raw bytes.
void PrintTo(const TollCase& c, std::ostream* os) {
    *os << c.name;
}

using TollScenario = FacilitiesOn<std::tuple<TollCase, ScenarioClock>>;

TEST_P(TollScenario, TheBarrierHoldsTheCarUntilTheTollIsSettled) {
    const TollCase& c = std::get<0>(GetParam());
    DataManager::SetRupees(c.rupees);
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    const auto booths = ctx.Scene().FindObjectsOfType<game::TollBoothManager>();
    ASSERT_EQ(booths.size(), 2u);  // one for each way along the highway
    game::TollBoothManager& booth = *booths[1];
    engine::Transform& trigger = booth.GetEntity().GetTransform();
    const engine::Vector3 travel = trigger.Forward();
    const engine::Vector3 barrier = booth.stopCollider->GetTransform().Position();
    const engine::Vector3 beyond = barrier + travel * 25.0f;
    auto pastTheBarrier = [&] { return glm::dot(ctx.CarPosition() - barrier, travel) > 0.0f; };

    ctx.PlaceCar(trigger.Position(), trigger.Rotation());
    const std::string panel = booth.tollToastPanel->Name();  // "TollPanel<n>"
    const std::string number = panel.substr(std::string("TollPanel").size());
    ASSERT_TRUE(ctx.IsShown(panel));
    EXPECT_FALSE(ctx.IsShown("TollPanel" + std::to_string(1 - std::stoi(number))));
    EXPECT_FALSE(ctx.DriveAlong({beyond}, 20.0f, [&] { return pastTheBarrier(); }));  // gives up in time
    EXPECT_FALSE(pastTheBarrier());
    ctx.StopDriving();

    if (std::string_view(c.button) == "TollWatchAdButton") ctx.WaitForRewardedVideo();
    ctx.Press(c.button + number);
    ASSERT_TRUE(ctx.RunUntil([&] { return !ctx.IsShown(panel); }));
    EXPECT_EQ(DataManager::GetRupees(), c.rupeesAfter);
    EXPECT_TRUE(ctx.IsShown("Toast"));
    EXPECT_EQ(ctx.TextOf("ToastMessage").text, "You successfully paid toll tex");
    EXPECT_TRUE(booth.stopCollider->ActiveSelf());  // the lane opens a second after the arm
    ctx.Seconds(1.1);
    EXPECT_FALSE(booth.stopCollider->ActiveSelf());
    EXPECT_TRUE(ctx.DriveAlong({beyond}, 20.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Settled, TollScenario,
    safar::testing::OnBothClocks(::testing::Values(TollCase{"Paid", 3000, "TollPayButton", 500},
                                                   TollCase{"ByVideo", 300, "TollWatchAdButton", 300})),
    safar::testing::CaseAndClockName<TollCase>([](const TollCase& c) { return c.name; }));

TEST_P(FacilitiesScenario, TooFewRupeesForTheTollKeepTheBarrierDown) {
    DataManager::SetRupees(2499);
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    const CarInABooth at = StandInABooth(ctx);
    ctx.Press("TollPayButton" + at.number);
    EXPECT_EQ(DataManager::GetRupees(), 2499);
    EXPECT_EQ(ctx.TextOf("ToastMessage").text, "You don't have enough rupees");
    EXPECT_TRUE(ctx.IsShown(at.panel));
    ctx.Seconds(1.5);
    EXPECT_TRUE(at.booth.stopCollider->ActiveSelf());
}

bool IsWithin(const engine::Entity* element, const engine::Entity* ancestor) {
    for (; element; element = element->Parent())
        if (element == ancestor) return true;
    return false;
}

// The toll panel is a dialog: the top bar beside it takes no tap while it is open (it used to open a
// pause menu drawn under the panel, whose buttons then hit the panel's), and its "not enough" toast
// is drawn over it without taking the taps meant for the panel.
TEST_P(FacilitiesScenario, AnOpenTollPanelTakesEveryTapAndItsToastShowsOverIt) {
    DataManager::SetRupees(2499);
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    const CarInABooth at = StandInABooth(ctx);
    game::TollBoothManager& booth = at.booth;
    const std::string& panel = at.panel;
    const std::string& number = at.number;
    ASSERT_TRUE(ctx.IsShown(panel));

    for (const char* beside : {"PauseButton", "SettingsButton", "HomeButton"}) {
        SCOPED_TRACE(beside);
        ctx.Click(beside);
        ctx.Frames(1);
        EXPECT_FALSE(ctx.IsShown("PauseMenu"));
        EXPECT_FALSE(ctx.IsShown("SettingPanel"));
        EXPECT_FALSE(ctx.Engine().Scenes().IsLoading());
    }

    ctx.Click("TollPayButton" + number);
    ASSERT_TRUE(ctx.IsShown("Toast"));
    EXPECT_EQ(ctx.TextOf("ToastMessage").text, "You don't have enough rupees");
    std::vector<engine::UiDrawItem> items;
    const engine::UiSystem& ui = ctx.Scene().System<engine::UiSystem>();
    ui.CollectDrawList(items);
    std::size_t lastOfPanel = 0, firstOfToast = items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (IsWithin(items[i].entity, booth.tollToastPanel.Get())) lastOfPanel = i;
        if (IsWithin(items[i].entity, ctx.Named("Toast"))) firstOfToast = std::min(firstOfToast, i);
    }
    EXPECT_LT(lastOfPanel, firstOfToast) << "the toast is drawn under the toll panel";
    const engine::Vector2 onToast =
        ctx.Named("Toast")->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    EXPECT_FALSE(IsWithin(ui.Raycast(onToast), ctx.Named("Toast")));

    ctx.Click("TollCloseButton" + number);
    EXPECT_FALSE(ctx.IsShown(panel));
    ctx.Click("PauseButton");
    EXPECT_TRUE(ctx.IsShown("PauseMenu"));
    ctx.Click("ResumeButton");
    EXPECT_FALSE(ctx.IsShown("PauseMenu"));
}

// The drive's toast answers a press on a dialog's button ("not enough rupees", "refueled"): on every
// screen size it lies clear of the buttons of the refuel menu and the toll panel (on a tall canvas it
// used to lie over their PAY buttons).
TEST_P(FacilitiesScenario, TheToastLeavesTheRefuelAndTollButtonsClearOnEveryScreen) {
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    game::GameSceneUI& hud = *game::GameSceneUI::Instance;
    hud.OpenRefuelMenu();
    ctx.Scene().FindObjectsOfType<game::TollBoothManager>().front()->OpenTollPanel();
    hud.OpenRefuelMenu();  // the toll panel closed it
    game::GameSceneUI::StartToast(hud, game::GameSceneUI::kNotEnoughRupees);
    ctx.Frames(1);
    ASSERT_TRUE(ctx.IsShown("Toast"));
    const struct {
        int width, height;
    } screens[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {1152, 648}, {2560, 1440}};
    auto rectOf = [&](std::string_view name) {
        return ctx.Named(name)->GetComponent<engine::RectTransform>()->ScreenRect();
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        engine::Device::SetScreenSize(screen.width, screen.height);
        const engine::UiRect toast = rectOf("Toast");
        int checked = 0;
        for (const auto& entity : ctx.Scene().Entities()) {
            const std::string& name = entity->Name();
            if (!entity->GetComponent<engine::Button>() || !entity->ActiveInHierarchy() ||
                (!name.starts_with("Refuel") && !name.starts_with("Toll")))
                continue;
            ++checked;
            const engine::UiRect r = entity->GetComponent<engine::RectTransform>()->ScreenRect();
            const engine::UiRect overlap = engine::UiRect::Intersect(toast, r);
            EXPECT_TRUE(overlap.width <= 0.0f || overlap.height <= 0.0f) << name;
        }
        EXPECT_EQ(checked, 6);  // three of the refuel menu, three of the toll panel
    }
    engine::Device::Reset();
}

// Leaving the drive while the car stands in a booth (its panel closed, the toll not paid) must not
// carry the booth's open-panel flag into the next drive, whose first booth would stay shut with no
// panel to pay at.
TEST_P(FacilitiesScenario, TheNextDriveAfterLeavingFromInsideABoothGetsItsTollPanel) {
    for (const char* way : {"HomeButton", "PauseRestartButton"}) {
        SCOPED_TRACE(way);
        ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
        const CarInABooth first = StandInABooth(ctx);
        ASSERT_TRUE(ctx.IsShown(first.panel));
        ctx.Click("TollCloseButton" + first.number);
        if (std::string_view(way) == "PauseRestartButton") ctx.Click("PauseButton");
        ctx.Click(way);
        const bool home = std::string_view(way) == "HomeButton";
        ASSERT_TRUE(ctx.WaitForScene(home ? BuildIndex::kMainMenu : BuildIndex::kFreeRidePlains));
        ctx.Frames(2);
        if (home) ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
        EXPECT_TRUE(ctx.IsShown(StandInABooth(ctx).panel));
    }
}

// The bought fuel-tank steps are in the tank when a drive starts, whatever the first frames' clock
// ran before the car's own first frame (a window's long first frame runs physics steps in which the
// car drops onto its springs).
TEST_P(FacilitiesScenario, ADriveStartsOnTheFullBoughtTank) {
    auto fuel = DataManager::GetFuel();
    fuel[0] = 145;  // all four steps
    DataManager::SetFuel(fuel);
    for (int scene : {BuildIndex::kPlains, BuildIndex::kFreeRidePlains}) {
        SCOPED_TRACE(scene);
        if (scene == BuildIndex::kPlains)
            ctx.StartCareer(0);
        else
            ctx.StartFreeRide(scene);
        ASSERT_NE(ctx.Car(), nullptr);
        EXPECT_FLOAT_EQ(ctx.Car()->FuelCapacity(), 145.0f);
        EXPECT_GT(ctx.Car()->Fuel(), 144.9f);
    }
}

struct RefuelCase {
    const char* name;
    std::int32_t rupees;
    const char* button;
    std::int32_t rupeesAfter;
};

void PrintTo(const RefuelCase& c, std::ostream* os) {
    *os << c.name;
}

using RefuelScenario = FacilitiesOn<std::tuple<RefuelCase, ScenarioClock>>;

TEST_P(RefuelScenario, ACarStandingAtAFuelStationIsOfferedARefillOnceAVisit) {
    const RefuelCase& c = std::get<0>(GetParam());
    DataManager::SetRupees(c.rupees);
    ctx.StartFreeRide(BuildIndex::kFreeRideCoast);
    const auto stations = ctx.Scene().FindObjectsOfType<game::FuelStation>();
    ASSERT_GE(stations.size(), 3u);
    // Between the pumps and the posts of the forecourt (the station's own entity is the trigger's
    // parent), facing along the road.
    engine::Transform& forecourt = *stations[0]->GetEntity().GetTransform().Parent();
    ctx.Car()->SetFuel(10.0f);
    ctx.PlaceCar(forecourt.TransformPoint({2.5f, 0.0f, 0.0f}), forecourt.Rotation());
    ASSERT_TRUE(ctx.FramesUntil([&] { return ctx.IsShown("RefuelMenu"); }, 1.0));
    if (std::string_view(c.button) == "RefuelWatchAdButton") ctx.WaitForRewardedVideo();
    ctx.Press(c.button);
    ASSERT_TRUE(ctx.RunUntil([&] { return !ctx.IsShown("RefuelMenu"); }));
    EXPECT_EQ(DataManager::GetRupees(), c.rupeesAfter);
    EXPECT_FLOAT_EQ(ctx.Car()->Fuel(), ctx.Car()->FuelCapacity());
    EXPECT_EQ(ctx.TextOf("ToastMessage").text, "Your vehicle is successfully refueled");
    ctx.Seconds(3.0);
    EXPECT_FALSE(ctx.IsShown("RefuelMenu")) << "offered once a visit";
}

INSTANTIATE_TEST_SUITE_P(
    Refilled, RefuelScenario,
    safar::testing::OnBothClocks(::testing::Values(RefuelCase{"Paid", 1500, "RefuelPayButton", 500},
                                                   RefuelCase{"ByVideo", 200, "RefuelWatchAdButton", 200})),
    safar::testing::CaseAndClockName<RefuelCase>([](const RefuelCase& c) { return c.name; }));

// A crossing of the plains that no train is crossing now, and the train of its line put 80 m before
// it, so that the crossing closes within a few seconds.
struct ClosingCrossing {
    game::RailSignalManager* crossing = nullptr;
    railway::Train* train = nullptr;
    float crossingDistance = 0.0f;  // m along the train's line
};

ClosingCrossing SendATrainToAnOpenCrossing(DrivingScenarioContext& ctx) {
    ClosingCrossing found;
    for (game::RailSignalManager* c : ctx.Scene().FindObjectsOfType<game::RailSignalManager>()) {
        if (!found.crossing && c->signalMaterial->GetColor("_EmissiveColor") == game::RailSignalManager::kLineClear)
            found.crossing = c;
    }
    if (!found.crossing) return found;
    const engine::Vector3 at = found.crossing->GetEntity().GetTransform().Position();
    for (railway::Train* t : ctx.Scene().FindObjectsOfType<railway::Train>()) {
        const railway::RailPath& path = t->Track()->Path();
        const float d = path.Closest(at);
        if (glm::length(path.Sample(d).position - at) < 10.0f) {
            found.train = t;
            found.crossingDistance = d;
        }
    }
    if (found.train) found.train->SetHeadDistance(std::max(0.0f, found.crossingDistance - 80.0f));
    return found;
}

// The train that replaces one at the end of its line switches with the quality level like the first.
TEST_P(FacilitiesScenario, ATrainMadeAgainAtTheLineStartHasTheQualityFormsOfTheFirst) {
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    const std::vector<game::RailManager*> lines = ctx.Scene().FindObjectsOfType<game::RailManager>();
    ASSERT_FALSE(lines.empty());
    ASSERT_TRUE(lines.front()->Train);
    const std::vector<railway::Train*> first = ctx.Scene().FindObjectsOfType<railway::Train>();
    ASSERT_FALSE(first.empty());
    engine::Entity& again = lines.front()->Train(ctx.Scene());
    for (engine::Entity* train : {&first.front()->GetEntity(), &again}) {
        int materials = 0;
        for (engine::Renderer* renderer : train->GetComponentsInChildren<engine::Renderer>(true)) {
            for (const auto& material : renderer->SharedMaterials()) {
                ASSERT_NE(material, nullptr);
                ++materials;
                EXPECT_TRUE(material->HasProperty(game::QualityMaterialSetting::kHighProperty) &&
                            material->HasProperty(game::QualityMaterialSetting::kLowProperty))
                    << train->Name() << " " << material->Name();
            }
        }
        EXPECT_GT(materials, 0);
    }
}

TEST_P(FacilitiesScenario, ALevelCrossingClosesRoundATrainAndOpensTheRoadFiveSecondsAfterIt) {
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    const ClosingCrossing closing = SendATrainToAnOpenCrossing(ctx);
    ASSERT_NE(closing.crossing, nullptr);
    ASSERT_NE(closing.train, nullptr);
    game::RailSignalManager& crossing = *closing.crossing;
    ASSERT_FALSE(crossing.stopCollider.empty());
    ASSERT_FALSE(crossing.aiW.empty());
    auto roadClosed = [&] { return crossing.stopCollider.front()->ActiveSelf(); };
    auto lamp = [&] { return crossing.signalMaterial->GetColor("_EmissiveColor"); };
    EXPECT_FALSE(roadClosed());
    EXPECT_EQ(lamp(), game::RailSignalManager::kLineClear);
    const float limit = crossing.aiW.front()->SpeedLimit();
    ASSERT_GT(limit, 0.0f);

    ASSERT_TRUE(ctx.FramesUntil(roadClosed, 30.0));
    EXPECT_EQ(lamp(), game::RailSignalManager::kTrainPassing);
    for (const auto& waypoint : crossing.aiW) EXPECT_EQ(waypoint->SpeedLimit(), 0.0f);
    // The bell rings over the crossing point (not down the line, where the trigger's middle is) and
    // is not heard a couple of blocks away.
    ASSERT_TRUE(crossing.bell);
    EXPECT_TRUE(crossing.bell->IsPlaying());
    engine::Vector3 offset =
        crossing.bell->GetTransform().Position() - crossing.GetEntity().GetTransform().Parent()->Position();
    offset.y = 0.0f;
    EXPECT_LT(glm::length(offset), 0.5f);
    EXPECT_EQ(engine::DistanceGain(crossing.bell->Rolloff(), crossing.bell->MinDistance(),
                                   crossing.bell->MaxDistance(), 400.0f),
              0.0f);

    ASSERT_TRUE(ctx.FramesUntil([&] { return lamp() == game::RailSignalManager::kLineClear; }, 60.0));
    EXPECT_EQ(crossing.aiW.front()->SpeedLimit(), crossing.temp);
    EXPECT_GT(crossing.temp, 0.0f);
    EXPECT_TRUE(roadClosed());
    ctx.Seconds(4.8);
    EXPECT_TRUE(roadClosed());
    ctx.Seconds(0.3);
    EXPECT_FALSE(roadClosed());
}

struct CrossingApproach {
    const char* name;
    int approach;   // which stop collider's side the car comes from
    float lateral;  // m right of the road's middle, facing the track: negative its own half
};

void PrintTo(const CrossingApproach& c, std::ostream* os) {
    *os << c.name;
}

using ClosedCrossingScenario = FacilitiesOn<std::tuple<CrossingApproach, ScenarioClock>>;

// The closed crossing holds the car short of the track from either side, on its own half and on the
// oncoming one (where a blocker across one half only let it round).
TEST_P(ClosedCrossingScenario, HoldsTheCarShortOfTheTrack) {
    const CrossingApproach& c = std::get<0>(GetParam());
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    const ClosingCrossing closing = SendATrainToAnOpenCrossing(ctx);
    ASSERT_TRUE(closing.crossing && closing.train);
    game::RailSignalManager& crossing = *closing.crossing;
    ASSERT_EQ(crossing.stopCollider.size(), 2u);
    ASSERT_TRUE(ctx.FramesUntil([&] { return crossing.stopCollider.front()->ActiveSelf(); }, 30.0));

    const engine::Vector3 centre = crossing.GetEntity().GetTransform().Parent()->Position();
    const engine::Transform& line = crossing.stopCollider[std::size_t(c.approach)]->GetTransform();
    engine::Vector3 towards = line.Forward();
    towards.y = 0.0f;
    towards = glm::normalize(towards);
    const engine::Vector3 right = glm::normalize(glm::cross(engine::Vector3{0.0f, 1.0f, 0.0f}, towards));
    const float before = glm::dot(line.Position() - centre, towards);  // negative: the line's place
    const engine::Vector3 start = centre + towards * (before - 10.0f) + right * c.lateral;
    const engine::Vector3 beyond = centre + towards * 18.0f + right * c.lateral;
    ctx.PlaceCar({start.x, line.Position().y, start.z}, engine::LookRotation(towards));
    auto onTheTrack = [&] { return glm::dot(ctx.CarPosition() - centre, towards) > before + 1.0f; };
    // Six seconds at 20 km/h would take it 20 m past the line; the closure lasts longer.
    const float driveFrom = engine::Time::Elapsed();
    ctx.DriveAlong({beyond}, 20.0f, [&] { return onTheTrack() || engine::Time::Elapsed() - driveFrom > 6.0f; });
    EXPECT_FALSE(onTheTrack()) << "drove round the closed crossing";
    EXPECT_TRUE(crossing.stopCollider.front()->ActiveSelf()) << "the test outlasted the closure";
}

INSTANTIATE_TEST_SUITE_P(
    BothHalvesBothSides, ClosedCrossingScenario,
    safar::testing::OnBothClocks(::testing::Values(CrossingApproach{"OwnHalf", 0, -2.0f},
                                                   CrossingApproach{"OncomingHalf", 0, 2.0f},
                                                   CrossingApproach{"OwnHalfOtherSide", 1, -2.0f},
                                                   CrossingApproach{"OncomingHalfOtherSide", 1, 2.0f})),
    safar::testing::CaseAndClockName<CrossingApproach>([](const CrossingApproach& c) { return c.name; }));

// A car already on the crossing as it closes is let out: the road closes behind it once it has left,
// so it is never shut in on the rails between two colliders across the whole road.
TEST_P(FacilitiesScenario, ACarOnTheCrossingAsItClosesIsLetOutThenTheRoadCloses) {
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    game::RailSignalManager* open = nullptr;
    for (game::RailSignalManager* c : ctx.Scene().FindObjectsOfType<game::RailSignalManager>()) {
        if (!open && c->signalMaterial->GetColor("_EmissiveColor") == game::RailSignalManager::kLineClear)
            open = c;
    }
    ASSERT_NE(open, nullptr);
    ASSERT_EQ(open->stopCollider.size(), 2u);
    const engine::Vector3 centre = open->GetEntity().GetTransform().Parent()->Position();
    const engine::Transform& line = open->stopCollider[0]->GetTransform();
    engine::Vector3 towards = line.Forward();
    towards.y = 0.0f;
    towards = glm::normalize(towards);
    const engine::Vector3 right = glm::normalize(glm::cross(engine::Vector3{0.0f, 1.0f, 0.0f}, towards));
    const float before = glm::dot(line.Position() - centre, towards);  // the far line is at -before
    // Over the rails on its own half, facing the far line, a few metres before it.
    const engine::Vector3 on = centre - towards * (before + 4.0f) - right * 2.0f;
    ctx.PlaceCar({on.x, line.Position().y, on.z}, engine::LookRotation(towards));

    const ClosingCrossing closing = SendATrainToAnOpenCrossing(ctx);
    ASSERT_EQ(closing.crossing, open);
    auto lampRed = [&] {
        return open->signalMaterial->GetColor("_EmissiveColor") == game::RailSignalManager::kTrainPassing;
    };
    ASSERT_TRUE(ctx.FramesUntil(lampRed, 30.0));
    ctx.Seconds(0.5);
    EXPECT_FALSE(open->stopCollider[1]->ActiveSelf()) << "the road closed with the car on the crossing";
    auto out = [&] { return glm::dot(ctx.CarPosition() - centre, towards) > -before + 6.0f; };
    const engine::Vector3 away = centre - towards * (before - 20.0f) - right * 2.0f;
    EXPECT_TRUE(ctx.DriveAlong({away}, 20.0f, out)) << "shut in";
    ctx.Frames(2);
    ASSERT_TRUE(lampRed()) << "the train went before the car was out";
    EXPECT_TRUE(open->stopCollider[0]->ActiveSelf() && open->stopCollider[1]->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Clocks, FacilitiesScenario, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
