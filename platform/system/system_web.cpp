// The core's system interface on the web page: the program is the page, named by its path
// less ".html" ("/converter" for /converter.html; under node, the script less ".js"), and
// there is no help engine to start. A page that names itself (Module.wsPage) is that name in
// its folder, whatever it was opened as: "/" or a file saved from a mail.
#include <emscripten.h>

#include <vector>

#include "platform/system/system.h"

// clang-format off
EM_JS(int, ws_program_path, (char* buffer, int size), {
    var page = typeof location != "undefined" && Module.wsPage;
    var path = page ? location.pathname.replace(/[^/]*$/, "") + page :
               typeof location != "undefined" ? location.pathname.replace(/[.]html?$/, "") :
               typeof process != "undefined" ? process.argv[1].replace(/[.]js$/, "") : "";
    stringToUTF8(path, buffer, size);
    return lengthBytesUTF8(path);
});
// clang-format on

std::string ExecutablePath() {
    std::vector<char> buffer(256);
    const int length = ws_program_path(buffer.data(), static_cast<int>(buffer.size()));
    if (length >= static_cast<int>(buffer.size())) {
        buffer.resize(static_cast<size_t>(length) + 1);
        ws_program_path(buffer.data(), static_cast<int>(buffer.size()));
    }
    return std::string(buffer.data());
}

bool OpenHelpWithViewer(const std::string&, unsigned, uint32_t) {
    return false;  // the caller says that help could not be started
}
