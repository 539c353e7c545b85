#include "presentation/windows/complete_window.h"

#include "platform/core/log.h"

void CompleteWindow::OnRestart() {
    Log::Line("on restart");
    EvRestartLevel.Fire();
}
