#pragma once
// `safar --headless --autoplay career`: the career played through by a bot, as a player would, on the
// engine of a headless run. From the main menu: CAREER, the garage (an upgrade bought when the rupees
// allow one and leave enough for the road's tolls and fuel), CONTINUE, the mission menu's next mission;
// on the map a DrivingBot drives the car to the start bay and stops for the passenger, then along the
// minimap's route to the finish or the map gate (the second map's leg follows), paying the tolls and
// refuelling when a panel asks, waiting at closed crossings (their barriers hold the car); the laser
// show is started and sat through; the win panel's HOME leads back to the menu for the next mission.
//
// The bot pushes what stands in its way; where the car has stood for 45 s (outside a booth or a
// crossing, which hold it for less), the traffic cars touching it are taken off the road and the car
// backs off for a moment before driving on.
//
// Each step has a bound in game time; one that runs out ends the run with what was being waited for.
// The receipt gives, per mission, the game time from its scene opening to its win panel, the distance
// the car drove (metres of its own travel; the odometer's KMS counts in units of 100 m), and the
// rupees earned and spent (every rise and fall of the balance from the main menu before it, the
// garage's upgrade included, to its win panel).

#include <ostream>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

struct MissionReceipt {
    int mission = 0;       // global number 0..9
    double seconds = 0.0;  // game time, scene open to win panel
    double kilometres = 0.0;
    long long earned = 0;  // rupees
    long long spent = 0;
};

class CareerAutoplay {
public:
    static constexpr int kLastMission = 9;

    // Plays missions first..last (global numbers) on an engine whose build list is loaded and whose
    // main menu is running or about to; mission `first` must be unlocked.
    CareerAutoplay(engine::Engine& engine, int first = 0, int last = kLastMission);

    // True when every mission was won; otherwise failure says which mission and what did not come.
    bool Run(std::string& failure);
    const std::vector<MissionReceipt>& Receipts() const { return receipts; }
    double GameSeconds() const { return gameSeconds; }
    // Traffic cars taken off the road where they had the car boxed in for long.
    int TrafficCarsCleared() const { return trafficCarsCleared; }
    int BackOffs() const { return backOffs; }  // times the car backed off after standing long
    static void PrintReceipt(const std::vector<MissionReceipt>& receipts, std::ostream& out);

private:
    class Steps;

    engine::Engine& engine;
    int first;
    int last;
    std::vector<MissionReceipt> receipts;
    double gameSeconds = 0.0;
    int trafficCarsCleared = 0;
    int backOffs = 0;
};

}  // namespace game
