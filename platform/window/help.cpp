#include "platform/window/help.h"

namespace {

HelpOpener g_opener = nullptr;

size_t ExtensionDot(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t base = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    return dot == std::string::npos || dot <= base ? std::string::npos : dot;
}

}  // namespace

std::string HelpFilePathFor(const std::string& exePath) {
    return exePath.substr(0, ExtensionDot(exePath)) + ".HLP";
}

std::string AppNameFor(const std::string& exePath) {
    const size_t slash = exePath.rfind('/');
    const size_t base = slash == std::string::npos ? 0 : slash + 1;
    return exePath.substr(base, ExtensionDot(exePath) - base);
}

void SetHelpOpenerForTesting(HelpOpener opener) {
    g_opener = opener;
}

HelpOpener CurrentHelpOpener() {
    return g_opener ? g_opener : OpenHelpWithViewer;
}
