// tablefoot: command line and main loop.
#include <cstdio>

#include "app/options.h"
#include "app/version.h"
#include "platform/core/scene.h"

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tablefoot: %s\n", parsed.error.c_str());
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tablefoot %s\n", GameVersion());
        return 0;
    }
    Scene scene;
    const long frames = options.frames.value_or(600);
    for (long f = 0; f < frames; ++f) scene.Tick();
    std::printf("{\"frames\":%ld}\n", frames);
    return 0;
}
