/*
 * Paints the icon pixel by pixel by distance from the centre, then hands it to SDL as a temporary
 * surface.
 */
#include "app/desktop/WindowIcon.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace desktop {

void SetWindowIcon(SDL_Window* window) {
    constexpr int kSize = 64;
    std::vector<std::uint32_t> pixels(kSize * kSize, 0);
    // The centre, 31.5, falls between pixels 31 and 32, which keeps the picture symmetric and the
    // lines two pixels wide.
    const float centre = (kSize - 1) * 0.5f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = static_cast<float>(x) - centre, dy = static_cast<float>(y) - centre;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Later tests overwrite earlier ones, so their order is the stacking order.
            std::uint32_t colour = 0;                           // transparent outside the lens
            if (r <= 31.5f) colour = 0xff1c2024;                // dark lens
            if (r <= 31.5f && r >= 27.5f) colour = 0xff3a4148;  // the scope's rim
            const bool cross = (std::abs(dx) <= 1.0f || std::abs(dy) <= 1.0f) && r < 24.0f && r > 5.0f;
            if (cross) colour = 0xffe8e8e8;      // the reticle's lines
            if (r <= 2.5f) colour = 0xffe0302a;  // the red dot
            pixels[static_cast<std::size_t>(y * kSize + x)] = colour;
        }
    }
    // The surface borrows the vector's memory, so pixels must outlive it; a row is 64 * 4 = 256
    // bytes.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32, kSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;  // no icon is no reason to stop
    SDL_SetWindowIcon(window, surface);
    // SDL keeps its own copy of the icon.
    SDL_FreeSurface(surface);
}

}  // namespace desktop
