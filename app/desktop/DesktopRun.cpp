#include "app/desktop/DesktopRun.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_map>

#include "app/cli/ContentCheck.h"
#include "app/cli/CrossingStart.h"
#include "app/cli/GameSession.h"
#include "app/cli/ReplayFile.h"
#include "app/cli/ReplayRecorder.h"
#include "app/desktop/AudioDevice.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/ErrorBox.h"
#include "app/desktop/FontTexture.h"
#include "app/desktop/FrameSignature.h"
#include "app/desktop/GlApi.h"
#include "app/desktop/InputFeeder.h"
#include "app/desktop/OverlayDrawer.h"
#include "app/desktop/SceneDrawer.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/SdlKeyMap.h"
#include "app/desktop/TextureCache.h"
#include "app/desktop/UiDrawer.h"
#include "app/desktop/UiFonts.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/ui/UiSystem.h"
#include "game/profile/DataManager.h"
#include "game/settings/WindowSetting.h"

namespace game {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Everything drawn, in the window's GL context: made after it opens, gone before it closes.
struct Drawing {
    explicit Drawing(const std::filesystem::path& contentDir)
        : textures(contentDir), scene(textures), ui(textures, fonts), overlays(fonts) {
        scene.ReleaseDrawOnlyMeshes(true);  // the one drawer of the run
    }

    UiFonts fonts;
    TextureCache textures;
    SceneDrawer scene;
    UiDrawer ui;
    OverlayDrawer overlays;
    std::vector<engine::UiDrawItem> items;

    std::uint64_t shownScene = 0, shownScreen = 0;  // the signatures of what the screen shows

    // Runs the frame's drawing; returns false, having drawn nothing, when the picture would be the
    // one on the screen already (unless `always`).
    bool Frame(engine::Engine& engine, engine::Vector2 size, bool always) {
        engine::Scene& current = engine.GetScene();
        // Every variant is one program here, compiled when the window opened: nothing to warm up.
        engine::Shader::TakeWarmupRequests();
        engine::RenderScene* renderScene = current.FindSystem<engine::RenderScene>();
        engine::RenderSettings& settings = engine::RenderSettings::Current();
        engine::QualitySettings& quality = engine::QualitySettings::Current();
        const std::uint64_t sceneNow = SceneSignature(renderScene, settings, quality, size);

        std::unordered_map<std::string, unsigned int> pictures;
        if (renderScene) {
            for (const engine::Camera* camera : renderScene->Cameras()) {
                const auto& target = camera->GetTargetTexture();
                if (const RenderTarget* drawn = target ? textures.Target(target) : nullptr)
                    pictures.emplace(target->Name(), drawn->color);
            }
        }
        ui.SetCameraPictures(std::move(pictures));
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = {size.x, size.y};
        io.DeltaTime = std::max(engine::Time::UnscaledDeltaTime(), 1e-4f);
        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        items.clear();
        if (const engine::UiSystem* uiSystem = current.FindSystem<engine::UiSystem>())
            uiSystem->CollectDrawList(items);
        ui.Draw(*ImGui::GetBackgroundDrawList(), items, size.y);
        overlays.Draw(*ImGui::GetForegroundDrawList(), size);
        ImGui::Render();
        const std::uint64_t screenNow = DrawDataSignature(*ImGui::GetDrawData());
        if (!always && sceneNow == shownScene && screenNow == shownScreen) return false;

        scene.Draw(renderScene, settings, quality, int(size.x), int(size.y));
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        // Drawing settles the cameras' aspect and the level-of-detail choices: a picture drawn
        // from changed values is taken again next frame.
        shownScene = SceneSignature(renderScene, settings, quality, size);
        shownScreen = screenNow;
        return true;
    }
};

// Window events after which the screen must be drawn again whatever it shows: the system may have
// lost the window's pixels (uncovered, resized, shown again).
bool LosesPicture(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            return true;
        default:
            return false;
    }
}

// A driving scene spawns the player's car in its first frames; --at-crossing gives up after these.
constexpr std::uint64_t kCrossingStartFrames = 60;

// Frames a second the loop keeps to; 0 when the display's vsync paces it.
// The frames of a --frames run: 60 steps of game time a second.
constexpr int kFixedFrameRate = 60;

// Frames a second the loop keeps to; 0 when the display's vsync paces it.
int FramePace(bool vsync) {
    const int target = engine::QualitySettings::Current().TargetFrameRate();
    // A target set by the game wins even over vsync: 30 gives 30 either way. With no target, the
    // answer is 0 with vsync and 60 without.
    if (target > 0) return target;
    return vsync ? 0 : DesktopRun::kDefaultFrameRate;
}

