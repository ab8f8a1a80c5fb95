// Toll booths: the panel a car standing in the booth gets, paying 2500 rupees or a rewarded video,
// the arm and the lane collider, the leave delay shared by all booths through boothPanel.

#include "game/driving/TollBoothManager.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "tests/unit/game/driving/FacilityScene.h"

namespace {

using game::DataManager;
using game::StaticVar;
using game::TollBoothManager;

// Places a car in and out of toll booths and follows the panel, the arm, the lane collider, the
// toast and the rupees. A contact opens the panel and sets StaticVar::boothPanel, which blocks
// further opening until a second after the car has left. Payment or a video reward raises the arm
// at once and frees the lane a second later. That flag and TollBoothManager::Instance are static
// and shared between booths, so the order of leaving, returning and creating booths matters.
constexpr float kBoothDepth = 6.0f;  // m of trigger along the road, z from -3 to 3
constexpr float kStopZ = 4.0f;       // the lane collider, just past the trigger

class TollBoothTest : public ::testing::Test {
protected:
    TollBoothTest() : booth(MakeBooth("Booth", 0.0f)) { ctx.Frames(1); }

    TollBoothManager& MakeBooth(std::string name, float z) {
        engine::Entity& zone = ctx.Trigger(name, z, kBoothDepth);
        auto& manager = zone.AddComponent<TollBoothManager>();
        engine::Entity& stop = ctx.Make(name + " StopCollider", &zone);
        stop.GetTransform().SetPosition({0.0f, 1.5f, z + kStopZ});
        stop.AddComponent<engine::BoxCollider>(engine::Vector3(12.0f, 3.0f, 0.5f));
        engine::Entity& barrier = ctx.Make(name + " Barrier", &zone);
        ctx.Make("Arm", &barrier);
        manager.stopCollider = &stop;
        manager.stopAnimator = &barrier.AddComponent<engine::Animator>(safar::testing::BarrierController());
        manager.tollToastPanel = &ctx.Make(name + " TollPanel");
        // The panel starts hidden while the lane collider stays active, so a new booth is closed
        // but asks for nothing yet.
        manager.tollToastPanel->SetActive(false);
        return manager;
    }

    // The car inside the booth long enough for a physics step to see it.
    void CarIn(float z = 0.0f) {
        ctx.PlaceCar(z);
        ctx.Seconds(0.1);
    }
    void CarOut() {
        ctx.PlaceCar(safar::testing::FacilityScene::kFarAway);
        ctx.Seconds(0.1);
    }
    bool PanelShown() const { return ctx.Shown(booth.tollToastPanel); }
    bool LaneClosed() const { return ctx.Shown(booth.stopCollider); }
    bool ArmUp() const { return booth.stopAnimator->IsInState("Opened"); }
    // A hidden toast reads as empty whatever text its label still holds, so comparing with ""
    // tests that the toast has gone.
    std::string Toast() const { return ctx.Shown(ctx.hud->toastPanel) ? ctx.hud->toastMessage->text : ""; }

    // Must stay declared before booth. Members are built in declaration order, and booth's
    // initializer calls MakeBooth, which already uses this context.
    safar::testing::FacilityScene ctx;
    TollBoothManager& booth;
};

TEST_F(TollBoothTest, ACarStandingInTheBoothGetsThePanelOnceUntilItHasLeftForASecond) {
    CarIn();
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(StaticVar::boothPanel);

    booth.CloseTollTexPanel();  // the close button: the car is still blocked
    // Three seconds is well beyond the one-second leave delay, so a panel that reopened by time
    // alone would show up here.
    ctx.Seconds(3.0);
    EXPECT_FALSE(PanelShown()) << "closing without paying does not bring the panel back while inside";
    EXPECT_TRUE(LaneClosed());

    CarOut();
    // CarOut has already used 0.1 s, so this looks at 0.9 s after leaving and the next step at 1.1
    // s.
    ctx.Seconds(0.8);
    EXPECT_TRUE(StaticVar::boothPanel);
    ctx.Seconds(0.2);
    EXPECT_FALSE(StaticVar::boothPanel) << "cleared a second after the car left";

    CarIn();
    EXPECT_TRUE(PanelShown()) << "a car that comes back is asked again";
}

struct PaymentCase {
    std::int32_t rupees;
    std::int32_t rupeesAfter;
    bool paid;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter of a
// failing case.
void PrintTo(const PaymentCase& c, std::ostream* os) {
    *os << c.rupees << " rupees";
}

class TollPaymentTest : public TollBoothTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(TollPaymentTest, PayingNeeds2500RupeesAndOpensTheArmAtOnceAndTheLaneASecondLater) {
    const PaymentCase& c = GetParam();
    DataManager::SetRupees(c.rupees);
    CarIn();
    ASSERT_TRUE(PanelShown());

