/*
 * Sets the level text and shows the window; the hint is only ever switched off here, never back
 * on.
 */
#include "presentation/windows/game_window.h"

#include <string>

void GameWindow::Init(int level) {
    if (level >= 4 && tutor) tutor->SetActive(false);
    if (label) label->text = "Level " + std::to_string(level);
    Show();
}
