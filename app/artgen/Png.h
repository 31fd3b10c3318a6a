#pragma once
// PNG encoding of the generator's images, in memory (the files are then written atomically).

#include <cstdint>
#include <vector>

namespace artgen {

// The PNG bytes of a `width` x `height` image of `channels` (1..4) bytes a pixel, rows top to bottom; empty
// when the encoder fails.
std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& pixels, int width, int height, int channels);

}  // namespace artgen
