/*
 * Turns the restart button's press into the EvRestartLevel signal.
 */
#include "presentation/windows/complete_window.h"

#include "platform/core/log.h"

void CompleteWindow::OnRestart() {
    platform::Log::Line("on restart");
    EvRestartLevel.Fire();
}
