/*
 * Sets up the monument's plaza and statue beside the road and fills the world's LaserShowSet with
 * what a show needs. The stone texture and the sound are computed, and the sound is kept for later
 * calls. The render texture joins two parts: the beam rig's camera draws into it, and the set
 * holds the same pointer. The sun and terrain handles are copied from the world, so both must be
 * set before Build runs. Without a monument in the geometry the set stays as it was.
 */
#include "game/scenes/world/MapMonument.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/scenes/world/MapBuildContext.h"
#include "game/scenes/world/MapMeshes.h"

namespace game {
namespace {

using engine::Entity;
using engine::Vector3;

constexpr float kStatueBehindPlaza = 12.0f;         // m from the plaza's middle, away from the road
// The depth has to stay beyond the far planes of the cameras above: the show camera's is 1500 m.
// In turn the rig's own far plane, 100 m, keeps the map out of the beams' picture.
constexpr Vector3 kRigPlace{0.0f, -2000.0f, 0.0f};  // far under the ground, out of every other view
constexpr int kTextureSize = 64;
constexpr int kShowTextureSize = 512;

// Weathered sandstone: a warm base broken by a little noise and a few courses of blocks.
std::shared_ptr<engine::Texture> StoneTexture() {
    auto texture = std::make_shared<engine::Texture>("Statue Stone", kTextureSize, kTextureSize);
    std::vector<std::uint8_t> pixels;
    pixels.reserve(std::size_t(kTextureSize * kTextureSize * 4));
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            const int grain = int(((unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u)) % 23u);
            // A course is 16 texels high and its blocks 32 wide, each course shifted 8 from the
            // one below it in y: upright joints fall at x = 0 and 32 in the first, 24 and 56 in
            // the second.
            const bool joint = y % 16 == 0 || (x + (y / 16) * 8) % 32 == 0;
            const int shade = (joint ? 150 : 200) + grain;
            // With grain from 0 to 22, shade runs from 150 to 222, so the channels stay within 110
            // to 242 and the byte casts cannot wrap.
            pixels.insert(pixels.end(), {std::uint8_t(std::min(shade + 20, 255)), std::uint8_t(shade),
                                         std::uint8_t(shade - 40), 255});
        }
    }
    texture->SetPixels(std::move(pixels));
    return texture;
}

// The show's sound: a slow throb of two close tones, 4 s, loopable (whole cycles of both).
std::shared_ptr<const engine::AudioClip> ShowMusic() {
    static const auto clip = [] {
        constexpr int kRate = 22050;
        constexpr float kSeconds = 4.0f;
        std::vector<float> samples(std::size_t(kRate * kSeconds));
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float t = float(i) / float(kRate);
            // In 4 s the tones make 440 and 660 cycles and the 0.5 Hz swell makes 2, so the end
            // meets the start without a click. The sum stays within 0.45, clear of clipping.
            samples[i] = 0.25f * std::sin(2.0f * engine::kPi * 110.0f * t) +
                         0.2f * std::sin(2.0f * engine::kPi * 165.0f * t) *
                             (0.5f + 0.5f * std::sin(2.0f * engine::kPi * 0.5f * t));
        }
        return engine::AudioClip::Make("Laser Show", kRate, std::move(samples));
    }();
    return clip;
}

}  // namespace

