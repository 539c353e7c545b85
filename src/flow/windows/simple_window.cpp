/*
 * Logs the node's name, then fires the window's next signal.
 */
#include "flow/windows/simple_window.h"

#include "platform/core/log.h"

void SimpleWindow::OnNext() {
    platform::Log::Line("on next ", Node().Name());
    EvNext.Fire();
}
