#pragma once
// Writes what the frame drew (the back buffer, before it is shown) to a PNG file.

#include <filesystem>
#include <string>

namespace game {

class Screenshot {
public:
    // The colour of the default frame buffer's back buffer, width x height pixels, opaque, top row
    // first as image files are. False with the reason when the file cannot be written.
    static bool Write(const std::filesystem::path& file, int width, int height, std::string& error);
};

}  // namespace game