void MapMonument::Build(MapBuildContext& c) {
    if (!c.geometry.monument || !c.geometry.layout.monument) return;
    const MapGeometry::Spot& spot = *c.geometry.monument;
    const float height = c.geometry.layout.monument->height;
    LaserShowSet& show = c.world.laserShow;
    Entity& group = c.Group("Monument");
    // Distances count from the road's centre line. For a road 10 m wide the plaza's middle is at
    // 35 m, the statue at 47 m and the show camera at 13 m, which leaves 34 m between camera and
    // statue at any road width.
    const float plaza = spot.roadWidth * 0.5f + 30.0f;
    c.Box("Plaza", group, spot.At(c.Ground(), plaza), {40.0f, 0.1f, 40.0f}, c.assets.concrete);

    // The statue faces the road across the plaza.
    const Vector3 foot = spot.At(c.Ground(), plaza + kStatueBehindPlaza);
    const engine::Quaternion facingRoad =
        engine::LookRotation({-spot.Kerbward().x, 0.0f, -spot.Kerbward().y});
    // Only the statue is sunk by 0.3 m; the camera pivot below uses the unsunk foot. MapProps
    // hangs the birds under the statue's parent, so it needs one.
    Entity& statue = c.Place("Statue", group, foot - Vector3(0.0f, 0.3f, 0.0f), facingRoad);
    show.orignalTexure = StoneTexture();
    show.statueMaterial = engine::Material::Colored("Statue", engine::kColorWhite);
    show.statueMaterial->SetMainTexture(show.orignalTexure);
    statue.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(MapMeshes::Statue(height)),
                                              show.statueMaterial);
    // The collider covers just the lowest fifth: for a height of 30 m it is 18 m square and 6 m
    // high, and the raised centre puts its underside at the statue's origin.
    statue.AddComponent<engine::BoxCollider>(Vector3(height * 0.6f, height * 0.2f, height * 0.6f))
        .SetCentre({0.0f, height * 0.1f, 0.0f});
    show.statue = &statue;
    show.laserShowRenderTexture =
        std::make_shared<engine::RenderTexture>("Laser Show", kShowTextureSize, kShowTextureSize);

    show.nightSkyBox = std::make_shared<engine::Material>(
        engine::Shader::Find(engine::Shader::kSkyboxProcedural), "Night Sky");
    show.nightSkyBox->SetColor("_SkyTint", {0.02f, 0.03f, 0.08f, 1.0f});
    show.nightSkyBox->SetColor("_GroundColor", {0.01f, 0.01f, 0.02f, 1.0f});
    show.nightSkyBox->SetFloat("_Exposure", 0.15f);
    show.nightSkyBox->SetFloat("_SunSize", 0.0f);
    show.directionLight = c.world.sun;
    show.terrain = c.world.terrain;

    // The show is watched from the road side of the plaza, looking up at the statue.
    const Vector3 eye = spot.At(c.Ground(), spot.roadWidth * 0.5f + 8.0f) + Vector3(0.0f, 4.0f, 0.0f);
    // Aims at a point 0.6 of the height up. On level ground a 30 m statue gives a rise of 14 m
    // over 34 m, about 22 degrees.
    const Vector3 look = foot + Vector3(0.0f, height * 0.6f, 0.0f) - eye;
    Entity& pivot = c.Place("LaserShowCameraPivot", group, foot);
    show.showCameraPivot = &pivot;
    Entity& camera = c.Place("LaserShowCamera", pivot, eye, engine::LookRotation(look));
    camera.AddComponent<engine::Camera>().SetFarClipPlane(1500.0f);
    camera.SetActive(false);
    show.showCamera = &camera;

    Entity& audio = c.Place("LaserShowAudio", group, foot);
    engine::AudioSourceSettings sound;
    sound.clip = ShowMusic();
    sound.loop = true;
    sound.volume = 0.8f;
    show.laserShowAudio = &audio.AddComponent<engine::AudioSource>(sound);

    // The video: beams fanned out before a camera that draws into the show's texture.
    Entity& video = c.Place("VideoPlayer", group, kRigPlace);
    auto& lens = video.AddComponent<engine::Camera>();
    lens.SetTargetTexture(show.laserShowRenderTexture);
    lens.SetClearFlags(engine::CameraClearFlags::SolidColor);
    lens.SetBackgroundColor(engine::kColorBlack);
    lens.SetFarClipPlane(100.0f);
    const engine::Color beams[] = {
        {0.1f, 1.0f, 0.2f, 1.0f}, {1.0f, 0.1f, 0.6f, 1.0f}, {0.2f, 0.4f, 1.0f, 1.0f}};
    // Counting from the middle beam, i = 4, which stands upright, the offsets run from -4.8 to 4.8
    // m and the tilts from -48 to 48 degrees. Each of the three colours is used three times.
    for (int i = 0; i < 9; ++i) {
        auto paint = engine::Material::Colored("Laser", engine::kColorBlack);
        paint->SetColor(MapAssets::kEmissiveColor, beams[i % 3]);
        Entity& beam = c.Place("Beam", video, kRigPlace + Vector3(float(i - 4) * 1.2f, 0.0f, 20.0f),
                               engine::Euler(0.0f, 0.0f, float(i - 4) * 12.0f));
        beam.GetTransform().SetLocalScale({0.15f, 18.0f, 0.15f});
        beam.AddComponent<engine::MeshRenderer>(c.assets.box, paint);
    }
    // Switching off the parent stops the beams along with the camera, so the rig draws nothing
    // until it is activated.
    video.SetActive(false);
    show.videoPlayer = &video;
}

}  // namespace game
