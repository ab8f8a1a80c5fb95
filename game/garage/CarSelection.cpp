/*
 * Steps through the car catalogue, sets the controls for the car on show and sells it. counter and
 * StaticVar::carIndex move together: OnStart zeroes both and StepTo advances both, after which
 * levels, prices and panels are redrawn from carIndex. Stepping and buying both finish in
 * UpdateSprites, which decides the controls from ownership, the kind of garage and IsKeptBack. A
 * purchase goes from BuyCar through PriceOf to PayForCar. The garage UI is looked up at each use
 * and may be absent.
 */
#include "game/garage/CarSelection.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/RefControls.h"
#include "game/garage/CarUpgrade.h"
#include "game/garage/GarageUIManager.h"
#include "game/garage/MoneyMode.h"
#include "game/profile/DataManager.h"
#include "game/profile/ProfileTransaction.h"
#include "game/profile/StaticVar.h"

namespace game {
namespace {

using engine::SetActive;

constexpr engine::Color kRestrictionColor{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void CarSelection::OnStart() {
    // Only the indexes are reset; no car is switched on or off here, so the scene itself has to
    // start with car 0 showing.
    counter = 0;
    StaticVar::carIndex = 0;
    ShowPrices();
    UpdateSprites();
}

engine::Entity* CarSelection::CarObject(std::int32_t car) const {
    // An id outside the list and an empty entry both come back as null, so callers need a single
    // test.
    return car >= 0 && std::size_t(car) < cars.size() ? cars[std::size_t(car)].Get() : nullptr;
}

std::optional<std::int32_t> CarSelection::PriceOf(const std::vector<std::int32_t>& prices, std::int32_t car) {
    // Zero is a valid price. With the list {0, 500}, car 0 costs 0, car 1 costs 500 and car 2 has
    // no price.
    if (car < 0 || std::size_t(car) >= prices.size() || prices[std::size_t(car)] < 0) return std::nullopt;
    return prices[std::size_t(car)];
}

void CarSelection::ShowPrices() {
    GarageUIManager* ui = GarageUIManager::Instance.Get();
    const auto rupees = PriceOf(carPriceInRupees, StaticVar::carIndex);
    const auto gold = PriceOf(carPriceInGold, StaticVar::carIndex);
    if (ui && rupees && gold) ui->CarPriceText(*rupees, *gold);
}

void CarSelection::SelectNextCar() {
    // The catalogue does not wrap round: at car 17 the step is skipped and only the controls are
    // refreshed.
    if (counter < kLastCar) StepTo(1);
    UpdateSprites();
}

void CarSelection::SelectPreviousCar() {
    if (counter > 0) StepTo(-1);
    UpdateSprites();
}

void CarSelection::StepTo(std::int32_t step) {
    // Both cars are looked up before counter moves, since the old value finds the one to hide. A
    // missing object is skipped, but the selection still advances.
    engine::Entity* shown = CarObject(counter);
    engine::Entity* coming = CarObject(counter + step);
    // The turntable's angle carries over, so the new car faces the way the old one did.
    if (shown && coming) coming->GetTransform().SetRotation(shown->GetTransform().Rotation());
    if (shown) shown->SetActive(false);
    if (coming) coming->SetActive(true);
    counter += step;
    StaticVar::carIndex = counter;

    // carIndex must already hold the new car here, because the refreshes below read it instead of
    // taking the car as a parameter.
    CarUpgrade::RefreshLevels();
    GarageUIManager* ui = GarageUIManager::Instance.Get();
    if (CarUpgrade* upgrade = CarUpgrade::Instance.Get()) {
        upgrade->ShowKind(UpgradeKind::Speed);
        upgrade->ShowKind(UpgradeKind::Nitro);
        upgrade->ShowKind(UpgradeKind::Fuel);
    }
    ShowPrices();
    if (ui) ui->CheckIfCarIsUnlockedForUpgrade();
}

// The balance comes ready computed from BuyCar, so nothing may change the stored balance between
// its check and this call.
bool CarSelection::PayForCar(std::int32_t car, bool rupees, std::int32_t balanceAfter) {
    // The car and its price together: a kill between them must not leave a car unpaid.
    ProfileTransaction purchase;
    DataManager::SetCar(std::to_string(car));
    if (rupees) {
        DataManager::SetRupees(balanceAfter);
    } else {
        DataManager::SetGold(balanceAfter);
    }
    return purchase.Commit();
}

bool CarSelection::IsKeptBack(std::int32_t car) {
    // Only the garage before a career drive keeps the free-ride cars back; the shop and the garage
    // before a free ride offer them like any other.
    if (!StaticVar::notInGarage || StaticVar::freeMode) return false;
    return std::find(kFreeRideCars.begin(), kFreeRideCars.end(), car) != kFreeRideCars.end();
}

void CarSelection::BuyCar(std::string_view moneymode) {
    CarUpgrade::RefreshLevels();
    const std::int32_t car = StaticVar::carIndex;
    GarageUIManager* ui = GarageUIManager::Instance.Get();
    const bool rupees = moneymode == MoneyMode::kRupees;
    // The buy buttons refuse what the catalogue keeps back, and a car already owned (it would be paid
    // for twice and listed twice), however they were reached.
    if (IsKeptBack(car) || DataManager::IsInIdList(DataManager::GetCar(), car)) {
        if (ui) ui->CloseCarBuyPanel();
    } else if (rupees || moneymode == MoneyMode::kGold) {
        const auto price = PriceOf(rupees ? carPriceInRupees : carPriceInGold, car);
        const std::int32_t balance = rupees ? DataManager::GetRupees() : DataManager::GetGold();
        // The order of these tests matters: the price is read only once it is known to exist, and
        // PayForCar, itself a condition, runs only when the balance covers it. With a price of
        // 500, a balance of 500 buys the car and leaves 0, while 499 only brings up the toast.
        if (!price) {
            engine::Log::Error("garage: no " + std::string(moneymode) + " price for car " +
                               std::to_string(car));
        } else if (balance < *price) {
            GarageUIManager::StartToast(
                *this, rupees ? GarageUIManager::kNotEnoughRupees : GarageUIManager::kNotEnoughGold);
        } else if (!PayForCar(car, rupees, balance - *price)) {
            engine::Log::Error("garage: car " + std::to_string(car) +
                               " was not bought: the profile could not be stored");
        } else {
            if (ui) {
                ui->CloseCarBuyPanel();
                ui->CheckIfCarIsUnlockedForUpgrade();
            }
        }
    }
    // Runs after every outcome, refusals included, so the screen shows what the profile really
    // holds.
    if (ui) ui->ShowBalances();
    UpdateSprites();
}

void CarSelection::UpdateSprites() {
    const std::int32_t car = StaticVar::carIndex;
    const bool owned = DataManager::IsInIdList(DataManager::GetCar(), car);
    GarageUIManager* ui = GarageUIManager::Instance.Get();
    SetActive(buy, !owned);
    SetActive(upgarde, owned);
    // A car that is not owned hides the continue control everywhere. An owned one shows it only
    // with notInGarage set; otherwise the control stays as it was.
    if (!owned || StaticVar::notInGarage) SetActive(next, owned);
    if (ui) {
        if (engine::Text* info = ui->carPurchaseInfoText.Get()) {
            info->fontSize = owned ? kAlreadyPurchasedFontSize : kOrFontSize;
            info->text = std::string(owned ? kAlreadyPurchased : kOr);
        }
        SetActive(ui->rupeeCarBuy, !owned);
        SetActive(ui->goldCarBuy, !owned);
    }

    // From here on only the garage before a career drive is concerned; elsewhere the note and the
    // buy button's state are left alone.
    if (!StaticVar::notInGarage || StaticVar::freeMode) return;
    if (IsKeptBack(car)) {
        // This has to come after the ownership step above, which has just shown the control if the
        // kept-back car is owned.
        SetActive(next, false);
        if (buyButton) buyButton->SetInteractable(false);
        if (carType) {
            carType->color = kRestrictionColor;
            carType->text = std::string(kFreeRideOnly);
        }
    } else {
        // Undoes what a kept-back car left behind: stepping from car 6 to car 7 must enable the
        // button again and remove the note.
        if (buyButton) buyButton->SetInteractable(true);
        if (carType) carType->text.clear();
    }
}

}  // namespace game
