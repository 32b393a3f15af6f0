// A Wayland compositor of the test's own that does enough for a window to map, on a thread of
// its own: wl_compositor (surfaces, regions), wl_shm (pools on the client's descriptor,
// buffers), xdg_wm_base (xdg_surface, xdg_toplevel: one configure at the initial commit),
// wl_output (one, of the scale given), and as the test chooses wp_viewporter,
// wp_fractional_scale_manager_v1 (a preferred scale sent as each object is made, changed at
// the test's word) and a wl_seat with a pointer. Each commit of the toplevel's surface with a
// buffer is recorded as applied: the pixels, buffer scale, viewport destination, damage,
// regions, sizes and window geometry. Buffers are copied at their commit and released at once.
//
//   ShellOptions o;
//   o.preferredScale = 180;  // 1.5
//   FakeShell shell(o);
//   env.Set("XDG_RUNTIME_DIR", shell.RuntimeDir()).Set("WAYLAND_DISPLAY", shell.Socket());
//   ASSERT_TRUE(shell.WaitForFrames(1));
//   const ShellFrame first = shell.Frame(0);
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ShellOptions {
    bool viewporter = true;       // offers wp_viewporter
    bool fractionalScale = true;  // offers wp_fractional_scale_manager_v1
    uint32_t preferredScale = 0;  // in 120ths, sent to each new wp_fractional_scale_v1; 0: none
    int outputScale = 1;          // wl_output.scale
    bool pointer = false;         // a wl_seat with a pointer
};

struct ShellRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ShellRect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

// One commit of the toplevel's surface with a buffer, with the state it applied.
struct ShellFrame {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;  // ARGB, rows top first, width pixels each
    int bufferScale = 1;
    int destWidth = -1, destHeight = -1;  // the viewport's destination; -1 for none
    ShellRect damage;                     // the bounds of the surface damage, surface-local
    bool inputSet = false;                // no input region set: the whole surface
    std::vector<ShellRect> input, opaque;
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
    ShellRect geometry;
    // The sizes of the client's buffers not yet destroyed when it committed this one.
    std::vector<std::pair<int, int>> liveBuffers;
};

class FakeShell {
public:
    explicit FakeShell(const ShellOptions& options);
    ~FakeShell();
    FakeShell(const FakeShell&) = delete;
    FakeShell& operator=(const FakeShell&) = delete;

    bool Running() const;
    const std::string& RuntimeDir() const;
    const std::string& Socket() const;

    // Waits, patiently, until `count` frames have come; false when they did not.
    bool WaitForFrames(size_t count) const;
    size_t FrameCount() const;
    ShellFrame Frame(size_t index) const;  // a copy; index < FrameCount()
    bool AnyViewport() const;              // a wp_viewport was asked for

    // On the compositor's thread, as soon as it wakes: a new preferred scale to every
    // wp_fractional_scale_v1; a close request to the toplevel; a left press and release at a
    // surface-local point of the toplevel (the pointer entering there first).
    void SetPreferredScale(uint32_t scale120);
    void Close();
    void Press(double x, double y);

    struct Impl;

private:
    std::unique_ptr<Impl> m;
};
