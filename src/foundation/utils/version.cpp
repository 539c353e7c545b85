#include "app/version.h"

const char* GameVersion() { return TABLEFOOT_VERSION; }
