#pragma once
// Screenshot: saves what the window shows as a PNG (8-bit RGB, the window's drawable size), read back
// from the frame just drawn, before it is presented. Writing goes through stb_image_write. Failures (no
// pixels, an unwritable path) are logged with the path and return false; the run goes on.

#include <string>
#include <vector>

namespace desktop {

// Reads the bound draw framebuffer's back buffer: `width` x `height` RGB pixels, rows top to bottom.
std::vector<unsigned char> ReadWindowPixels(int width, int height);

// Writes RGB pixels (rows top to bottom) as a PNG file.
bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);

}  // namespace desktop
