#pragma once
// While it lives, the emulated services' delays (a cloud request's latency, an ad's load) count on
// the game's own clock instead of the wall clock, for a run with no player: the career the bot plays.
// There the frames follow each other as fast as the machine allows, so a wall-clock delay lasts a
// different number of frames on every run and the results fell on other frames with the machine's
// load. Now at each frame's start the services are stepped to the frame's game time, and the frame
// waits until everything due by then has been posted; it drains the frame thread's tasks first, then
// the ad network's, then the games client's, as the replay drains by source. A player's window run
// keeps real-time delays. On destruction the wall clock again: what was due on game time is due now.

namespace engine {
class Engine;
}

namespace game {

class GameTimeDelays {
public:
    explicit GameTimeDelays(engine::Engine& engine);
    ~GameTimeDelays();
    GameTimeDelays(const GameTimeDelays&) = delete;
    GameTimeDelays& operator=(const GameTimeDelays&) = delete;

private:
    engine::Engine& engine;
};

}  // namespace game
