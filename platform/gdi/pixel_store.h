// The memory behind a CBitmap: width x height 32-bit words, 0x00RRGGBB, rows from the top, no
// padding. On Windows it is a top-down 32-bit DIB section, whose words have exactly this
// layout, so that the platform's own GDI can draw into the very pixels our layer draws into
// (the LCD's text, platform/gdi/system_text.h); elsewhere it is plain heap memory.
//
// A store is zeroed when allocated and moves nowhere while it lives: a pointer to its words
// stays valid until Release or the next Allocate. A store may instead borrow words that
// someone else keeps (a window system's framebuffer): it then neither allocates nor frees,
// and has no platform bitmap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PixelStore {
public:
    PixelStore() = default;
    ~PixelStore() { Release(); }
    PixelStore(const PixelStore&) = delete;
    PixelStore& operator=(const PixelStore&) = delete;

    // False, with nothing allocated, when the memory cannot be had.
    bool Allocate(int width, int height);
    void Release();
    // Releases what the store has and points it at words, which must outlive the store's use.
    void Borrow(uint32_t* words) {
        Release();
        m_words = words;
    }
    uint32_t* data() { return m_words; }
    const uint32_t* data() const { return m_words; }
    // The platform's bitmap over these words (an HBITMAP on Windows), or nullptr.
    void* NativeHandle() const { return m_native; }

private:
    uint32_t* m_words = nullptr;
    void* m_native = nullptr;
#ifndef _WIN32
    std::vector<uint32_t> m_heap;
#endif
};

#ifndef _WIN32
inline bool PixelStore::Allocate(int width, int height) {
    Release();
    m_heap.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    m_words = m_heap.data();
    return true;
}

inline void PixelStore::Release() {
    m_heap.clear();
    m_heap.shrink_to_fit();
    m_words = nullptr;
}
#endif
