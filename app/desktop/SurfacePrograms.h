#pragma once
// The surface shader's programs, one a variant, each compiled and linked the first time a draw needs
// it and kept for the drawer's life.

#include <array>
#include <memory>
#include <string>

#include "app/desktop/ShaderProgram.h"
#include "app/desktop/SurfaceVariant.h"

namespace game {

class SurfacePrograms {
public:
    // The variant's program; null, with the driver's message in error, when it does not build. A
    // variant that failed is not tried again (null at once, same message).
    ShaderProgram* Get(const SurfaceVariant& variant, std::string& error);
    // Programs built so far.
    int BuiltCount() const;

private:
    struct Slot {
        std::unique_ptr<ShaderProgram> program;
        std::string error;  // set when it failed
    };
    std::array<Slot, SurfaceVariant::kCount> slots;
};

}  // namespace game
