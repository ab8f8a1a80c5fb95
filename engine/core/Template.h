#pragma once
// A template makes a fresh entity (a car, a train, a passenger). Spawn creates it in the current
// engine's scene at a placement; its components get OnCreate once it is placed, so they see where
// they are.

#include <functional>

#include "engine/math/MathTypes.h"

namespace engine {

class Entity;
class Scene;

using Template = std::function<Entity&(Scene&)>;

Entity& Spawn(const Template& make, const Vector3& position, const Quaternion& rotation);
Entity& Spawn(Scene& scene, const Template& make, const Vector3& position, const Quaternion& rotation);

}  // namespace engine
