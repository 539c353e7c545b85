/*
 * Returns the version text that the build supplies as a macro.
 */
#include "foundation/utils/version.h"

const char* GameVersion() {
    return TABLEFOOT_VERSION;
}
