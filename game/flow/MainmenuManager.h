#pragma once
// The main menu: the balances, the settings and free-ride panels (one open at a time), the three
// social links, the rewarded video for a random gift and that gift's toast. Its first frame switches
// the log off for the rest of the run and ends free-ride mode.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderVariantCollection.h"
#include "engine/ui/Text.h"

namespace game {

class MainmenuManager final : public engine::Behaviour {
public:
    static inline engine::Ref<MainmenuManager> Instance;

    engine::Ref<engine::Entity> settingPanel;
    engine::Ref<engine::Entity> freeModePanel;
    engine::Ref<engine::Text> rupeeTex;
    engine::Ref<engine::Text> goldText;
    std::shared_ptr<engine::Shader> customStandard;
    engine::ShaderVariantCollection shaderVariants;  // of customStandard, warmed up on the first frame
    engine::Ref<engine::Entity> toast;
    engine::Ref<engine::Text> toastMessageText;
    // "Instagram", "Facebook", "Youtube" to their web addresses, from the configuration.
    std::map<std::string, std::string> socialLinks;

    void ShowAd();
    void OpenSettingPanel();
    void CloseSettingPanel();
    void OpenFreeModePanel();
    void CloseFreeModePanel();
    // Only the three social names open anything, and only with an address configured for them.
    void OpenLink(std::string_view linkName);
    // The gift toast for t seconds. The routine keeps to the menu it was made for: once that menu is
    // gone it ends without touching anything.
    engine::Routine ShowToast(float t);
    // Any other message on the same toast for two seconds, run on runner, if a live main menu exists.
    static void StartToast(engine::Behaviour& runner, std::string_view message);
    // rupeeTex and goldText from the profile, abbreviated.
    void ShowBalances();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // The gift's message when message is empty.
    static engine::Routine ToastRoutine(engine::Ref<MainmenuManager> menu, float t, std::string message);
};

}  // namespace game
