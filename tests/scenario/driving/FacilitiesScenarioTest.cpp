// The road facilities of a driving map met on a free ride: a toll booth settled by paying or by a
// rewarded video, a refill at a fuel station, and a level crossing closing round a train.

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/driving/FuelStation.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/RailSignalManager.h"
#include "game/driving/TollBoothManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/scenes/BuildList.h"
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

struct TollCase {
    const char* name;
    std::int32_t rupees;
    const char* button;  // of the booth's panel, less the booth's number
    std::int32_t rupeesAfter;
};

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
    game::TollBoothManager& booth = *ctx.Scene().FindObjectsOfType<game::TollBoothManager>().front();
    engine::Transform& trigger = booth.GetEntity().GetTransform();
    ctx.PlaceCar(trigger.Position(), trigger.Rotation());
    const std::string panel = booth.tollToastPanel->Name();
    ctx.Press("TollPayButton" + panel.substr(std::string("TollPanel").size()));
    EXPECT_EQ(DataManager::GetRupees(), 2499);
    EXPECT_EQ(ctx.TextOf("ToastMessage").text, "You don't have enough rupees");
    EXPECT_TRUE(ctx.IsShown(panel));
    ctx.Seconds(1.5);
    EXPECT_TRUE(booth.stopCollider->ActiveSelf());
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
    game::TollBoothManager& booth = *ctx.Scene().FindObjectsOfType<game::TollBoothManager>().front();
    engine::Transform& trigger = booth.GetEntity().GetTransform();
    ctx.PlaceCar(trigger.Position(), trigger.Rotation());
    const std::string panel = booth.tollToastPanel->Name();
    const std::string number = panel.substr(std::string("TollPanel").size());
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

// Leaving the drive while the car stands in a booth (its panel closed, the toll not paid) must not
// carry the booth's open-panel flag into the next drive, whose first booth would stay shut with no
// panel to pay at.
TEST_P(FacilitiesScenario, TheNextDriveAfterLeavingFromInsideABoothGetsItsTollPanel) {
    for (const char* way : {"HomeButton", "PauseRestartButton"}) {
        SCOPED_TRACE(way);
        ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
        auto booth = [&]() -> game::TollBoothManager& {
            return *ctx.Scene().FindObjectsOfType<game::TollBoothManager>().front();
        };
        engine::Transform& trigger = booth().GetEntity().GetTransform();
        ctx.PlaceCar(trigger.Position(), trigger.Rotation());
        const std::string panel = booth().tollToastPanel->Name();
        ASSERT_TRUE(ctx.IsShown(panel));
        ctx.Click("TollCloseButton" + panel.substr(std::string("TollPanel").size()));
        if (std::string_view(way) == "PauseRestartButton") ctx.Click("PauseButton");
        ctx.Click(way);
        const bool home = std::string_view(way) == "HomeButton";
        ASSERT_TRUE(ctx.WaitForScene(home ? BuildIndex::kMainMenu : BuildIndex::kFreeRidePlains));
        ctx.Frames(2);
        if (home) ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
        engine::Transform& again = booth().GetEntity().GetTransform();
        ctx.PlaceCar(again.Position(), again.Rotation());
        EXPECT_TRUE(ctx.IsShown(booth().tollToastPanel->Name()));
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

TEST_P(FacilitiesScenario, ALevelCrossingClosesRoundATrainAndOpensTheRoadFiveSecondsAfterIt) {
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    const auto crossings = ctx.Scene().FindObjectsOfType<game::RailSignalManager>();
    // One that no train is crossing now.
    game::RailSignalManager* open = nullptr;
    for (game::RailSignalManager* c : crossings) {
        if (!open && c->signalMaterial->GetColor("_EmissiveColor") == game::RailSignalManager::kLineClear)
            open = c;
    }
    ASSERT_NE(open, nullptr);
    game::RailSignalManager& crossing = *open;
    const engine::Vector3 at = crossing.GetEntity().GetTransform().Position();
    ASSERT_FALSE(crossing.stopCollider.empty());
    ASSERT_FALSE(crossing.aiW.empty());
    auto roadClosed = [&] { return crossing.stopCollider.front()->ActiveSelf(); };
    auto lamp = [&] { return crossing.signalMaterial->GetColor("_EmissiveColor"); };
    EXPECT_FALSE(roadClosed());
    EXPECT_EQ(lamp(), game::RailSignalManager::kLineClear);
    const float limit = crossing.aiW.front()->SpeedLimit();
    ASSERT_GT(limit, 0.0f);

    // The train of the crossing's line, put 80 m before the crossing.
    railway::Train* train = nullptr;
    float crossingDistance = 0.0f;
    for (railway::Train* t : ctx.Scene().FindObjectsOfType<railway::Train>()) {
        const railway::RailPath& path = t->Track()->Path();
        const float d = path.Closest(at);
        if (glm::length(path.Sample(d).position - at) < 10.0f) {
            train = t;
            crossingDistance = d;
        }
    }
    ASSERT_NE(train, nullptr);
    train->SetHeadDistance(std::max(0.0f, crossingDistance - 80.0f));

    ASSERT_TRUE(ctx.FramesUntil(roadClosed, 30.0));
    EXPECT_EQ(lamp(), game::RailSignalManager::kTrainPassing);
    for (const auto& waypoint : crossing.aiW) EXPECT_EQ(waypoint->SpeedLimit(), 0.0f);

    ASSERT_TRUE(ctx.FramesUntil([&] { return lamp() == game::RailSignalManager::kLineClear; }, 60.0));
    EXPECT_EQ(crossing.aiW.front()->SpeedLimit(), crossing.temp);
    EXPECT_GT(crossing.temp, 0.0f);
    EXPECT_TRUE(roadClosed());
    ctx.Seconds(4.8);
    EXPECT_TRUE(roadClosed());
    ctx.Seconds(0.3);
    EXPECT_FALSE(roadClosed());
}

INSTANTIATE_TEST_SUITE_P(Clocks, FacilitiesScenario, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
