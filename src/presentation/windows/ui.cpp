#include "presentation/windows/ui.h"

#include "flow/game_controller.h"
#include "presentation/time_controller.h"
#include "table/table.h"

void UI::OnReset() {
    TimeController::Instance->SlowMoOff();
    Table::Instance->init = true;
    Table::Instance->addBall = true;
    // The coins of the abandoned attempt must not be paid with the next goal.
    if (GameController::Instance) GameController::Instance->ResetValues();
}
