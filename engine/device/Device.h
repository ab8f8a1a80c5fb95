#pragma once
// What the game may ask about the machine it runs on: memory, screen size and pixel density. The desktop program
// sets the screen size from its window; headless runs keep a 1280 x 720 screen so that layouts are
// the same in every test. Tests override any value and Reset() returns to the machine's own.
// Safe to read from any thread.

#include <optional>
#include <string_view>

namespace engine {

class Device {
public:
    static constexpr int kHeadlessScreenWidth = 1280;  // pixels
    static constexpr int kHeadlessScreenHeight = 720;  // pixels

    // The machine's memory in megabytes, read from the system on first use (or as set). 0 when the
    // system does not tell, which the quality choice treats as the smallest device.
    static int SystemMemorySize();
    static void SetSystemMemorySize(int megabytes);

    static int ScreenWidth();   // pixels
    static int ScreenHeight();  // pixels
    // A size of 0 or less (a minimised window) is ignored: layouts divide by the screen size.
    static void SetScreenSize(int width, int height);
    // Screen pixels per point of the desktop: 2 on a laptop's 4K screen scaled twice, 1 elsewhere
    // (and headless). Layouts made for the screen's own size use points, so that controls keep their
    // size on the screen while they are drawn at every pixel. Not a finite value above 0: ignored.
    static float PixelDensity();
    static void SetPixelDensity(float pixelsPerPoint);

    // Forgets every value set: memory is read from the system again, the screen is the headless one.
    static void Reset();

    // Reads the memory size from the system now: /proc/meminfo, else the count of physical pages.
    static int ReadSystemMemorySize();
    // The MemTotal line of a /proc/meminfo text in megabytes (its kB are kibibytes), if it has one.
    static std::optional<int> ParseMemTotal(std::string_view meminfo);
};

}  // namespace engine
