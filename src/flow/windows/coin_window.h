// The coin counter: shows the total, and shows a new total when its bump animation says so.
#pragma once

#include "flow/windows/simple_window.h"
#include "platform/core/ref.h"
#include "platform/graphics/animator.h"
#include "platform/ui/ui_label.h"

class CoinWindow : public SimpleWindow {
public:
    void Init(int coins);
    void OnCoinsAmountUpdated(int amount);
    /// Bound to the counter's "update" animation: the stored total reaches the label here.
    void UpdateLabel();

    // Set by the scene.
    platform::Ref<platform::UILabel> coinsAmountLabel;
    platform::Ref<platform::Animator> animator;

protected:
    void Start() override { Subscribe(); }

private:
    void Subscribe();

    int amount = 0;
    bool inited = false;
};
