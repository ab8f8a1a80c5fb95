#pragma once
// A player at the keyboard who looks at the HUD each frame: reads only what the screen shows (the top
// bar's objective and distance, the speed gauge, the minimap's lines and its arrow, the marker
// columns, the toasts) and holds W, S, A, D and space through the game's input, as the keyboard
// would. It drives any running game: a scenario's engine or the program's own session.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/input/KeyCode.h"
#include "engine/math/MathTypes.h"

namespace safar::testing {

class HudDriver {
public:
    explicit HudDriver(engine::Engine& engine) : engine(engine) {}
    ~HudDriver() { ReleaseAll(); }
    HudDriver(const HudDriver&) = delete;
    HudDriver& operator=(const HudDriver&) = delete;

    std::string Objective();
    std::string Toast();
    float Speed();  // km/h, as the gauge reads
    // The distance the objective gives, in metres; none when it gives a hint instead.
    std::optional<float> Distance();

    // Drives along what the minimap shows (the amber line before the start, then the green one), then
    // to the glowing column over the bay it leads to, and stops in the bay; true once stopped there.
    // The line drops a waypoint 20 m before the car reaches it, a turn's corner too, so the player
    // keeps in mind the corners seen a moment ago and drives through them.
    bool DriveTheLineAndStop(double seconds);
    // Brakes to a standstill and holds the handbrake.
    bool StopHere(double seconds);
    void ReleaseAll();
    // One mission from its first frame to the win panel: to the pickup by the amber line, a wait in
    // the bay until the passenger is on board, to the drop-off by the green line. Fails the test
    // (fatally) where the screen stops leading on.
    void PlayToTheWin();
    // Steps frames until done() holds; false after that many seconds of the game's unscaled time.
    bool FramesUntil(const std::function<bool()>& done, double seconds);

private:
    static constexpr double kFrameSeconds = 1.0 / 60.0;  // the time a frame is taken to last
    static constexpr float kLookAhead = 9.0f;            // m: the player aims this far ahead along the line
    static constexpr float kLaneOffset = 2.0f;           // m: the middle of a lane of the narrowest road

    engine::Entity* Named(std::string_view name);
    bool IsShown(std::string_view name);
    std::string TextOf(std::string_view name);

    // The line the minimap draws now, in the level plane: point 0 is the car.
    std::vector<engine::Vector2> ShownLine();
    // Keeps every point the line has shown, in order, until the car passes it: the line only loses
    // points (and in the frame of a removal shows one of them out of place), so a point not seen
    // before goes at the end.
    void Remember(const std::vector<engine::Vector2>& line);
    // The marker column standing now (the pickup's or the drop-off's), seen in the view.
    std::optional<engine::Vector2> ShownMarker();
    // The map's centre is the car.
    engine::Vector2 CarOnMap();
    // Toward a point of the map: the arrow in its middle gives the car's heading.
    void Steer(engine::Vector2 toward, float cruise);
    // The point kLaneOffset to the left of the way from the car to it.
    static engine::Vector2 KeptLeft(engine::Vector2 car, engine::Vector2 point);
    void Hold(engine::KeyCode key, bool held);

    engine::Engine& engine;
    std::vector<engine::Vector2> remembered;  // the way ahead, first point first
    bool down[512] = {};
};

}  // namespace safar::testing
