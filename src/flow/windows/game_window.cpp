#include "flow/windows/game_window.h"

#include <string>

void GameWindow::Init(int level, bool hint) {
    if (tutor) tutor->SetActive(hint);
    if (label) label->text = "Level " + std::to_string(level);
    Show();
}
