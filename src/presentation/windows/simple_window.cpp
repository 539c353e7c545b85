/*
 * Logs the window's node name and fires EvNext for its listeners.
 */
#include "presentation/windows/simple_window.h"

#include "platform/core/log.h"

void SimpleWindow::OnNext() {
    Log::Line("on next ", Node().Name());
    EvNext.Fire();
}
