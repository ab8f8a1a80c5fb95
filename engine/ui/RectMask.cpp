/*
 * Advances the shared layout version, because canvas trees keep mask pointers.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/CanvasTree.h"

namespace engine {

void RectMask::OnCreate() {
    UiLayoutVersion::Bump();
}

void RectMask::OnDestroy() {
    UiLayoutVersion::Bump();
}

}  // namespace engine
