/*
 * Bumps the layout version so canvas trees rebuild their backdrop flags on the next walk.
 */
#include "engine/ui/DialogBackdrop.h"

#include "engine/ui/CanvasTree.h"

namespace engine {

void DialogBackdrop::OnCreate() {
    UiLayoutVersion::Bump();
}

void DialogBackdrop::OnDestroy() {
    UiLayoutVersion::Bump();
}

}  // namespace engine
