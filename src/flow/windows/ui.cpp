/*
 * Ends slow motion, then raises two flags on the shared table.
 */
#include "flow/windows/ui.h"

#include "match/presentation/time_controller.h"
#include "match/table/table.h"

void UI::OnReset() {
    TimeController::Instance->SlowMoOff();
    Table::Instance->init = true;
    Table::Instance->addBall = true;
}
