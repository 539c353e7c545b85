/*
 * Holds the last win's code in one static string, empty until set, and builds the link from it on
 * request.
 */
#include "flow/share/last_win.h"

#include "platform/core/host.h"

namespace {
std::string& Code() {
    static std::string code;
    return code;
}
}  // namespace

std::string ShareLinkOfLastWin() {
    if (Code().empty()) return "";
    return platform::host::PageAddress() + "#r=" + Code();
}

const std::string& LastWinCode() {
    return Code();
}

void KeepLastWinCode(std::string code) {
    Code() = std::move(code);
}
