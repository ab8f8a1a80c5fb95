#pragma once
// Makes its element a toast: a short message drawn above everything else of the UI, every open
// dialog included, that never catches the pointer, so whatever it lies over can still be pressed.

#include "engine/core/Component.h"

namespace engine {

class Toast final : public Component {
protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
