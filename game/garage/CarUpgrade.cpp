/*
 * Sells speed, nitro and fuel upgrades one step at a time and shows the price of the next. The
 * profile holds a counter per car and kind that falls with each step bought, and LevelOf turns it
 * into a rising level. The three button methods pass their kind to Upgrade, which finds the price,
 * checks the balance and hands the payment to BuyStep; StoreStep then writes the new value and
 * counter. UpgradeKindProfile supplies the accessors of a kind, so this path needs no branch for
 * each. Display and purchase both act on StaticVar::carIndex.
 */
#include "game/garage/CarUpgrade.h"

#include "engine/math/Scalar.h"

#include "game/garage/GarageUIManager.h"
#include "game/garage/MoneyMode.h"
#include "engine/core/Log.h"
#include "game/profile/DataManager.h"
#include "game/profile/ProfileTransaction.h"
#include "game/profile/StaticVar.h"

namespace game {
namespace {

// Guards the indexing of the per-car counters; the price table has its own size and is checked
// separately in NextPrice.
bool IsCarId(std::int32_t car) {
    return car >= 0 && car < DataManager::kCarCount;
}

}  // namespace

void CarUpgrade::OnCreate() {
    // The newest instance takes over without a check for an earlier one.
    Instance = this;
}

void CarUpgrade::OnStart() {
    RefreshLevels();
    ShowKind(UpgradeKind::Speed);
    ShowKind(UpgradeKind::Nitro);
    ShowKind(UpgradeKind::Fuel);
    if (GarageUIManager* ui = GarageUIManager::Instance.Get()) ui->CheckIfCarIsUnlockedForUpgrade();
}

// Counters run down while levels run up: 5 gives level 0, 4 gives 1, 3 gives 2, 2 gives 3, and
// both 1 and 0 give the top level 4. Any value outside 0 to 4 counts as not upgraded.
std::int32_t CarUpgrade::LevelOf(std::int32_t counter) {
    switch (counter) {
        case 0:
        case 1:
            return 4;
        case 2:
            return 3;
        case 3:
            return 2;
        case 4:
            return 1;
        default:
            return 0;
    }
}

std::int32_t CarUpgrade::GetSpeedNo(std::int32_t index) {
    return LevelOf(index);
}

std::int32_t CarUpgrade::GetFuelNo(std::int32_t index) {
    return LevelOf(index);
}

std::int32_t CarUpgrade::GetNitroNo(std::int32_t index) {
    return LevelOf(index);
}

void CarUpgrade::RefreshLevels() {
    const std::int32_t car = StaticVar::carIndex;
    // With an invalid car the three levels keep their previous values.
    if (!IsCarId(car)) return;
    const auto entry = [car](const DataManager::PerCarArray& counters) { return counters[std::size_t(car)]; };
    StaticVar::speedNo = GetSpeedNo(entry(DataManager::GetSpeedCounter()));
    StaticVar::fuelNo = GetFuelNo(entry(DataManager::GetFuelCounter()));
    StaticVar::nitroNo = GetNitroNo(entry(DataManager::GetNitroCounter()));
}

std::optional<std::int32_t> CarUpgrade::NextPrice(UpgradeKind kind, std::int32_t car,
                                                  std::int32_t level) const {
    if (car < 0 || std::size_t(car) >= CP.size()) return std::nullopt;
    const CarUpgradePrice::Prices& prices = CP[std::size_t(car)].PricesOf(kind);
    // Each kind has prices at indexes 0 to 3. A fully upgraded car is at level 4 and has no next
    // step, so the fourth price is returned for display; Upgrade refuses that purchase by its
    // counter.
    return prices[std::size_t(level >= 0 && level <= 3 ? level : 3)];
}

std::optional<std::int32_t> CarUpgrade::NextPrice(UpgradeKind kind, std::int32_t car) const {
    if (!IsCarId(car)) return std::nullopt;
    return NextPrice(kind, car, LevelOf(UpgradeKindProfile::Of(kind).getCounters()[std::size_t(car)]));
}

void CarUpgrade::ShowKind(UpgradeKind kind) const {
    GarageUIManager* ui = GarageUIManager::Instance.Get();
    const std::optional<std::int32_t> price = NextPrice(kind, StaticVar::carIndex);
    // Without a price nothing is redrawn, so the UI is never handed a made-up number.
    if (ui && price) ui->UpdateSprites(kind, *price);
}

void CarUpgrade::UpgradeSpeed(std::string_view moneyMode) {
    Upgrade(UpgradeKind::Speed, moneyMode);
}

void CarUpgrade::UpgradeFuel(std::string_view moneyMode) {
    Upgrade(UpgradeKind::Fuel, moneyMode);
}

void CarUpgrade::UpgradeNitro(std::string_view moneyMode) {
    Upgrade(UpgradeKind::Nitro, moneyMode);
}

void CarUpgrade::Upgrade(UpgradeKind kind, std::string_view moneyMode) {
    const std::int32_t car = StaticVar::carIndex;
    // The 0 used for an invalid car lies outside the range 2 to 5, so no price is found and
    // nothing is bought.
    const std::int32_t counter =
        IsCarId(car) ? UpgradeKindProfile::Of(kind).getCounters()[std::size_t(car)] : 0;
    // Counters 5 to 2 have a step left: counter 5 buys the first (index 0), 2 the fourth (index 3).
    const std::optional<std::int32_t> price =
        counter >= 2 && counter <= 5 ? NextPrice(kind, car, 5 - counter) : std::nullopt;
    // A negative price in the table is refused with the rest of a broken table: paying it would add.
    if (price && *price >= 0) {
        const std::int32_t p = *price;
        if (moneyMode == MoneyMode::kRupees) {
            if (DataManager::GetRupees() < p) {
                GarageUIManager::StartToast(*this, GarageUIManager::kNotEnoughRupees);
            } else {
                // The payment is passed as a function so that it runs inside the transaction
                // BuyStep opens. Paying here would take the money before the step is covered by
                // it.
                BuyStep(kind, car, [p] { return DataManager::SetRupees(DataManager::GetRupees() - p); });
            }
        } else if (moneyMode == MoneyMode::kGold) {
            // The table holds one price per step; the gold price is derived from it, and the
            // balance is compared with the converted amount.
            const std::int32_t g = CarUpgradePrice::GoldPrice(p);
            if (DataManager::GetGold() < g) {
                GarageUIManager::StartToast(*this, GarageUIManager::kNotEnoughGold);
            } else {
                BuyStep(kind, car, [g] { return DataManager::SetGold(DataManager::GetGold() - g); });
            }
        }
    }
    // Redrawn after a refusal as well. After a first step the counter has gone from 5 to 4, so
    // level 1 and the price at index 1 are shown.
    ShowKind(kind);
}

void CarUpgrade::BuyStep(UpgradeKind kind, std::int32_t car, const std::function<bool()>& pay) {
    // The value, its counter and the payment together: a kill between them must leave the step
    // either bought and paid or not bought at all.
    ProfileTransaction purchase;
    StoreStep(kind, car);
    pay();
    // Value, counter and balance were all set after the transaction opened, so this one result
    // decides for the three together.
    if (!purchase.Commit()) {
        engine::Log::Error("garage: the upgrade of car " + std::to_string(car) +
                           " was not bought: the profile could not be stored");
    }
}

// The caller must have checked the car and that its counter is at least 2; the decrement then
// never goes below 1.
void CarUpgrade::StoreStep(UpgradeKind kind, std::int32_t car) {
    const UpgradeKindProfile& profile = UpgradeKindProfile::Of(kind);
    // The whole array is copied, changed for one car and stored back, so the other cars keep their
    // values. The counters below are handled the same way.
    DataManager::PerCarArray values = profile.getValues();
    // A damaged profile may hold a value near the 32-bit limit: the step then stops at the limit.
    values[std::size_t(car)] = engine::SaturatingAdd(values[std::size_t(car)], profile.step);
    profile.setValues(values);
    DataManager::PerCarArray counters = profile.getCounters();
    counters[std::size_t(car)] -= 1;
    profile.setCounters(counters);
}

}  // namespace game
