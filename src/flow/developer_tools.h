// Small developer aids: a coin-cheat key that does nothing yet, and log lines on switch on/off.
#pragma once

#include "platform/core/component.h"

class CheatManager : public platform::Component {
public:
    char AddCoinsKey = 'K';
    int ValueToAdd = 100;

protected:
    void Awake() override;

private:
    /// Asks whether the cheat key went down; the cheat has no effect.
    bool CheckInputs() const;
};

class DebugOnEnable : public platform::Component {
protected:
    void OnEnable() override;
};

class DebugOnDisable : public platform::Component {
protected:
    void OnDisable() override;
};
