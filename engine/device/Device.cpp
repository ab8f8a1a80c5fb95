/*
 * Answers how much memory and what screen the device has, from process-wide atomics. Memory is
 * found on the first request, from /proc/meminfo or else from the page count, and then cached;
 * screen size and density hold defaults until a setter supplies valid values. Reset returns them
 * to their starting state, so the next memory request reads the system again.
 */
#include "engine/device/Device.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <charconv>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

namespace engine {

namespace {

// Kept apart from 0, which is cached like any other result, so a reading that found nothing is not
// repeated.
constexpr int kNotRead = -1;
constexpr long long kKibibytesPerMegabyte = 1024;
constexpr long long kBytesPerMegabyte = 1024 * 1024;

std::atomic<int> memoryMegabytes{kNotRead};
std::atomic<int> screenWidth{Device::kHeadlessScreenWidth};
std::atomic<int> screenHeight{Device::kHeadlessScreenHeight};
std::atomic<float> pixelDensity{1.0f};

int ToMegabytesClamped(long long megabytes) {
    if (megabytes <= 0) return 0;
    if (megabytes > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(megabytes);
}

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

int ReadFromPhysicalPages() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, so a 32-bit long cannot overflow: 4194304 pages of 4096 bytes
    // give 16384.
    return ToMegabytesClamped(static_cast<long long>(pages) * pageSize / kBytesPerMegabyte);
}

}  // namespace

std::optional<int> Device::ParseMemTotal(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemTotal:";
    std::size_t lineStart = 0;
    while (lineStart < meminfo.size()) {
        std::size_t lineEnd = meminfo.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = meminfo.size();
        std::string_view line = meminfo.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (!line.starts_with(kKey)) continue;

        // from_chars skips no leading blanks, so they are removed first.
        line = TrimLeft(line.substr(kKey.size()));
        long long kibibytes = 0;
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), kibibytes);
        if (error != std::errc() || kibibytes < 0) return std::nullopt;
        // What follows the number must be exactly the unit; a trailing blank or another unit gives
        // nullopt.
        if (TrimLeft(std::string_view(end, static_cast<std::size_t>(line.data() + line.size() - end))) !=
            "kB") {
            return std::nullopt;
        }
        // A line of 16384000 kB gives 16000.
        return ToMegabytesClamped(kibibytes / kKibibytesPerMegabyte);
    }
    return std::nullopt;
}

int Device::ReadSystemMemorySize() {
    std::ifstream file("/proc/meminfo");
    if (file) {
        // Read to the end of the stream, as files under /proc report a size of 0.
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (const std::optional<int> megabytes = ParseMemTotal(text); megabytes && *megabytes > 0)
            return *megabytes;
    }
    return ReadFromPhysicalPages();
}

int Device::SystemMemorySize() {
    int megabytes = memoryMegabytes.load();
    if (megabytes == kNotRead) {
        // Two threads asking at once both read the same value; the second store changes nothing.
        megabytes = ReadSystemMemorySize();
        int expected = kNotRead;
        // On failure the exchange puts the stored value into expected, so a SetSystemMemorySize
        // that came in during the reading wins.
        if (!memoryMegabytes.compare_exchange_strong(expected, megabytes)) megabytes = expected;
    }
    return megabytes;
}

void Device::SetSystemMemorySize(int megabytes) {
    // A negative size becomes 0, so it cannot be taken for kNotRead and set off a reading.
    memoryMegabytes = megabytes < 0 ? 0 : megabytes;
}

int Device::ScreenWidth() {
    return screenWidth;
}

int Device::ScreenHeight() {
    return screenHeight;
}

void Device::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    screenWidth = width;
    screenHeight = height;
}

float Device::PixelDensity() {
    return pixelDensity;
}

void Device::SetPixelDensity(float pixelsPerPoint) {
    if (std::isfinite(pixelsPerPoint) && pixelsPerPoint > 0.0f) pixelDensity = pixelsPerPoint;
}

void Device::Reset() {
    memoryMegabytes = kNotRead;
    pixelDensity = 1.0f;
    screenWidth = kHeadlessScreenWidth;
    screenHeight = kHeadlessScreenHeight;
}

}  // namespace engine
