/*
 * Keeps a new total in `amount` while the bump animation is triggered, and writes it to the label
 * in UpdateLabel.
 */
#include "flow/windows/coin_window.h"

#include <string>

#include "flow/player.h"

void CoinWindow::Subscribe() {
    // Both Init and Start come here, so the flag keeps one coin change from triggering the
    // animation twice.
    if (inited) return;
    Bind(Player::CoinsUpdated.Subscribe([this](int total) { OnCoinsAmountUpdated(total); }));
    inited = true;
}

void CoinWindow::Init(int coins) {
    Subscribe();
    if (coinsAmountLabel) coinsAmountLabel->text = std::to_string(coins);
    Show();
}

void CoinWindow::OnCoinsAmountUpdated(int newAmount) {
    amount = newAmount;
    if (animator) animator->SetTrigger("update");
}

void CoinWindow::UpdateLabel() {
    if (coinsAmountLabel) coinsAmountLabel->text = std::to_string(amount);
}
