#pragma once
// On the player's car, on the root that carries its rigid body: keeps the odometer (every frame the
// distance driven, over 100, is added to the profile's KMS, and the car's position goes to the run
// state) and, on the second career map, seats the passenger of the mission in the car at spawn. Its
// PassengerPos is the car's passenger seat: where a walking passenger goes and sits.
//
// Scene builders equip the car templates they hand to the vehicle spawner:
//   spawner.vehicles = CarMissionHandler::WithHandler(CarUpgradeID::Upgradable(templates));
// Each car made then carries a CarMissionHandler whose PassengerPos is the car's "PassengerSeat"
// child (CarBuilder makes it with no child of its own; a seated passenger must be its first child).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/MathTypes.h"

namespace game {

class CarMissionHandler final : public engine::Behaviour {
public:
    static constexpr const char* kSeatName = "PassengerSeat";
    static constexpr float kMetresPerKms = 100.0f;  // the odometer's unit: 100 world units

    engine::Vector3 oldPos{0.0f};              // the car's position at the previous frame
    engine::Ref<engine::Entity> PassengerPos;  // the passenger seat

    // Seats characters[missionNo] (0 or 1) on the second map's legs of missions 8 and 9; nothing for
    // any other mission, or without a seat or such a character.
    void SetPassenger(const std::vector<engine::Ref<engine::Entity>>& character);

    // Puts a handler on a car made by the car builder, its PassengerPos the car's "PassengerSeat".
    static CarMissionHandler& AttachTo(engine::Entity& car);
    // A template making the same car with a handler on it.
    static engine::Template WithHandler(engine::Template make);
    static std::vector<engine::Template> WithHandler(std::vector<engine::Template> templates);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // The kilometres as exactly as a double holds them: a float total of some thousands would
    // swallow the few metres of one frame. lastWrittenKms tells when another writer (a cloud record
    // read) changed the stored value, which then becomes the new base.
    double totalKms = 0.0;
    float lastWrittenKms = 0.0f;
};

}  // namespace game
