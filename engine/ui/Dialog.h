#pragma once
// Makes its element a modal dialog. While one is open (its element active), it takes every pointer
// event: nothing outside it reacts, whether it lies behind the dialog or beside it, and a press
// outside its rectangle goes nowhere. The dialog opened last is drawn on top of every other one and
// is the one that takes the pointer; the ones under it wait until it closes. Toasts (Toast.h) are
// drawn above every dialog and never catch the pointer.
//
// "Opened" is the moment the element became active; reopening a waiting dialog puts it back on top.
// Which dialog closes another when it opens, and which waits under it, is the screens' own choice
// (each screen's builder writes its table).

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Dialog final : public Component {
public:
    bool IsOpen() const { return openedAt != 0; }
    // Orders open dialogs: a later opening has a larger number; 0 while closed.
    std::uint64_t OpenedAt() const { return openedAt; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t openedAt = 0;
};

}  // namespace engine
