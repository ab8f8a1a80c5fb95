#pragma once
// The mission menu: the ten career missions, open or locked from the profile's Level list, the
// random-gift video with its toast, the settings panel, the social links, sign-in and quit.
// The carousel (ScrollRect) refreshes the locks every frame.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/driving/MissionSprite.h"

namespace game {

class MissionUIManager final : public engine::Behaviour {
public:
    static constexpr int kMissionCount = 10;
    // showAdRewardToast of a gift asked for here: the advertising manager then starts showToast.
    static constexpr std::int32_t kGiftToastScreen = 2;

    static inline engine::Ref<MissionUIManager> Insance;
    std::array<MissionSprite, kMissionCount> missionUI;  // by global mission number
    engine::Ref<engine::Entity> settingPanel;
    engine::Ref<engine::Entity> toast;
    engine::Ref<engine::Text> toastMessage;
    // "Instagram", "Facebook", "Youtube" to their web addresses, from the configuration; used while
    // no main menu is there to open them (see OpenLink).
    std::map<std::string, std::string> socialLinks;

    // Mission i's button is usable, and its lock hidden, exactly when Level holds i.
    void UpdateMissionUI();
    void SaveGamedata();
    // The clock keeps running: this menu is no pause.
    void OpenSettingPanel();
    void CloseSettingPanel();
    // Opened by the main menu when one is live. The main menu's scene is gone while this one shows,
    // so otherwise the same rule is applied here: only the three social names open anything, and
    // only with an address configured for them.
    void OpenLink(std::string_view LinkName);
    // A rewarded video whose reward is the random gift, with this screen's toast.
    void ShowAd();
    // The gift toast for t seconds. The advertising manager runs it on its own object; once this
    // menu is gone the routine ends without touching anything.
    engine::Routine showToast(float t);
    // Any other message on the same toast for two seconds, run on runner, if a live menu exists.
    static void StartToast(engine::Behaviour& runner, std::string_view message);
    void GamesServiceLogin();
    void ExitGame();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // The gift's message when message is empty.
    static engine::Routine ToastRoutine(engine::Ref<MissionUIManager> menu, float t, std::string message);
};

}  // namespace game
