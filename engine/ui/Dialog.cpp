#include "engine/ui/Dialog.h"

#include "engine/ui/CanvasTree.h"

namespace engine {
namespace {

std::uint64_t openings = 0;  // across scenes, so a dialog kept from another scene still orders

}  // namespace

void Dialog::OnCreate() {
    UiLayoutVersion::Bump();
}

void Dialog::OnDestroy() {
    UiLayoutVersion::Bump();
}

void Dialog::OnEnable() {
    openedAt = ++openings;
}

void Dialog::OnDisable() {
    openedAt = 0;
}

}  // namespace engine