// The keys of --hold as the engine's, in the same order; false after saying which name is no key.
bool ScriptedKeys(const std::vector<HeldKey>& holds, std::vector<engine::KeyCode>& keys, std::ostream& err) {
    for (const HeldKey& held : holds) {
        const engine::KeyCode key = SdlKeyMap::Key(SDL_GetKeyFromName(held.key.c_str()));
        if (key == engine::KeyCode::None) {
            err << "safar: --hold: the game has no key named \"" << held.key << "\"\n";
            return false;
        }
        keys.push_back(key);
    }
    return true;
}

// Before frame `frame` (from 1): the held keys that go down or come up, as the keyboard's would.
void PlayScript(const std::vector<HeldKey>& holds, const std::vector<engine::KeyCode>& keys,
                std::uint64_t frame) {
    for (std::size_t i = 0; i < holds.size(); ++i) {
        if (frame == std::uint64_t(holds[i].first)) engine::Input::Current().PressKey(keys[i]);
        if (frame == std::uint64_t(holds[i].last) + 1) engine::Input::Current().ReleaseKey(keys[i]);
    }
}

int RunInWindow(const WindowRunOptions& options, std::vector<engine::SceneEntry> buildList,
                DesktopWindow& window, std::ostream& err) {
    std::vector<engine::KeyCode> scriptedKeys;
    if (!ScriptedKeys(options.holds, scriptedKeys, err)) return 1;
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // nothing of ImGui's own is kept between runs
    auto drawing = std::make_unique<Drawing>(options.run.contentDir);
    const engine::Vector2 points = window.WindowSize();
    const float pixelDensity = points.x > 0.0f ? window.DrawableSize().x / points.x : 1.0f;
    drawing->scene.ForceMultisampling(options.multisampling);
    std::string error;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core") ||
        !LoadFontsIntoCompactTexture(drawing->fonts, SAFAR_FONT, pixelDensity)) {
        error = "the UI's font texture cannot be made";
    }
    if (!error.empty() || !drawing->scene.Initialize(error)) {
        err << "safar: the drawing cannot start: " << error << '\n';
        drawing.reset();
        ImGui::DestroyContext();
        return 1;
    }
    engine::Application::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });

    const bool fixedFrames = options.run.frames > 0;
    std::unique_ptr<engine::Clock> clock;
    if (fixedFrames) {
        clock = std::make_unique<engine::FixedClock>(1.0 / kFixedFrameRate);
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
    int exitCode = 0;
    {
        GameSession session(std::move(clock), options.run.cloudDir, options.run.services, options.run.ads);
        engine::Engine& engine = session.GetEngine();
        InputFeeder feeder(window, drawing->overlays);
        std::unique_ptr<ReplayRecorder> recorder;
        if (!options.record.empty()) {
            recorder = std::make_unique<ReplayRecorder>(engine, options.startScene, options.run.ads,
                                                        options.run.services, options.run.cloudDir);
            feeder.SetActionObserver([&](WindowAction action) { recorder->NoteWindowAction(action); });
        }
        feeder.UpdateScreenSize();
        engine::AudioSystem& audio = engine.GetScene().System<engine::AudioSystem>();
        AudioDevice sound;
        if (!sound.Open(audio.Mixer(), error)) engine::Log::Warning("no sound: " + error);
        // The first frame, and one after the window lost its pixels, draws whatever it shows; runs
        // with --frames draw every frame (the screenshot reads the last one's pixels).
        bool mustDraw = true, drew = false;
        engine.SetDrawCallback([&] {
            // The game's sound setting is the mute; it may change on any frame.
            audio.SetMute(!DataManager::GetSound());
            drew = drawing->Frame(engine, window.DrawableSize(), mustDraw || fixedFrames);
            mustDraw = false;
        });
        engine.Scenes().SetBuildList(std::move(buildList));
        engine.Scenes().Load(options.startScene);

        bool quitByPlayer = false;
        bool placeAtCrossing = options.atCrossing.has_value();
        auto nextFrame = SteadyClock::now();
        while (!engine::Application::IsQuitRequested()) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (LosesPicture(event)) mustDraw = true;
                if (feeder.Handle(event) && !quitByPlayer) {
                    quitByPlayer = true;
                    if (recorder) recorder->NoteWindowAction(WindowAction::Quit);
                    GameSession::RequestQuit();
                }
            }
            PlayScript(options.holds, scriptedKeys, engine.FramesRun() + 1);
            if (placeAtCrossing) {
                std::string why;
                const CrossingStart::Outcome placed =
                    CrossingStart::Place(engine.GetScene(), *options.atCrossing, why);
                placeAtCrossing = placed == CrossingStart::Outcome::NoCarYet;
                if (placeAtCrossing && engine.FramesRun() >= kCrossingStartFrames)
                    why = "the scene spawned no car";
                if (!why.empty()) {
                    err << "safar: --at-crossing: " << why << '\n';
                    exitCode = 1;
                    break;
                }
            }
            engine.Frame();
            const bool last = fixedFrames && engine.FramesRun() >= std::uint64_t(options.run.frames);
            if (last && !options.screenshot.empty()) {
                const engine::Vector2 size = window.DrawableSize();
                if (!Screenshot::Write(options.screenshot, int(size.x), int(size.y), error)) {
                    err << "safar: screenshot " << error << '\n';
                    exitCode = 1;
                }
            }
            if (drew) window.Swap();
            window.FollowFullscreenChoice();
            if (last) break;
            if (fixedFrames && !options.paced) continue;
            // Undrawn, a frame waits for its time or for the next event, whichever comes first;
            // without vsync pacing the swaps, a drawn one waits for its time (the routines' and
            // toasts' timers are served by the frames, never less often than the pace).
            const int pace = fixedFrames ? kFixedFrameRate : FramePace(window.HasVsync() && drew);
            if (pace == 0) continue;  // the swap waited for the display
            nextFrame += std::chrono::microseconds(1'000'000 / pace);
            const auto now = SteadyClock::now();
            if (nextFrame < now) nextFrame = now;  // a slow frame is not made up for by rushing
            if (drew) {
                std::this_thread::sleep_until(nextFrame);
            } else {
                const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextFrame - now);
                SDL_WaitEventTimeout(nullptr, int(wait.count()));
            }
        }
        WindowSetting::SetPlace(window.WindowedPlace());
        if (recorder) {
            // Written before the last save is let land: the replay ends with the last frame.
            if (!ReplayFile::Save(recorder->Finish(), options.record, error)) {
                err << "safar: the recording: " << error << '\n';
                exitCode = 1;
            }
            feeder.SetActionObserver(nullptr);
            recorder.reset();
        }
        if (engine::Application::IsQuitRequested()) {
            SDL_HideWindow(window.Handle());  // the player sees the game closed while the save lands
            // No more frames: completions begun on the way out (the last cloud save) may still land.
            const int latencyMs = std::max(options.run.services.latencyMs, options.run.ads.loadDelayMs);
            session.Settle({std::chrono::milliseconds(latencyMs + DesktopRun::kQuitSettleQuietMs),
                            std::chrono::milliseconds(DesktopRun::kQuitSettleLimitMs),
                            std::chrono::milliseconds(5), false});
        }
        // The sound stops before the scene it plays goes with the session.
        sound.Close();
    }
    engine::Application::SetUrlOpener(nullptr);
    ImGui_ImplOpenGL3_Shutdown();
    drawing.reset();
    ImGui::DestroyContext();
    return exitCode;
}

