/*
 * Shows the logo once per run, using a static flag that outlives the scene to skip later starts.
 */
#include "game/flow/LogoLoader.h"

#include "engine/core/Engine.h"
#include "game/profile/StaticVar.h"

namespace game {

void LogoLoader::OnStart() {
    EnaleLogo();
}

void LogoLoader::EnaleLogo() {
    if (!StaticVar::firstLoad) return;
    StaticVar::firstLoad = false;
    if (!logo) return;
    logo->SetActive(true);
    engine::Destroy(*logo, kLogoSeconds);
}

}  // namespace game
