/*
 * Polls the cheat key on each scene frame and drops the answer, so no coins change; the two other
 * components log their switching.
 */
#include "flow/developer_tools.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"

void CheatManager::Awake() {
    Bind(GetScene().EveryFrame().Subscribe([this](const platform::Unit&) { (void)CheckInputs(); }));
}

bool CheatManager::CheckInputs() const {
    return GetScene().GetInput().GetKeyDown(AddCoinsKey);
}

void DebugOnEnable::OnEnable() {
    platform::Log::Line("Enabled ", Node().Name());
}

void DebugOnDisable::OnDisable() {
    platform::Log::Line("Disabling");
}
