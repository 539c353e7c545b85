// Base of the game's authored, read-only configuration assets.
#pragma once

struct ConfigBase {
    virtual ~ConfigBase() = default;
};
