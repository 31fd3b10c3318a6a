/*
 * Wraps stb_image_write's callback writer so that the encoded PNG is gathered in a byte vector.
 */
#include "app/artgen/Png.h"

#include <stb_image_write.h>

namespace artgen {

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& pixels, int width, int height, int channels) {
    std::vector<std::uint8_t> out;
    // Captures nothing, so that it converts to the C function pointer stb takes; the vector comes
    // in through context.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size);
    };
    if (stbi_write_png_to_func(append, &out, width, height, channels, pixels.data(), width * channels) == 0)
        out.clear();
    return out;
}

}  // namespace artgen
