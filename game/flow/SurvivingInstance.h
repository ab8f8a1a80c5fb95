#pragma once
// The managers that live across every scene (game manager, games-service object, ad manager): the
// first one created becomes Instance and survives scene changes; a later copy that a scene brings
// destroys its own entity while the first lives.

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace game {

// True when self is (now) the live instance; false for a copy, whose entity goes at the end of the frame.
template <class T>
bool ClaimSurvivingInstance(engine::Ref<T>& instance, T& self) {
    if (!instance) {
        instance = &self;
        self.GetEntity().KeepAcrossScenes();
        return true;
    }
    if (instance.Get() == &self) return true;
    engine::Destroy(self.GetEntity());
    return false;
}

}  // namespace game
