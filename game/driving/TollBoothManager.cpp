#include "game/driving/TollBoothManager.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RefControls.h"
#include "game/driving/GameSceneUI.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"

namespace game {

void TollBoothManager::OnCreate() {
    if (!Instance) Instance = this;
}

void TollBoothManager::OnTriggerEnter(engine::Collider& other) {
    if (other.GetEntity().CompareTag(kCarTag)) carColliders.Add(other);
}

void TollBoothManager::OnTriggerStay(engine::Collider& other) {
    if (!other.GetEntity().CompareTag(kCarTag)) return;
    carColliders.Add(other);  // one that came in while this booth was switched off
    if (!StaticVar::boothPanel) {
        OpenTollPanel();
        StaticVar::boothPanel = true;
    }
}

void TollBoothManager::OnTriggerExit(engine::Collider& other) {
    if (!other.GetEntity().CompareTag(kCarTag)) return;
    carColliders.Remove(other);
    // The car has left when its last box has: a car half out of the booth must not get the panel
    // back a second later, after it has paid.
    if (!carColliders.Empty()) return;
    // One leave routine per booth, timed from the last leave: an earlier one still waiting would
    // close the panel under a car that has come back in the meantime.
    StopRoutine(leaving);
    leaving = StartRoutine(EnableBoothCollsion(kLeaveSeconds));
}

void TollBoothManager::OnDisable() {
    // A switched-off trigger reports no exits; the colliders inside enter afresh when it is back.
    carColliders.Clear();
}

void TollBoothManager::OpenTollPanel() {
    if (GameSceneUI* hud = GameSceneUI::Instance.Get()) {
        hud->CloseSettingPanel();
        hud->CloseRefuelMenu();
    }
    engine::SetActive(tollToastPanel, true);
}

void TollBoothManager::CloseTollTexPanel() {
    engine::SetActive(tollToastPanel, false);
}

void TollBoothManager::PayToll() {
    if (DataManager::GetRupees() < kTollRupees) {
        Toast(kNotEnoughRupees);
        return;
    }
    DataManager::SetRupees(DataManager::GetRupees() - kTollRupees);
    OpenBarrier();
}

void TollBoothManager::RewardToll() {
    OpenBarrier();
}

void TollBoothManager::OpenBarrier() {
    CloseTollTexPanel();
    if (engine::Animator* arm = stopAnimator.Get()) arm->SetTrigger(open);
    // An inactive booth cannot run the routine that waits for the arm; the player has settled the
    // toll all the same, so the lane opens at once.
    if (CanRunRoutines())
        StartRoutine(DisableStopCollider(kStopColliderSeconds));
    else
        engine::SetActive(stopCollider, false);
    Toast(kTollPaid);
}

void TollBoothManager::Toast(std::string_view message) {
    // The toast runs on the booth; an inactive booth hands it to the HUD so it is still seen.
    if (CanRunRoutines())
        GameSceneUI::StartToast(*this, message);
    else if (GameSceneUI* hud = GameSceneUI::Instance.Get())
        GameSceneUI::StartToast(*hud, message);
}

bool TollBoothManager::CanRunRoutines() const {
    return GetEntity().ActiveInHierarchy() && !IsDestroying();
}

engine::Routine TollBoothManager::EnableBoothCollsion(float t) {
    co_await engine::Wait(t);
    leaving = 0;
    CloseTollTexPanel();
    StaticVar::boothPanel = false;
}

engine::Routine TollBoothManager::DisableStopCollider(float t) {
    co_await engine::Wait(t);  // game time: the arm rises first
    engine::SetActive(stopCollider, false);
}

}  // namespace game
