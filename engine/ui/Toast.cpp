/*
 * Bumps the UI layout version whenever a toast comes or goes.
 */
#include "engine/ui/Toast.h"

#include "engine/ui/CanvasTree.h"

namespace engine {

void Toast::OnCreate() {
    UiLayoutVersion::Bump();
}

void Toast::OnDestroy() {
    UiLayoutVersion::Bump();
}

}  // namespace engine
