#pragma once
// Writes to screen objects held by Ref that may already be gone with their scene: a routine that
// outlives its screen, or a screen whose scene left a field empty, simply changes nothing.

#include <string>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {

inline void SetActive(const Ref<Entity>& object, bool active) {
    if (object) object->SetActive(active);
}

inline void SetText(const Ref<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace engine
