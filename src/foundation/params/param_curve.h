// An authored curve asset; nothing in the game reads one, and it is not a ParamBase.
#pragma once

#include "foundation/params/config_base.h"
#include "platform/tween/curve.h"

class ParamCurve : public ConfigBase {
public:
    platform::Curve curve;
};
