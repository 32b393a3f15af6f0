// A window manager in name only, as any X client can pretend to be one: its check window names
// itself (_NET_SUPPORTING_WM_CHECK) and it writes the root window's properties it is given,
// whatever they hold; it manages nothing. On a connection of its own, for as long as it lives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;  // Xlib's Display

namespace xdesk {

class FakeWindowManager {
public:
    explicit FakeWindowManager(const std::string& display);
    ~FakeWindowManager();
    FakeWindowManager(const FakeWindowManager&) = delete;
    FakeWindowManager& operator=(const FakeWindowManager&) = delete;
    // False where the display could not be opened.
    bool Running() const { return m_display != nullptr; }
    // The root's property of CARDINALs, written as the 32-bit values given.
    void SetCardinals(const std::string& property, const std::vector<uint32_t>& values);

private:
    _XDisplay* m_display = nullptr;
    unsigned long m_check = 0;
};

}  // namespace xdesk
