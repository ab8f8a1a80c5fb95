#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    if (!value) {
        ToggleGroup* g = Group();
        if (g && !g->allowSwitchOff) return;
    }
    Apply(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Apply(value, false);
}

void Toggle::Apply(bool value, bool notify) {
    if (value == isOn) {
        UpdateGraphic();
        return;
    }
    isOn = value;
    UpdateGraphic();
    // The others go off (silently too when this one is set silently) before this toggle's handlers
    // run, so a handler sees the group settled.
    if (isOn) {
        if (ToggleGroup* g = Group()) g->TurnOthersOff(*this, notify);
    }
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::SetGraphic(Ref<Graphic> checkMark) {
    graphic = std::move(checkMark);
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = Group()) old->Leave(*this);
    group = newGroup;
    if (newGroup) {
        newGroup->Join(*this);
        // Joining lit beside another lit toggle: the newcomer wins, as if the player had picked it.
        if (isOn) newGroup->TurnOthersOff(*this, true);
    }
}

ToggleGroup* Toggle::Group() const {
    return group.Get();
}

void Toggle::OnPointerClick(const PointerEventData& event) {
    (void)event;
    if (IsUsable()) SetIsOn(!isOn);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = Group()) g->Leave(*this);
}

}  // namespace engine
