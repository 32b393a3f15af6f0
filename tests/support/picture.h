// ASCII pictures of pixels for tests. A picture is rows of characters, one per pixel:
// '#' is ink (black), '.' is any other colour. Rows are separated by newlines; leading and
// trailing blank lines and leading indentation common to all rows are ignored, so pictures can
// be written as indented raw strings.
//
//   EXPECT_TRUE(PictureIs(bmp, 5, 50, R"(
//       ..######..
//       .#......#.
//   )"));
//
// On a mismatch the message names the first differing pixel and shows both pictures.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"

std::vector<std::string> ParsePicture(const std::string& ascii);
// The picture of bmp's pixels in the rectangle (left, top) of the given size.
std::string PictureOf(const CBitmap& bmp, int left, int top, int width, int height);
testing::AssertionResult PictureIs(const CBitmap& bmp, int left, int top,
                                   const std::string& expected);
// The set of ink pixels of the whole bitmap, as "x,y" sorted by row then column.
std::vector<std::pair<int, int>> InkPixels(const CBitmap& bmp);
// Every pixel that differs between two bitmaps of the same size.
std::vector<std::pair<int, int>> DifferingPixels(const CBitmap& a, const CBitmap& b);
