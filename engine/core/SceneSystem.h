#pragma once
// A per-scene service stepped with the physics clock (the physics world is one). Systems are made on
// first use by Scene::System<T>() and live as long as the scene.

namespace engine {

class Scene;

class SceneSystem {
public:
    explicit SceneSystem(Scene& scene) : scene(&scene) {}
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;
    virtual ~SceneSystem() = default;

    // One fixed step of game time, after every behaviour's OnFixedUpdate of that step.
    virtual void FixedStep(float seconds) { (void)seconds; }
    // At the end of each frame, after destroyed entities are gone.
    virtual void EndOfFrame() {}

    Scene& GetScene() const { return *scene; }

private:
    Scene* scene;
};

}  // namespace engine
