#include "game/presentation/IkTransforms.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace game {

void IkTransforms::OnCreate() {
    CarLeftIk = LeftIk;
}

void IkTransforms::OnUpdate() {
    if (CarLeftIk) CarLeftIk->GetTransform().SetPosition(leftPos);
    // Nothing to report without a target; and once the log is off the text is not worth making.
    if (!LeftIk || !engine::Log::IsEnabled()) return;
    const engine::Transform& target = LeftIk->GetTransform();
    engine::Log::Info("Value :" + VectorText(target.LocalPosition()));
    engine::Log::Info("Value :" + RotationText(target.LocalRotation()));
}

std::string IkTransforms::VectorText(const engine::Vector3& v) {
    char text[192];  // room for three of the largest floats written out in full
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
    return text;
}

std::string IkTransforms::RotationText(const engine::Quaternion& q) {
    char text[128];
    std::snprintf(text, sizeof text, "(%.5f, %.5f, %.5f, %.5f)", double(q.x), double(q.y), double(q.z),
                  double(q.w));
    return text;
}

}  // namespace game
