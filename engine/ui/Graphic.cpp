/*
 * Advances the shared layout version, because canvas trees keep pointers to graphics.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasTree.h"

namespace engine {

void Graphic::OnCreate() {
    UiLayoutVersion::Bump();
}

void Graphic::OnDestroy() {
    UiLayoutVersion::Bump();
}

}  // namespace engine
