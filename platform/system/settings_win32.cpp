// Settings files on Windows: %APPDATA%\wristsim\<app>\, and replacement by MoveFileEx.
// Paths are kept in UTF-8 and handed to the wide calls.
#include <windows.h>

#include <string>

#include "platform/system/settings_files.h"

namespace {

std::wstring Wide(const std::string& utf8) {
    // A length of -1 makes the count include the terminating zero, which the last resize drops:
    // "abc" gives n = 4 and a string of 3. Empty text and a failed conversion both come back
    // empty.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &wide[0], n);
    wide.resize(static_cast<size_t>(n) - 1);
    return wide;
}

std::string Utf8(const std::wstring& wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &utf8[0], n, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(n) - 1);
    return utf8;
}

bool MakeFolders(const std::wstring& path) {
    // From the first separator past the drive or share, each folder in turn.
    for (size_t at = 3; at <= path.size(); ++at) {
        // For C:\Users\me the cuts fall at 8 and 11, giving C:\Users and then the whole path; the
        // loop runs to path.size() itself so that the last folder is made too.
        if (at < path.size() && path[at] != L'\\') continue;
        const std::wstring part = path.substr(0, at);
        if (!CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    // ERROR_ALREADY_EXISTS also comes back for a plain file of that name, so the finished path is
    // checked to be a folder.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string SettingsFolderFor(const std::string& app) {
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"APPDATA", buffer, MAX_PATH);
    // Zero means no value; when the buffer is too small the call returns the size needed and the
    // buffer cannot be used.
    if (n == 0 || n >= MAX_PATH) return std::string();
    return Utf8(buffer) + "\\wristsim\\" + app;
}

bool ReplaceSettingFile(const std::string& folder, const std::string& name,
                        const std::string& bytes) {
    const std::wstring dir = Wide(folder);
    if (dir.empty() || !MakeFolders(dir)) return false;
    const std::wstring path = dir + L"\\" + Wide(name);
    // In the same folder, so that the move is a rename within one volume. CREATE_ALWAYS empties a
    // leftover from an interrupted run.
    const std::wstring temp = dir + L"\\." + Wide(name) + L".new";
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size() && FlushFileBuffers(file);
    // The handle was opened without sharing, so the move and the delete below would fail while it
    // is open.
    CloseHandle(file);
    if (!ok || !MoveFileExW(temp.c_str(), path.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temp.c_str());
        return false;
    }
    return true;
}

bool ReadSettingFile(const std::string& folder, const std::string& name, size_t maxBytes,
                     std::string* bytes) {
    if (folder.empty()) return false;
    const std::wstring path = Wide(folder) + L"\\" + Wide(name);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // One byte beyond the limit reveals a larger file: with maxBytes 10, a file of 25 gives got =
    // 11 and is refused, one of 10 passes.
    std::string read(maxBytes + 1, '\0');
    DWORD got = 0;
    const bool ok =
        ReadFile(file, &read[0], static_cast<DWORD>(read.size()), &got, nullptr) && got <= maxBytes;
    CloseHandle(file);
    if (!ok) return false;
    read.resize(got);
    // The caller's string changes only on success.
    bytes->swap(read);
    return true;
}
