#pragma once
// A toll booth: a barrier arm and a lane collider hold the car until the toll is settled. While the
// player's car stands in the booth's trigger the toll panel opens (once, until the car has left and a
// second has passed); paying 2500 rupees or watching a rewarded video raises the arm, and the lane
// collider goes a second later. A paid booth stays open for the rest of the scene.
//
// StaticVar::boothPanel is one flag for all booths: only one toll panel is open at a time, and a car
// still inside a booth when the scene changes keeps it set until it has left a booth once.

#include <cstdint>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/TriggerContacts.h"

namespace engine {
class Collider;
class Entity;
}  // namespace engine

namespace game {

class TollBoothManager final : public engine::Behaviour {
public:
    static constexpr std::int32_t kTollRupees = 2500;
    static constexpr float kStopColliderSeconds = 1.0f;  // from payment to the lane opening
    static constexpr float kLeaveSeconds = 1.0f;         // from leaving to the panel closing
    static constexpr std::string_view kCarTag = "Car";
    static constexpr std::string_view kNotEnoughRupees = GameSceneUI::kNotEnoughRupees;  // the refuel's too
    static constexpr std::string_view kTollPaid = "You successfully paid toll tex";

    // The booth a rewarded video for the toll opens: the first one created while this was empty.
    static inline engine::Ref<TollBoothManager> Instance;
    engine::Ref<engine::Entity> stopCollider;
    engine::Ref<engine::Animator> stopAnimator;
    engine::Ref<engine::Entity> tollToastPanel;
    std::int32_t open = engine::Animator::StringToHash("Open");

    // Closes the HUD's settings panel (which resumes the game clock) and refuel menu first.
    void OpenTollPanel();
    void PayToll();  // the panel's pay button
    // The toll passage a rewarded video earns: opens without payment. Safe at any time: with the
    // panel closed, on a booth already paid, or on a booth whose entity is inactive.
    void RewardToll();
    void CloseTollTexPanel();  // the panel's close button

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

private:
    engine::Routine EnableBoothCollsion(float t);
    engine::Routine DisableStopCollider(float t);
    void OpenBarrier();
    void Toast(std::string_view message);
    bool CanRunRoutines() const;

    TriggerContacts carColliders;
    engine::RoutineId leaving = 0;
};

}  // namespace game
