/*
 * Derives the help file's path and the application's name from the executable's path, and holds a
 * replaceable function for opening help.
 */
#include "platform/window/help.h"

namespace {

HelpOpener g_opener = nullptr;

// Where the last path component begins; Windows separates components with either slash.
size_t BaseStart(const std::string& path) {
#ifdef _WIN32
    const size_t slash = path.find_last_of("/\\");
#else
    const size_t slash = path.rfind('/');
#endif
    return slash == std::string::npos ? 0 : slash + 1;
}

size_t ExtensionDot(const std::string& path) {
    const size_t base = BaseStart(path);
    const size_t dot = path.rfind('.');
    // Both callers can use npos as a substr count, even less the base, because substr stops at the
    // end: "/a.b/wristsim" has base 5 and dot 2, so its whole name stays.
    return dot == std::string::npos || dot <= base ? std::string::npos : dot;
}

}  // namespace

std::string HelpFilePathFor(const std::string& exePath) {
    return exePath.substr(0, ExtensionDot(exePath)) + ".HLP";
}

std::string AppNameFor(const std::string& exePath) {
    const size_t base = BaseStart(exePath);
    return exePath.substr(base, ExtensionDot(exePath) - base);
}

void SetHelpOpenerForTesting(HelpOpener opener) {
    g_opener = opener;
}

HelpOpener CurrentHelpOpener() {
    return g_opener ? g_opener : OpenHelpWithViewer;
}
