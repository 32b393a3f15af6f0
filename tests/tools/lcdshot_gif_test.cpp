// lcdshot --gif: the picture at the start and after every step as the frames of an animated
// GIF, each shown for the wait that follows it, read back with giflib; a frame that equals the
// one before is not repeated but shown longer.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include "tests/tools/lcdshot_fixture.h"

namespace {

struct Frame {
    int delayCs = 0;
    bool transparent = false;
    Picture picture;  // transparent pixels as black, as lcdshot's PPM has them
};

std::vector<Frame> ReadGif(const std::string& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    std::vector<Frame> frames;
    if (!gif) {
        ADD_FAILURE() << "giflib cannot open " << path << ": " << GifErrorString(error);
        return frames;
    }
    EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GraphicsControlBlock gcb{};
        EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &gcb), GIF_OK) << "frame " << i;
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        Frame f{gcb.DelayTime, gcb.TransparentColor != NO_TRANSPARENT_COLOR, {}};
        f.picture.width = image.ImageDesc.Width;
        f.picture.height = image.ImageDesc.Height;
        for (int k = 0; k < f.picture.width * f.picture.height; ++k) {
            const int c = image.RasterBits[k];
            const GifColorType rgb = map->Colors[c];
            f.picture.rgb.push_back(c == gcb.TransparentColor
                                        ? 0u
                                        : uint32_t(rgb.Red) << 16 | rgb.Green << 8 | rgb.Blue);
        }
        frames.push_back(f);
    }
    DGifCloseFile(gif, &error);
    return frames;
}

TEST_F(LcdshotTest, AGifHasAFrameAfterEveryStepShownForTheWaitThatFollows) {
    const std::string steps = "--key up --wait 1000 --wait 1000 --key right --click 100,100";
    ASSERT_EQ(Lcdshot(steps + " --window --gif " + File("a.gif") + " -o " + File("end.ppm")).status,
              0);
    const std::vector<Frame> frames = ReadGif(File("a.gif"));
    // The start, half a second before the key; after up, the two waits that change nothing
    // (the converter has no tick) and the half second before right; after right; after the
    // click, the enlarged view, two seconds before it starts again.
    const struct {
        const char* args;
        int delayCs;
    } want[] = {
        {"", 50},
        {"--key up", 250},
        {"--key up --key right", 50},
        {"--key up --key right --click 100,100", 200},
    };
    ASSERT_EQ(frames.size(), std::size(want));
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(want[i].args);
        const std::string ppm = File("frame" + std::to_string(i) + ".ppm");
        ASSERT_EQ(Lcdshot(std::string(want[i].args) + " --window -o " + ppm).status, 0);
        const Picture expected = ReadPpm(ppm);
        EXPECT_EQ(frames[i].delayCs, want[i].delayCs);
        EXPECT_TRUE(frames[i].transparent) << "outside the shape";
        ASSERT_EQ(frames[i].picture.width, expected.width);
        ASSERT_EQ(frames[i].picture.height, expected.height);
        for (size_t k = 0; k < expected.rgb.size(); ++k)
            ASSERT_EQ(frames[i].picture.rgb[k], expected.rgb[k])
                << "first differing pixel (" << k % expected.width << ", " << k / expected.width
                << ")";
    }
    EXPECT_EQ(ReadPpm(File("end.ppm")).rgb, frames.back().picture.rgb);
}

TEST_F(LcdshotTest, AGifOfTheLcdAtAScaleNeedsNoOtherPicture) {
    ASSERT_EQ(Lcdshot("--scale 2 --gif " + File("lcd.gif")).status, 0);
    const std::vector<Frame> frames = ReadGif(File("lcd.gif"));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].picture.width, 204);
    EXPECT_FALSE(frames[0].transparent);
    EXPECT_EQ(Listing(), std::vector<std::string>{"lcd.gif"});
}

TEST_F(LcdshotTest, AGifThatCannotBeWrittenIsOneLineAndNoFile) {
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"--gif " + File("a.png"), "lcdshot: the animation '"},
        {"--gif " + File("a.gif") + " --gif " + File("b.gif"), "lcdshot: --gif given twice"},
        {"--gif /nonexistent-dir/a.gif", "lcdshot: cannot write '/nonexistent-dir/a.gif'"},
    };
    for (const auto& c : cases) {
        const ToolResult r = Lcdshot("--key up " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        const std::vector<std::string> lines = r.ErrLines();
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_EQ(lines[0].rfind(c.says, 0), 0u) << lines[0];
        EXPECT_TRUE(Listing().empty()) << c.args;
    }
}

}  // namespace
