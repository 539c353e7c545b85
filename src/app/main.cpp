// tablefoot: command line and main loop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/scene.h"

int main(int argc, char** argv) {
    long frames = 600;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::strtol(argv[++i], nullptr, 10);
    }
    Scene scene;
    for (long f = 0; f < frames; ++f) scene.Tick();
    std::printf("{\"frames\":%ld}\n", frames);
    return 0;
}
