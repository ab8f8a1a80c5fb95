#pragma once
// The ad test context with a build list of seven empty scenes, each holding one entity named after
// its index ("scene 3"), so a test can see which scene a load ended in.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/unit/game/services/AdTestContext.h"

namespace safar::testing {

class FlowTestContext : public AdTestContext {
public:
    static constexpr int kScenes = 7;

    FlowTestContext() {
        std::vector<engine::SceneEntry> list;
        for (int i = 0; i < kScenes; ++i) {
            list.push_back({"scene " + std::to_string(i), [i] { return std::make_unique<MarkerScene>(i); }});
        }
        Engine().Scenes().SetBuildList(std::move(list));
    }

    int ActiveScene() { return Engine().Scenes().ActiveBuildIndex(); }
    bool WaitForScene(int index) {
        return RunUntil([&] { return ActiveScene() == index && !Engine().Scenes().IsLoading(); });
    }

private:
    struct MarkerScene final : engine::SceneBuilder {
        explicit MarkerScene(int index) : index(index) {}
        void Build(engine::Scene& scene) override { scene.CreateEntity("scene " + std::to_string(index)); }
        int index;
    };
};

}  // namespace safar::testing
