/*
 * Copies the left target's rotation to the left hand each frame, doing nothing while either
 * reference is empty.
 */
#include "game/presentation/HandIK.h"

namespace game {

void HandIK::OnUpdate() {
    if (leftIk && leftHand) leftHand->GetTransform().SetLocalRotation(leftIk->GetTransform().Rotation());
}

}  // namespace game
