/*
 * Reads, writes and compares pictures and point sets for the tests. Comparisons go pixel by pixel
 * within a mask, and a mismatch is told in a gtest message with both pictures saved as files. The
 * LookUntil functions poll with the quiet comparison and return their last look, which the caller
 * then hands to Same or SameInside for the verdict. Both file readers check the size of the data
 * before touching its body.
 */
#include "tests/support/image.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "tests/support/process.h"

namespace xdesk {

namespace {

// Builds the number from the highest byte down: 20 00 00 00 in hex gives 32. The caller must have
// checked that four bytes follow at. The cast to unsigned char keeps bytes from 0x80 up from being
// sign-extended.
int32_t Le32(const std::string& data, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(data[at + i]);
    return static_cast<int32_t>(v);
}

// Reads one header number of a PPM, skipping blanks and comments; false at a malformed one.
bool HeaderNumber(const std::string& data, size_t* at, long* value) {
    // Goes round again after a comment, as more blanks or another comment may follow it.
    for (;;) {
        while (*at < data.size() && std::isspace(static_cast<unsigned char>(data[*at])))
            ++*at;
        if (*at < data.size() && data[*at] == '#') {
            while (*at < data.size() && data[*at] != '\n')
                ++*at;
            continue;
        }
        break;
    }
    const size_t start = *at;
    *value = 0;
    // Takes no more digits once the value reaches 1000000, so it is at most 9999999 and w * h * 3
    // in ReadPpm fits a 64-bit long.
    while (*at < data.size() && std::isdigit(static_cast<unsigned char>(data[*at])) &&
           *value < 1000000)
        *value = *value * 10 + (data[(*at)++] - '0');
    return *at > start;
}

std::string Hex(uint32_t pixel) {
    char s[16];
    std::snprintf(s, sizeof s, "#%06X", pixel & 0xFFFFFFu);
    return s;
}

// For the test Clock.Shows and the name "big face" this gives Clock.Shows.big_face.got.ppm in the
// program's folder. Replacing other characters also turns the slashes in the names of
// parameterised tests into underscores, so they do not point into folders. Outside a test the name
// stands alone.
std::string ArtifactPath(const std::string& what, const char* suffix) {
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = t ? std::string(t->test_suite_name()) + "." + t->name() + "." + what : what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
    std::error_code ignored;
    // If the link cannot be read the path is empty, and the file lands in the current directory.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ignored);
    return (program.parent_path() / (name + suffix)).string();
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const Point& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << r.width << " x " << r.height << " at (" << r.x << ", " << r.y << ")";
}

// Parts of r beyond the picture stay 0, which is black: cropping {8, 8, 4, 4} from a 10 x 10
// picture fills only the upper left 2 x 2 pixels.
Image Image::Crop(const Rect& r) const {
    Image out(r.width, r.height);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const int sx = r.x + x, sy = r.y + y;
            if (sx >= 0 && sy >= 0 && sx < width && sy < height) out.At(x, y) = At(sx, sy);
        }
    return out;
}

Image Image::Scaled(int factor) const {
    Image out(width * factor, height * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.At(x, y) = At(x / factor, y / factor);
    return out;
}

Image ReadPpm(const std::string& path) {
    const std::string data = ReadFile(path);
    if (data.size() < 2 || data[0] != 'P' || data[1] != '6') return Image();
    size_t at = 2;
    long w = 0, h = 0, maxval = 0;
    if (!HeaderNumber(data, &at, &w) || !HeaderNumber(data, &at, &h) ||
        !HeaderNumber(data, &at, &maxval) || maxval != 255 || w <= 0 || h <= 0)
        return Image();
    ++at;  // the one blank after maxval
    // The step over the blank may pass the end of the data; std::min keeps the subtraction from
    // wrapping round then. The size must match exactly, 12 bytes for 2 x 2 pixels, so trailing
    // bytes are refused too.
    if (data.size() - std::min(at, data.size()) != static_cast<size_t>(w * h * 3)) return Image();
    Image image(static_cast<int>(w), static_cast<int>(h));
    const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at);
    for (uint32_t& px : image.pixels) {
        px = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        p += 3;
    }
    return image;
}

bool WritePpm(const std::string& path, const Image& image) {
    std::string data =
        "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    for (uint32_t px : image.pixels) {
        data += static_cast<char>((px >> 16) & 0xFF);
        data += static_cast<char>((px >> 8) & 0xFF);
        data += static_cast<char>(px & 0xFF);
    }
    return WriteFile(path, data);
}

// The right and bottom edges are left out: {-2, 0, 5, 1} marks x = 0, 1 and 2. A rectangle with no
// width or a negative one adds nothing.
void PixelSet::Add(const Rect& r) {
    for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, m_height); ++y)
        for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, m_width); ++x)
            m_in[y * m_width + x] = true;
}

