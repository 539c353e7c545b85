// Small developer aids: a coin-cheat key that does nothing yet, and log lines on switch on/off.
#pragma once

#include "platform/core/component.h"

class CheatManager : public Component {
public:
    char AddCoinsKey = 'K';
    int ValueToAdd = 100;

protected:
    void Awake() override;

private:
    /// Asks whether the cheat key went down; the cheat has no effect.
    bool CheckInputs() const;
};

class DebugOnEnable : public Component {
protected:
    void OnEnable() override;
};

class DebugOnDisable : public Component {
protected:
    void OnDisable() override;
};
