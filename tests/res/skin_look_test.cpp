// The device picture's controls and parts: each control where its hit rectangle expects it,
// each part in the colour and light it should have.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/res/resources.h"
#include "res/resource.h"
#include "tests/res/res_bytes.h"

namespace {

Picture Skin() {
    Picture p;
    EXPECT_TRUE(DecodePicture(ResourceBytes(MAKEINTRESOURCE(IDB_SKIN), RT_BITMAP), &p));
    return p;
}

bool IsMetal(Rgb c) {
    return c.Luma() > 45 && std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 16;
}

// The dark pixels connected (in eight directions) to a seed pixel.
std::vector<std::pair<int, int>> DarkBlob(const Picture& p, int sx, int sy) {
    std::vector<std::pair<int, int>> blob, todo = {{sx, sy}};
    std::vector<bool> seen(p.pixels.size(), false);
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
        if (seen[size_t(y) * p.width + x] || p.At(x, y).Luma() >= 40) continue;
        seen[size_t(y) * p.width + x] = true;
        blob.push_back({x, y});
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i)
                todo.push_back({x + i, y + j});
    }
    return blob;
}

TEST(SkinControls, DirectionMarksLieInsideTheirHitRectangles) {
    Picture p = Skin();
    ASSERT_EQ(p.width, 202);
    struct Mark {
        const char* name;
        int x, y;
        Box hit;
    };
    const Mark kMarks[] = {
        {"up", 103, 173, {89, 162, 111, 182}},
        {"left", 77, 199, {65, 188, 91, 204}},
        {"right", 130, 199, {115, 184, 141, 206}},
        {"down", 103, 216, {89, 206, 117, 226}},
    };
    for (const Mark& m : kMarks) {
        SCOPED_TRACE(m.name);
        EXPECT_GT(p.At(m.x, m.y).Luma(), 150) << "light centre";
        std::vector<std::pair<int, int>> blob = DarkBlob(p, m.x + 1, m.y);
        EXPECT_GE(blob.size(), 8u) << "a dark dot around the centre";
        for (auto [x, y] : blob)
            EXPECT_TRUE(m.hit.Contains(x, y)) << x << "," << y;
        for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            EXPECT_LT(p.At(m.x + dx, m.y + dy).Luma(), 40);
    }
}

// Rows of a side button that stand out past the case edge (x 193) inside its hit rectangle,
// as a picture: 'M' metal, '.' backdrop, '?' anything else.
std::string ButtonRows(const Picture& p, const Box& hit) {
    std::string out;
    for (int y = hit.top; y < hit.bottom; ++y) {
        for (int x = 192; x < 200; ++x) {
            Rgb c = p.At(x, y);
            out += c == Rgb{204, 204, 204} ? '.' : IsMetal(c) ? 'M' : '?';
        }
        out += '\n';
    }
    return out;
}

TEST(SkinControls, SideButtonsStandOutWithinTheirHitRectangles) {
    Picture p = Skin();
    ASSERT_EQ(p.width, 202);
    // Upper button: its upper part, rows 76-91, out to x 197 and from row 83 to x 198.
    std::string upper;
    for (int y = 76; y < 92; ++y)
        upper += y < 83 ? "MMMMMM..\n" : "MMMMMMM.\n";
    EXPECT_EQ(ButtonRows(p, {191, 76, 197, 92}), upper);
    // Lower button: rows 137-147; the hit rectangle's first row lies beside it.
    std::string lower = "MM......\nMMMMMM..\n";
    for (int y = 138; y < 148; ++y)
        lower += "MMMMMMM.\n";
    EXPECT_EQ(ButtonRows(p, {187, 136, 197, 148}), lower);
    // The seam where a button meets the case is darker than the button's face.
    EXPECT_LT(p.At(194, 85).Luma() + 15, p.At(196, 85).Luma());
    EXPECT_LT(p.At(194, 142).Luma() + 15, p.At(196, 142).Luma());
}

TEST(SkinLook, PartsHaveTheirMaterials) {
    Picture p = Skin();
    ASSERT_EQ(p.width, 202);
    auto blueGrey = [](Rgb c) { return c.b > c.r + 8 && c.Luma() < 110; };
    auto black = [](Rgb c) { return c.Luma() < 40; };
    auto gold = [](Rgb c) { return c.r > c.g && c.g > c.b + 30 && c.r > 150; };
    struct Probe {
        const char* part;
        int x, y;
        bool (*is)(Rgb);
    };
    const Probe kProbes[] = {
        {"upper strap", 108, 30, blueGrey},   {"lower strap", 105, 240, blueGrey},
        {"lugs", 108, 49, IsMetal},           {"case", 27, 110, IsMetal},
        {"case", 183, 110, IsMetal},          {"bezel", 45, 100, black},
        {"bezel", 160, 152, black},           {"knob", 101, 196, gold},
        {"knob outline", 94, 200, black},     {"plate", 70, 190, IsMetal},
        {"well", 104, 180, IsMetal},          {"left button", 12, 141, IsMetal},
        {"middle button", 196, 112, IsMetal},
    };
    for (const Probe& pr : kProbes) {
        Rgb c = p.At(pr.x, pr.y);
        EXPECT_TRUE(pr.is(c)) << pr.part << " at (" << pr.x << "," << pr.y << ") is " << c.r << ","
                              << c.g << "," << c.b;
    }
}

double MeanLuma(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            sum += p.At(x, y).Luma();
    return sum / ((x1 - x0 + 1) * (y1 - y0 + 1));
}

TEST(SkinLook, LightFallsFromTheTopLeft) {
    Picture p = Skin();
    ASSERT_EQ(p.width, 202);
    // The case's left rim against its right rim, its top rim against its bottom rim.
    EXPECT_GT(MeanLuma(p, 18, 100, 19, 104), MeanLuma(p, 191, 100, 192, 104) + 40);
    EXPECT_GT(MeanLuma(p, 60, 58, 150, 59), MeanLuma(p, 60, 171, 150, 172) + 40);
    // The well beside the knob: its upper half lighter than its lower half.
    EXPECT_GT(MeanLuma(p, 86, 182, 92, 192), MeanLuma(p, 86, 202, 92, 208) + 10);
    EXPECT_GT(MeanLuma(p, 96, 179, 112, 185), MeanLuma(p, 114, 205, 120, 210) + 10);
    // The knob's highlight sits on its upper left.
    EXPECT_GT(MeanLuma(p, 97, 192, 101, 196), MeanLuma(p, 106, 203, 110, 207) + 40);
}

}  // namespace
