/*
 * Builds one flat argument list from the command line, reading argument files in place as they are
 * met. ExpandArgumentFiles loads a whole file through ReadWhole, cuts it at newlines and hands the
 * pieces to SplitLine, which appends zero, one or two strings. The first failure ends the
 * expansion, and *out then still holds what was gathered before it.
 */
#include "tools/arg_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr long kMaxFileBytes = 1 << 20;

bool ReadWhole(const std::string& path, std::string* text, std::string* error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         std::fclose);
    if (!file) {
        *error = "cannot read the arguments in '" + path + "': " + std::strerror(errno);
        return false;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        text->append(buffer, n);
        // Tested after the append, so exactly 1048576 bytes pass and the text outgrows the limit
        // by at most one buffer.
        if (static_cast<long>(text->size()) > kMaxFileBytes) {
            *error = "the arguments in '" + path + "' are longer than 1 MB";
            return false;
        }
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart.
    if (std::ferror(file.get())) {
        *error = "cannot read the arguments in '" + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// One line's option and value (either may be absent): false for an "@" line or a NUL byte.
bool SplitLine(std::string line, std::vector<std::string>* out) {
    while (!line.empty() && IsBlank(line.back()))
        line.pop_back();
    size_t start = 0;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    if (start == line.size() || line[start] == '#') return true;
    // Only the first character that is not blank counts, so a value may begin with '@'; a '#' line
    // has already returned and may hold a NUL.
    if (line[start] == '@' || line.find('\0') != std::string::npos) return false;
    size_t end = start;
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    out->push_back(line.substr(start, end - start));
    while (end < line.size() && IsBlank(line[end]))
        ++end;
    if (end < line.size()) out->push_back(line.substr(end));
    return true;
}

}  // namespace

bool ExpandArgumentFiles(int argc, char** argv, std::vector<std::string>* out, std::string* error) {
    out->clear();
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        // A lone "@" names no path and stays an ordinary argument.
        if (i == 0 || arg.size() < 2 || arg[0] != '@') {
            out->push_back(arg);
            continue;
        }
        const std::string path = arg.substr(1);
        std::string text;
        if (!ReadWhole(path, &text, error)) return false;
        size_t begin = 0, number = 1;
        while (begin < text.size()) {
            size_t end = text.find('\n', begin);
            if (end == std::string::npos) end = text.size();
            if (!SplitLine(text.substr(begin, end - begin), out)) {
                *error = "line " + std::to_string(number) + " of '" + path +
                         "' is not an argument (no @FILE or NUL byte inside a file)";
                return false;
            }
            begin = end + 1;
            ++number;
        }
    }
    return true;
}
