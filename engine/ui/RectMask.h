#pragma once
// Clips the element's children to its rectangle: the parts outside are not drawn and cannot be hit
// by the pointer. An enabled component of an active element clips; a disabled one does not.

#include "engine/core/Component.h"

namespace engine {

class RectMask final : public Component {
protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