// Counts points and not rectangles, so where rectangles overlap a point counts once.
long PixelSet::Area() const {
    return std::count(m_in.begin(), m_in.end(), true);
}

PixelSet SetOf(const std::vector<Rect>& rects, int width, int height) {
    PixelSet set(width, height);
    for (const Rect& r : rects)
        set.Add(r);
    return set;
}

std::string DescribeDifference(const PixelSet& got, const PixelSet& want) {
    std::ostringstream s;
    int shown = 0;
    long extra = 0, missing = 0;
    for (int y = 0; y < want.Height(); ++y)
        for (int x = 0; x < want.Width(); ++x) {
            const bool g = got.Contains(x, y), w = want.Contains(x, y);
            if (g == w) continue;
            (g ? extra : missing)++;
            // Lists the first eight points, while the counts above cover them all. Only the plane
            // of want is walked; where got is smaller, Contains answers false.
            if (shown++ < 8) s << " (" << x << "," << y << ")" << (g ? "+" : "-");
        }
    return std::to_string(extra) + " points too many (+), " + std::to_string(missing) +
           " missing (-):" + s.str();
}

// Gives a bare answer without a message or files, so that it can be asked over and over while
// polling.
bool EqualInside(const Image& got, const Image& want, const PixelSet& mask) {
    if (got.width != want.width || got.height != want.height) return false;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x)
            if (mask.Contains(x, y) && got.At(x, y) != want.At(x, y)) return false;
    return true;
}

testing::AssertionResult SameInside(const Image& got, const Image& want, const PixelSet& mask,
                                    const std::string& what) {
    if (got.width != want.width || got.height != want.height)
        return testing::AssertionFailure()
               << what << ": sizes differ, " << got.width << " x " << got.height << " against "
               << want.width << " x " << want.height;
    long differing = 0;
    std::ostringstream first;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            // Pixels outside the mask are passed over, whatever they hold. The mask may be smaller
            // than the pictures, as Contains is false beyond its plane.
            if (!mask.Contains(x, y) || got.At(x, y) == want.At(x, y)) continue;
            if (differing++ < 5)
                first << " (" << x << "," << y << ") " << Hex(got.At(x, y)) << " not "
                      << Hex(want.At(x, y)) << ";";
        }
    if (differing == 0) return testing::AssertionSuccess();
    const std::string gotPath = ArtifactPath(what, ".got.ppm");
    const std::string wantPath = ArtifactPath(what, ".want.ppm");
    WritePpm(gotPath, got);
    WritePpm(wantPath, want);
    return testing::AssertionFailure()
           << what << ": " << differing << " pixels differ, e.g." << first.str() << " pictures in "
           << gotPath << " and " << wantPath;
}

// If the sizes differ, SameInside says so before it looks at the mask.
testing::AssertionResult Same(const Image& got, const Image& want, const std::string& what) {
    PixelSet all(want.width, want.height);
    all.Add({0, 0, want.width, want.height});
    return SameInside(got, want, all, what);
}

Image LookUntilSame(const std::function<Image()>& look, const Image& want) {
    Image got;
    // Each look is kept before it is compared, so when time runs out the caller still gets the
    // last picture to report on.
    WaitUntil([&] { return (got = look()) == want; });
    return got;
}

Image LookUntilSameInside(const std::function<Image()>& look, const Image& want,
                          const PixelSet& mask) {
    Image got;
    WaitUntil([&] { return EqualInside(got = look(), want, mask); });
    return got;
}

// A 32-byte header (size, type, count, list size, bounds) and 16-byte rectangles (left, top,
// right, bottom), all little-endian.
PixelSet ReadRegionFile(const std::string& path, int width, int height, std::string* error) {
    PixelSet set(width, height);
    const std::string data = ReadFile(path);
    if (data.size() < 32 || Le32(data, 0) != 32 || Le32(data, 4) != 1) {
        *error = "no region data in " + path;
        return set;
    }
    const int32_t count = Le32(data, 8);
    // A negative count is refused before the cast would make it huge. Two rectangles need exactly
    // 32 + 32 = 64 bytes, so the reads below stay within the data.
    if (count < 0 || data.size() != 32 + 16 * static_cast<size_t>(count)) {
        *error = "region data of the wrong size in " + path;
        return set;
    }
    for (int32_t i = 0; i < count; ++i) {
        const size_t at = 32 + 16 * static_cast<size_t>(i);
        const int l = Le32(data, at), t = Le32(data, at + 4);
        // Right and bottom lie just past the last point: left 2 and right 5 give a width of 3, the
        // points 2, 3 and 4.
        set.Add({l, t, Le32(data, at + 8) - l, Le32(data, at + 12) - t});
    }
    return set;
}

}  // namespace xdesk