// The run itself; what stops it goes to `fatal`.
int RunChecked(const WindowRunOptions& options, std::vector<engine::SceneEntry> buildList,
               std::ostream& fatal) {
    // A damaged content file stops the run before its first scene (what and where on fatal).
    if (!CheckContent(options.run.contentDir, fatal) ||
        !GameSession::InstallServicesConfig(options.run.contentDir, fatal))
        return 1;
    std::string error;

    SDL_SetMainReady();
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    int exitCode = 1;
    {
        DesktopWindow window;
        // A size on the command line is that size, centred; otherwise the window opens where it was.
        const auto remembered = options.width > 0 ? std::nullopt : WindowSetting::GetPlace();
        if (window.Open("Safar", options.width, options.height, error, remembered)) {
            window.StartFullscreen(options.fullscreen);
            if (!window.SetIcon(options.run.contentDir / "images" / "icon" / "safar-64.png", error))
                engine::Log::Warning(error);
            exitCode = RunInWindow(options, std::move(buildList), window, fatal);
        } else {
            fatal << "safar: cannot open the game window (" << error
                  << "); without a display, SDL_VIDEODRIVER=offscreen draws into memory\n";
        }
    }
    SDL_Quit();
    return exitCode;
}

}  // namespace

int DesktopRun::Run(const WindowRunOptions& options, std::vector<engine::SceneEntry> buildList,
                    std::ostream& err) {
    // What stops the run, kept to be shown in a box as well as written on err.
    std::ostringstream fatal;
    const int exitCode = RunChecked(options, std::move(buildList), fatal);
    const std::string problems = fatal.str();
    err << problems;
    // Only a player's run: one of a fixed number of frames is a test or a script, with no one to close
    // a box.
    if (!problems.empty() && options.run.frames == 0) ErrorBox::Show(problems);
    return exitCode;
}

}  // namespace game
