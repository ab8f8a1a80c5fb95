#pragma once
// Records a run of the game as a ReplayLog while it plays: made before the first scene loads, it seeds
// the game's draws with fresh seeds and copies the profile and the cloud folder as they are; from
// then on every input fed, every frame's time step, the window's size when it changes and the
// completions each frame was handed are kept, and the state trail is followed. The window tells it
// what its service overlays did at a press (NoteWindowAction).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/cli/ReplayLog.h"
#include "app/cli/StateTrail.h"
#include "engine/core/Engine.h"

namespace game {

class ReplayRecorder {
public:
    // seed: the draws' seeds; empty: fresh ones from the machine.
    ReplayRecorder(engine::Engine& engine, int startScene, const ads::AdPolicy& ads,
                   const gameservices::ServicePolicy& services, const std::filesystem::path& cloudDir,
                   std::optional<std::uint32_t> seed = std::nullopt);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void NoteWindowAction(WindowAction action);
    // The log so far with the state hash of now; recording goes on.
    ReplayLog Finish() const;
    std::size_t FramesRecorded() const;

    // Sets the game's two random draws (the gift video's and the cars' paint) from the seeds.
    static void SeedDraws(std::uint32_t giftSeed, std::uint32_t materialSeed);

private:
    struct State {
        ReplayLog log;
        ReplayFrame next;  // what is fed before the next frame
        StateTrail trail;
        std::pair<int, int> screen{0, 0};
    };
    std::shared_ptr<State> state;  // the engine's frame-end hook holds it weakly
};

}  // namespace game
