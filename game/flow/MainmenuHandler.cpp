/*
 * Handles the menu's banner, exit and leaderboard, passing each on to the live manager if there is
 * one.
 */
#include "game/flow/MainmenuHandler.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/flow/GeneralManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/AdManager.h"
#include "game/services/Playgameservices.h"

namespace game {

void MainmenuHandler::OnStart() {
    if (AdManager* ads = AdManager::Instance.Get()) ads->ShowBanner();
    // Left set, it would send the next LoadScene down the clean-up path, which destroys the ad
    // manager.
    StaticVar::backToHome = false;
}

void MainmenuHandler::ExitFromGame() {
    GeneralManager::Exit();
}

void MainmenuHandler::ShowLeaderboard() {
    if (Playgameservices* services = Playgameservices::Instance.Get()) services->showleaderboard();
}

}  // namespace game
