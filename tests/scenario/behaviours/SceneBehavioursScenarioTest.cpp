// A behaviour that only its unit test creates is not in the game. The classes are read from the
// headers of game/flow and game/presentation (every class derived from engine::Behaviour), the scenes
// from the build list: each is loaded and run for a few seconds (the car spawns, traffic comes, the
// car's dressing is made), and the class of every component of every entity, hidden ones included, is
// noted. A class that no scene created is a fault.

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "tests/scenario/flow/MenuScenarioContext.h"

namespace {

namespace fs = std::filesystem;

// "game::Name" for every "class Name [final] : public engine::Behaviour" in the folder's headers.
std::set<std::string> DeclaredBehaviours(const std::string& folder) {
    const char* root = std::getenv("SAFAR_SOURCE_DIR");
    static const std::regex declaration(R"(class\s+(\w+)\s+(?:final\s+)?:\s*public\s+engine::Behaviour\b)");
    std::set<std::string> classes;
    for (const fs::directory_entry& file : fs::directory_iterator(fs::path(root ? root : ".") / "game" / folder)) {
        if (file.path().extension() != ".h") continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        for (auto it = std::sregex_iterator(source.begin(), source.end(), declaration); it != std::sregex_iterator();
             ++it)
            classes.insert("game::" + (*it)[1].str());
    }
    return classes;
}

std::string ClassOf(const engine::Component& component) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(component).name();
}

void NoteClasses(const engine::Scene& scene, std::set<std::string>& created) {
    for (const auto& entity : scene.Entities()) {
        for (const auto& component : entity->Components()) created.insert(ClassOf(*component));
    }
}

class SceneBehaviours : public ::testing::TestWithParam<safar::testing::ScenarioClock> {};

TEST_P(SceneBehaviours, EveryFlowAndPresentationBehaviourIsCreatedBySomeScene) {
    safar::testing::MenuScenarioContext ctx{GetParam()};
    ctx.Start();
    std::set<std::string> created;
    const int scenes = ctx.Engine().Scenes().SceneCount();
    ASSERT_EQ(scenes, 7);
    for (int index = 0; index < scenes; ++index) {
        SCOPED_TRACE("scene " + std::to_string(index));
        if (index != ctx.ActiveScene()) {
            ctx.Engine().Scenes().Load(index);
            ASSERT_TRUE(ctx.WaitForScene(index));
        }
        for (int second = 0; second < 4; ++second) {
            ctx.Seconds(1.0);
            NoteClasses(ctx.Scene(), created);
        }
    }
    for (const char* folder : {"flow", "presentation"}) {
        const std::set<std::string> declared = DeclaredBehaviours(folder);
        ASSERT_FALSE(declared.empty()) << folder;
        std::string missing;
        for (const std::string& name : declared) {
            if (!created.contains(name)) missing += " " + name;
        }
        EXPECT_EQ(missing, "") << "created by no scene (game/" << folder << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, SceneBehaviours, safar::testing::BothClocks(), safar::testing::ClockName);

// The reading of the headers finds the classes as the code declares them.
TEST(SceneBehavioursReading, FindsTheBehaviourClassesOfAFolder) {
    const std::set<std::string> flow = DeclaredBehaviours("flow");
    EXPECT_TRUE(flow.contains("game::LoadingScreen"));
    EXPECT_TRUE(flow.contains("game::Map2Loader"));
    EXPECT_FALSE(flow.contains("game::CloudSaveRecord")) << "a record, not a behaviour";
    const std::set<std::string> presentation = DeclaredBehaviours("presentation");
    EXPECT_TRUE(presentation.contains("game::HornManager"));
    EXPECT_TRUE(presentation.contains("game::car_light_control"));
}

}  // namespace
