// lcdshot's reference readers as fuzz targets: the bytes are a file named .ppm (FuzzPpm) or
// .png (FuzzPng). Each is read as a reference for the LCD's picture, 102 x 64, and when its
// header gives another size of at most 65536 pixels, again for a picture of that size, so that
// the pixels of any small picture are decoded too.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzPpm(const uint8_t* data, size_t size);
void FuzzPng(const uint8_t* data, size_t size);
