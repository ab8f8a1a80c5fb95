#pragma once
// Small builders shared by the physics tests: a scene with ground, boxes and spheres, and a behaviour
// that writes down every trigger event it gets together with the physics step it came in.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneTestContext.h"

namespace safar::testing {

// Counts physics steps: its OnFixedUpdate runs before the world's step of the same fixed step.
struct StepCounter : engine::Behaviour {
    int steps = 0;
    void OnFixedUpdate() override { ++steps; }
};

struct TriggerEvent {
    engine::TriggerPhase phase;
    std::string other;  // the other collider's entity name
    int step;
};

struct TriggerLog : engine::Behaviour {
    const StepCounter* clock = nullptr;
    std::vector<TriggerEvent> events;
    engine::Collider* lastOther = nullptr;

    void OnTriggerEnter(engine::Collider& other) override { Add(engine::TriggerPhase::Enter, other); }
    void OnTriggerStay(engine::Collider& other) override { Add(engine::TriggerPhase::Stay, other); }
    void OnTriggerExit(engine::Collider& other) override { Add(engine::TriggerPhase::Exit, other); }

    int Count(engine::TriggerPhase phase) const {
        int n = 0;
        for (const auto& e : events) n += e.phase == phase ? 1 : 0;
        return n;
    }

private:
    void Add(engine::TriggerPhase phase, engine::Collider& other) {
        lastOther = &other;
        events.push_back({phase, other.GetEntity().Name(), clock ? clock->steps : -1});
    }
};

class PhysicsScene : public SceneTestContext {
public:
    PhysicsScene() : clock(Make("clock").AddComponent<StepCounter>()) {}

    engine::PhysicsWorld& World() { return Scene().System<engine::PhysicsWorld>(); }
    int Steps() const { return clock.steps; }
    void Steps(int count) {
        const int until = clock.steps + count;
        while (clock.steps < until) Frames(1);
    }

    // A static box whose top face lies at y = top.
    engine::Entity& Ground(float size = 100.0f, float top = 0.0f) {
        engine::Entity& e = Make("ground");
        e.GetTransform().SetPosition({0.0f, top - 0.5f, 0.0f});
        e.AddComponent<engine::BoxCollider>(engine::Vector3(size, 1.0f, size));
        return e;
    }

    engine::Entity& Box(const std::string& name, const engine::Vector3& at,
                        const engine::Vector3& size = engine::kVectorOne) {
        engine::Entity& e = Make(name);
        e.GetTransform().SetPosition(at);
        e.AddComponent<engine::BoxCollider>(size);
        return e;
    }

    engine::Entity& Trigger(const std::string& name, const engine::Vector3& at, const engine::Vector3& size) {
        engine::Entity& e = Box(name, at, size);
        e.GetComponent<engine::BoxCollider>()->SetTrigger(true);
        Log(e);
        return e;
    }

    TriggerLog& Log(engine::Entity& e) {
        auto& log = e.AddComponent<TriggerLog>();
        log.clock = &clock;
        return log;
    }

    engine::RigidBody& Body(engine::Entity& e, bool gravity = true) {
        auto& body = e.AddComponent<engine::RigidBody>();
        body.SetUseGravity(gravity);
        return body;
    }

private:
    StepCounter& clock;
};

inline void PrintTo(engine::TriggerPhase phase, std::ostream* os) {
    *os << (phase == engine::TriggerPhase::Enter  ? "Enter"
            : phase == engine::TriggerPhase::Stay ? "Stay"
                                                  : "Exit");
}

}  // namespace safar::testing
