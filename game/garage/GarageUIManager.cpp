/*
 * Fills the garage screen from the profile in DataManager and the selection in StaticVar, and
 * passes button presses on to the ad, save and game managers. The car is read from
 * StaticVar::carIndex at each refresh, so the selection has to be set before a refresh is asked
 * for. UpdateSprites does the widest refresh, covering one kind's level, prices and buttons as
 * well as all performance values and both balances. The toasts are coroutines that can outlast the
 * screen, so they hold a Ref to it and test it again after waiting.
 */
#include "game/garage/GarageUIManager.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/RefControls.h"
#include "game/flow/GeneralManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/AdManager.h"
#include "game/services/Playgameservices.h"

namespace game {
namespace {

using engine::SetActive;
using engine::SetText;

// A float holds whole numbers exactly up to 16777216; larger amounts may be rounded, so the result
// is for display and not for reckoning.
std::string Abbreviated(std::int32_t amount) {
    return StaticVar::AbbreviateNumber(float(amount));
}

// The entry of a per-car array for the car, or fallback when the id is not a car's.
std::int32_t EntryOf(const DataManager::PerCarArray& values, std::int32_t car, std::int32_t fallback = 0) {
    return car >= 0 && std::size_t(car) < values.size() ? values[std::size_t(car)] : fallback;
}

}  // namespace

void GarageUIManager::OnCreate() {
    // The first screen created stays registered; a later one does not displace it while that
    // reference holds.
    if (!Instance) Instance = this;
}

void GarageUIManager::OnStart() {
    ShowBalances();
    if (AdManager* ads = AdManager::Instance.Get()) ads->DestroyBanner();
}

void GarageUIManager::ShowBalances() {
    SetText(Rupees, Abbreviated(DataManager::GetRupees()));
    SetText(GoldText, Abbreviated(DataManager::GetGold()));
}

std::string GarageUIManager::CarName(std::int32_t id) {
    // Widened to 64 bits before adding, so even the largest 32-bit id cannot overflow. Id 0 gives
    // "CAR 1".
    return "CAR " + std::to_string(std::int64_t(id) + 1);
}

void GarageUIManager::CarPriceText(std::int32_t rupees, std::int32_t gold) {
    // Stops at the end of the shorter list, so a text without a partner keeps what it shows.
    for (std::size_t i = 0; i < carPriceTextRupees.size() && i < carPriceTextGold.size(); ++i) {
        if (!carPriceTextRupees[i] || !carPriceTextGold[i]) continue;
        carPriceTextRupees[i]->text = Abbreviated(rupees);
        carPriceTextGold[i]->text = Abbreviated(gold);
    }
}

// Not a coroutine itself: it passes a Ref and the message by value to a static one, so the
// suspended routine never depends on this or on the caller's string.
engine::Routine GarageUIManager::ShowToast(std::string message, float t) {
    return ToastRoutine(engine::Ref<GarageUIManager>(this), std::move(message), t);
}

void GarageUIManager::StartToast(engine::Behaviour& runner, std::string_view message) {
    if (GarageUIManager* ui = Instance.Get())
        runner.StartRoutine(ui->ShowToast(std::string(message), kToastSeconds));
}

engine::Routine GarageUIManager::ToastRoutine(engine::Ref<GarageUIManager> ui, std::string message, float t) {
    if (!ui) co_return;
    SetActive(ui->toast, true);
    SetText(ui->toastMessage, std::move(message));
    co_await engine::Wait(t);
    if (!ui) co_return;  // the garage is gone, and its toast with it
    SetActive(ui->toast, false);
}

engine::Routine GarageUIManager::ShowToastForCoins(float t) {
    return CoinsToastRoutine(engine::Ref<GarageUIManager>(this), t);
}

// A gold gift takes precedence: with goldReward 5 and coinReward 5000 the toast reads "5 Gold".
// The rewards are read before the wait, so changes made while the toast is up do not alter its
// text.
engine::Routine GarageUIManager::CoinsToastRoutine(engine::Ref<GarageUIManager> ui, float t) {
    if (!ui) co_return;
    SetActive(ui->toast, true);
    // The gift is written in full: a player who won 5000 should read 5000, not 5K.
    const std::string gift = StaticVar::goldReward > 0 ? std::to_string(StaticVar::goldReward) + " Gold"
                                                       : std::to_string(StaticVar::coinReward) + " Coins";
    SetText(ui->toastMessage, "Congratulations you won " + gift);
    // Redrawn together with the message, so the totals beside it match the profile at that moment.
    ui->ShowBalances();
    co_await engine::Wait(t);
    if (!ui) co_return;
    SetActive(ui->toast, false);
}

void GarageUIManager::CheckIfCarIsUnlockedForUpgrade() {
    SetActive(lockPanel, !DataManager::IsInIdList(DataManager::GetCar(), StaticVar::carIndex));
}

// The values come from the caller but the name from StaticVar::carIndex, so the values passed must
// belong to the selected car.
void GarageUIManager::PerformanceSprites(std::int32_t speedValue, std::int32_t fuelValue,
                                         std::int32_t nitroValue) {
    if (speed) speed->SetValue(float(speedValue));
    if (fuel) fuel->SetValue(float(fuelValue));
    if (nitro) nitro->SetValue(float(nitroValue));
    SetText(speedText, std::to_string(speedValue));
    SetText(nitroText, std::to_string(nitroValue));
    SetText(fuelText, std::to_string(fuelValue));
    for (const auto& name : CarNames) SetText(name, CarName(StaticVar::carIndex));
}

// Returns pointers to this screen's own members, so the result must not be kept beyond the
// screen's life. A value that is neither Fuel nor Nitro gets the speed controls.
GarageUIManager::KindDisplay GarageUIManager::DisplayOf(UpgradeKind kind) const {
    switch (kind) {
        case UpgradeKind::Fuel:
            return {&fuelUpradeCounter, &FuelPriceRupees, &FuelPriceGold, &fuelButton};
        case UpgradeKind::Nitro:
            return {&nitroUpradeCounter, &NitroPriceRupees, &NitroPriceGold, &nitroButton};
        case UpgradeKind::Speed:
            break;
    }
    return {&speedUpradeCounter, &speedPriceRupees, &speedPriceGold, &speedButton};
}

void GarageUIManager::SpeedUpdateSprites(std::int32_t price) {
    UpdateSprites(UpgradeKind::Speed, price);
}

void GarageUIManager::NitroUpdateSprites(std::int32_t price) {
    UpdateSprites(UpgradeKind::Nitro, price);
}

void GarageUIManager::FuelUpdateSprites(std::int32_t price) {
    UpdateSprites(UpgradeKind::Fuel, price);
}

void GarageUIManager::UpdateSprites(UpgradeKind kind, std::int32_t price) {
    const KindDisplay display = DisplayOf(kind);
    const std::int32_t car = StaticVar::carIndex;
    // A counter outside 1 to 5 (a damaged profile) leaves the level texts as they were and the
    // buttons usable; the purchase itself refuses such a counter.
    const std::int32_t counter = EntryOf(UpgradeKindProfile::Of(kind).getCounters(), car, -1);
    std::int32_t level = 0;
    if (counter >= 1 && counter <= 5) {
        // The counter falls as steps are bought: 5 is level 0, 3 is level 2 and 1 is level 4.
        level = 5 - counter;
        for (std::size_t i = 0; i < 2 && i < display.levelTexts->size(); ++i)
            SetText((*display.levelTexts)[i], std::to_string(level));
    }

    // All three values are redrawn whichever kind was asked for; an id that is not a car's shows
    // zeros.
    PerformanceSprites(EntryOf(DataManager::GetSpeed(), car), EntryOf(DataManager::GetFuel(), car),
                       EntryOf(DataManager::GetNitro(), car));
    ShowBalances();
    // Whole-number division drops the fraction, as CarUpgradePrice::GoldPrice does, so 2550 rupees
    // shows as 25 gold. The two must agree, or the screen would show a different price from the
    // one that rule gives.
    SetText(*display.priceGold, Abbreviated(price / 100));
    SetText(*display.priceRupees, Abbreviated(price));
    // Level 4 means all steps are bought, so the kind's buttons are switched off. Any lower level
    // switches them on again, which matters when the selection moves from a fully upgraded car to
    // another.
    for (const auto& button : *display.buttons) {
        if (button) button->SetInteractable(level != 4);
    }
}

// Each Open method hides the other two panels before showing its own, which keeps one open at a
// time. A new panel would have to be added to all of them.
void GarageUIManager::OpenUpgradePanel() {
    SetActive(carBuyPanel, false);
    SetActive(settingPanel, false);
    SetActive(upgradePanel, true);
}

void GarageUIManager::CloseUpgradePanel() {
    SetActive(upgradePanel, false);
}

void GarageUIManager::OpenCarBuyPanel() {
    SetActive(upgradePanel, false);
    SetActive(settingPanel, false);
    SetActive(carBuyPanel, true);
}

void GarageUIManager::CloseCarBuyPanel() {
    SetActive(carBuyPanel, false);
}

void GarageUIManager::OpenSettingPanel() {
    SetActive(carBuyPanel, false);
    SetActive(upgradePanel, false);
    SetActive(settingPanel, true);
}

void GarageUIManager::CloseSettingPanel() {
    SetActive(settingPanel, false);
}

// The flags are set before the video is requested, so those left from an earlier request are
// already cleared when it starts.
void GarageUIManager::ShowAd() {
    StaticVar::showAdRewardToast = 1;  // the gift's toast is this screen's
    StaticVar::fuelReward = false;
    StaticVar::tollReward = false;
    StaticVar::doubleReward = false;
    if (AdManager* ads = AdManager::Instance.Get()) ads->ShowRewardedVideo();
}

// Only raises a flag; no scene is loaded here.
void GarageUIManager::GoingToHomeScene() {
    StaticVar::backToHome = true;
}

void GarageUIManager::SaveGameData() {
    // The service writes only for a signed-in player.
    if (Playgameservices* services = Playgameservices::Instance.Get()) services->opensavetocloud(true);
}

// Acts on GeneralManager, not on AdManager directly, and does nothing when there is no instance.
void GarageUIManager::DestroyAdManager() {
    if (GeneralManager* manager = GeneralManager::Instance.Get()) manager->DestroySelf();
}

void GarageUIManager::ExitGame() {
    GeneralManager::Exit();
}

}  // namespace game
