/*
 * Copies the default framebuffer's back buffer into a tightly packed RGB array, then encodes such
 * an array as a PNG. The two steps share only that array and its dimensions, so the read needs a
 * current GL context while the write needs none.
 */
#include "app/desktop/Screenshot.h"

#include <stb/stb_image_write.h>

#include <algorithm>

#include "app/desktop/GlCore.h"
#include "engine/log/Log.h"

namespace desktop {

std::vector<unsigned char> ReadWindowPixels(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    // This binding, the read buffer and the pack alignment stay changed after the call.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows must arrive unpadded: with an alignment of 8, a width of 3 would stretch each 12-byte
    // row to 16 and overrun rgba.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // RGBA is the one read format every context (ES 3.0 too) must offer; the alpha is dropped here.
    std::vector<unsigned char> rgba(count * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (std::size_t i = 0; i < count; ++i)
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(i * 4), 3,
                    pixels.begin() + static_cast<std::ptrdiff_t>(i * 3));
    // GL's rows run bottom to top; image files run top to bottom.
    for (int y = 0; y < height / 2; ++y) {
        // With height 5, rows 0 and 4 swap, then 1 and 3; row 2 stays.
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(row * y),
                         pixels.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)),
                         pixels.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)));
    }
    CheckGlError("screenshot");
    return pixels;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
    // An empty array from a failed read stops here; surplus bytes are accepted and ignored.
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * height * 3) {
        engine::Log::Error("screenshot: nothing to write to '" + path + "'");
        return false;
    }
    if (stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
        engine::Log::Error("screenshot: cannot write '" + path + "'");
        return false;
    }
    engine::Log::Info("screenshot: saved " + std::to_string(width) + "x" + std::to_string(height) + " to '" + path +
                      "'");
    return true;
}

}  // namespace desktop
