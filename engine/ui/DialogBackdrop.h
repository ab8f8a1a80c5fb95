#pragma once
// Marks the dimmed screen behind a dialog: an element inside the dialog (UiBuilder::MakeDialog makes
// it the dialog's first child, stretched far past the screen's edges) that is drawn after the screen
// and before its dialog, so that whatever lies behind an open dialog is seen dimmed and nothing of it
// shows through the dialog.

#include "engine/core/Component.h"

namespace engine {

class DialogBackdrop final : public Component {
protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