    booth.PayToll();
    ctx.Frames(1);
    EXPECT_EQ(DataManager::GetRupees(), c.rupeesAfter);
    EXPECT_EQ(Toast(), c.paid ? "You successfully paid toll tex" : "You don't have enough rupees");
    EXPECT_EQ(PanelShown(), !c.paid);
    EXPECT_EQ(ArmUp(), c.paid) << "the arm rises at once";
    // With the frame above this is about 0.92 s after payment, and 0.1 s more makes 1.02 s, one
    // look on each side of the lane's delay. The further 1.5 s ends at about 2.5 s, past the
    // toast's two.
    ctx.Seconds(0.9);
    EXPECT_TRUE(LaneClosed());
    ctx.Seconds(0.1);
    EXPECT_EQ(LaneClosed(), !c.paid) << "the lane opens a second after payment";
    ctx.Seconds(1.5);
    EXPECT_EQ(Toast(), "") << "the toast lasts two seconds";
    EXPECT_EQ(ArmUp(), c.paid) << "nothing lowers a paid arm";
    EXPECT_EQ(PanelShown(), !c.paid) << "too few rupees leave the panel open";
}

// 2499 and 2500 sit on both sides of the price, and 2500 shows that the exact amount is enough.
// 9000 leaves 6500, so the price is deducted and not the whole balance.
INSTANTIATE_TEST_SUITE_P(Rupees, TollPaymentTest,
                         ::testing::Values(PaymentCase{2499, 2499, false}, PaymentCase{2500, 0, true},
                                           PaymentCase{9000, 6500, true}));

TEST_F(TollBoothTest, ADrivenCarIsHeldByTheLaneColliderUntilPaidAndThenDrivesThrough) {
    DataManager::SetRupees(3000);
    ctx.car->StartEngine();
    ctx.PlaceCar(-12.0f);
    // The throttle stays pressed for the whole test, so the car pushes against the lane collider
    // and moves on after payment without new input.
    ctx.car->Input().throttle = 0.6f;
    ctx.Seconds(6.0);
    const float heldAt = ctx.car->GetTransform().Position().z;
    // Position is the car's centre; adding half its length gives the front, which must not have
    // reached the collider at 4 m.
    EXPECT_LT(heldAt + ctx.CarLength() / 2, kStopZ) << "the lane collider holds the car";
    EXPECT_TRUE(PanelShown());

    booth.PayToll();
    ctx.Seconds(8.0);
    EXPECT_GT(ctx.car->GetTransform().Position().z, 20.0f) << "the car drives on once the lane is open";
    EXPECT_EQ(DataManager::GetRupees(), 500);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(StaticVar::boothPanel) << "the car left more than a second ago";
}

TEST_F(TollBoothTest, TheVideoRewardOpensWithoutPaymentAtAnyTime) {
    // 100 rupees could not pay the toll, so an opened booth with the balance unchanged shows that
    // the reward bypasses payment.
    DataManager::SetRupees(100);
    CarIn();
    booth.RewardToll();
    ctx.Frames(1);
    EXPECT_EQ(DataManager::GetRupees(), 100);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(ArmUp());
    EXPECT_EQ(Toast(), "You successfully paid toll tex");
    ctx.Seconds(1.0);
    EXPECT_FALSE(LaneClosed());

    // Again on a paid booth with its panel closed: the same messages, nothing breaks.
    booth.RewardToll();
    ctx.Frames(1);
    EXPECT_TRUE(ArmUp());
    EXPECT_FALSE(LaneClosed());
    EXPECT_EQ(Toast(), "You successfully paid toll tex");
}

TEST_F(TollBoothTest, TheVideoRewardOnAnInactiveBoothOpensTheLaneAtOnceAndStillToasts) {
    booth.GetEntity().SetActive(false);
    ctx.Frames(1);
    booth.RewardToll();
    // Checked before another frame runs: the usual one-second wait is skipped here.
    EXPECT_FALSE(LaneClosed()) << "no routine can wait on an inactive booth";
    ctx.Frames(1);
    EXPECT_EQ(Toast(), "You successfully paid toll tex") << "the HUD runs the toast instead";
    ctx.Seconds(2.1);
    EXPECT_EQ(Toast(), "");
}

TEST_F(TollBoothTest, TheFirstBoothIsTheInstanceUntilItIsDestroyed) {
    TollBoothManager& second = MakeBooth("Second", 60.0f);
    ctx.Frames(1);
    EXPECT_EQ(TollBoothManager::Instance.Get(), &booth);
    // The fixture's booth reference must not be used after the destruction, including through
    // PanelShown, LaneClosed and ArmUp.
    engine::Destroy(booth.GetEntity());
    ctx.Frames(1);
    // The second booth still exists but does not step in; the field stays empty until a booth is
    // created.
    EXPECT_FALSE(TollBoothManager::Instance);
    TollBoothManager& third = MakeBooth("Third", 120.0f);
    ctx.Frames(1);
    EXPECT_EQ(TollBoothManager::Instance.Get(), &third) << "the next booth created takes the empty field";
    EXPECT_NE(TollBoothManager::Instance.Get(), &second);
}

TEST_F(TollBoothTest, ThePanelClosesTheSettingsPanelAndTheRefuelMenuAndTheClockRunsAgain) {
    ctx.hud->OpenSettingPanel();
    ctx.hud->OpenRefuelMenu();
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    // The game clock stands, so no physics step sees the car until the panel opens: the booth is
    // told of it directly, as its trigger would.
    booth.OpenTollPanel();
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(ctx.Shown(ctx.hud->settingPanel));
    EXPECT_FALSE(ctx.Shown(ctx.hud->RefuelMenu));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TollBoothTest, ReturningWithinASecondWaitsForTheLeaveDelayThenTheNextContactOpens) {
    CarIn();
    booth.CloseTollTexPanel();
    CarOut();  // 0.1 s
    ctx.Seconds(0.4);
    CarIn();  // back 0.5 s after leaving
    EXPECT_FALSE(PanelShown());
    // Counted from leaving: 0.1 s and 0.4 s outside, then 0.1 s in CarIn, make 0.6 s. This wait
    // ends at 0.95 s and the next at 1.1 s, so the panel must open in between without the car
    // moving.
    ctx.Seconds(0.35);
    EXPECT_FALSE(PanelShown()) << "still within the second after leaving";
    ctx.Seconds(0.15);
    EXPECT_TRUE(PanelShown()) << "the next contact after the leave delay opens it";
    EXPECT_TRUE(StaticVar::boothPanel);
}

TEST_F(TollBoothTest, TheLeaveDelayCountsFromTheLastLeaveSoAReturnedCarKeepsItsPanel) {
    CarIn();
    booth.CloseTollTexPanel();
    CarOut();
    ctx.Seconds(0.3);
    CarIn();
    CarOut();  // left a second time, 0.5 s after the first
    ctx.Seconds(0.3);
    CarIn();  // and back in, for good
    bool opened = false;
    // The first leave's second ends at about 1.0 s, the second leave's at about 1.5 s. If the
    // first still counted, the panel would open early and then be closed by the later one. Ninety
    // frames, 1.5 s, cover both moments, and once open the panel must stay open.
    for (int frame = 0; frame < 90; ++frame) {
        ctx.Frames(1);
        if (PanelShown())
            opened = true;
        else
            ASSERT_FALSE(opened) << "the panel closed again under the car, frame " << frame;
    }
    EXPECT_TRUE(opened);
}

TEST_F(TollBoothTest, APanelLeftOpenByTheLastSceneWaitsUntilTheCarHasLeftABooth) {
    // Being static, the flag outlives a scene. Set beforehand, it keeps the panel from opening
    // until a leave has run its full delay.
    StaticVar::boothPanel = true;  // the car was inside a booth when the scene changed
    CarIn();
    EXPECT_FALSE(PanelShown());
    CarOut();
    ctx.Seconds(1.0);
    CarIn();
    EXPECT_TRUE(PanelShown());
}

TEST_F(TollBoothTest, ACarHalfOutOfTheBoothHasNotLeft) {
    engine::Entity& carCollider = ctx.car->GetEntity().GetTransform().Find("Collider")->GetEntity();
    const auto boxes = carCollider.GetComponents<engine::BoxCollider>();
    // The test depends on the car having several boxes, since one can leave the trigger while
    // another remains. A changed car model should fail here first.
    ASSERT_EQ(boxes.size(), 3u) << "the car's lower body (the two boxes of a cross) and its cabin";

    CarIn();
    ASSERT_TRUE(PanelShown());
    // Backed out until only the long lower box reaches into the booth; its cabin has left.
    const float halfOut = -kBoothDepth / 2 - 0.35f * ctx.CarLength();
    ctx.PlaceCar(halfOut);
    // Three seconds of frames: had the cabin's exit started the leave delay, the panel would close
    // after about one.
    for (int frame = 0; frame < 180; ++frame) {
        ctx.Frames(1);
        ASSERT_TRUE(PanelShown()) << "frame " << frame;
        ASSERT_TRUE(StaticVar::boothPanel) << "frame " << frame;
    }
    CarOut();
    ctx.Seconds(0.8);
    EXPECT_TRUE(PanelShown());
    ctx.Seconds(0.2);
    EXPECT_FALSE(PanelShown()) << "a second after its last box left";
    EXPECT_FALSE(StaticVar::boothPanel);
}

}  // namespace
