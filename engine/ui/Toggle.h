#pragma once
// An on/off control: a click flips it and runs the onValueChanged handlers with the new state. The
// graphic (a check mark) is enabled exactly while it is on. In a ToggleGroup, turning one toggle on
// turns the others of the group off.

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Toggle final : public Selectable {
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    // Runs the handlers when the state changes. In a group that does not allow all toggles off,
    // turning the one lit toggle off is refused.
    void SetIsOn(bool value);
    // Sets the state (and the check mark) without running any handler; turning it on still turns the
    // other toggles of its group off, silently.
    void SetIsOnWithoutNotify(bool value);

    // Shown while on; the toggle keeps it in line from the moment it is set.
    void SetGraphic(Ref<Graphic> checkMark);
    Graphic* GetGraphic() const { return graphic.Get(); }

    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const;

    bool HandlesClick() const override { return true; }
    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Apply(bool value, bool notify);
    void UpdateGraphic();

    bool isOn = false;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
};

}  // namespace engine
