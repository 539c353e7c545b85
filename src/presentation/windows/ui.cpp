/*
 * Ends slow motion, then raises two table flags; both instances must already exist.
 */
#include "presentation/windows/ui.h"

#include "presentation/time_controller.h"
#include "table/table.h"

void UI::OnReset() {
    TimeController::Instance->SlowMoOff();
    Table::Instance->init = true;
    Table::Instance->addBall = true;
}
