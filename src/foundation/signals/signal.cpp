#include "foundation/signals/signal.h"
