/*
 * Clears the first-load flag, then shows the logo and schedules its destruction; without a logo
 * only the flag changes.
 */
#include "game/flow/GameStartFade.h"

#include "engine/core/Engine.h"
#include "game/profile/StaticVar.h"

namespace game {

void GameStartFade::OnStart() {
    EnaleLogo();
}

void GameStartFade::EnaleLogo() {
    StaticVar::firstLoad = false;
    if (!logo) return;
    logo->SetActive(true);
    engine::Destroy(*logo, kLogoSeconds);
}

}  // namespace game
