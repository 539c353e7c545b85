/*
 * Fills the label, switches the hint's node on or off, and shows the window.
 */
#include "flow/windows/game_window.h"

#include <string>

void GameWindow::Init(int level, bool hint) {
    Init("Level " + std::to_string(level), hint);
}

void GameWindow::Init(const std::string& title, bool hint) {
    if (tutor) tutor->SetActive(hint);
    if (label) label->text = title;
    Show();
}
