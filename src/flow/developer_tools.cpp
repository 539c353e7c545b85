#include "flow/developer_tools.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"

void CheatManager::Awake() {
    Bind(GetScene().EveryFrame().Subscribe([this](const Unit&) { (void)CheckInputs(); }));
}

bool CheatManager::CheckInputs() const { return GetScene().GetInput().GetKeyDown(AddCoinsKey); }

void DebugOnEnable::OnEnable() { Log::Line("Enabled ", Node().Name()); }

void DebugOnDisable::OnDisable() { Log::Line("Disabling"); }
