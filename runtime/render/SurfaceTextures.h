#pragma once
// The pictures of the game's surfaces, drawn by code at start-up so that no image files ship. Each one is
// a square that tiles seamlessly (its left edge continues its right one, its top edge its bottom one) and
// comes out the same, byte for byte, on every run. Most are light and nearly colourless, so that the
// material's colour shows through and the picture adds only its pattern; Asphalt, Cardboard and Label carry
// their own colours and go with a material colour near white.

#include <cstdint>
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/render/Surface.h"

namespace rt {

// A square picture in RGBA, 8 bits a channel, rows from the top, alpha always 255. The colour bytes are
// sRGB-encoded display colours (upload as GL_SRGB8_ALPHA8 so that sampling returns linear colours).
struct SurfaceImage {
    int size = 0;
    std::vector<std::uint8_t> rgba;
};

// Draws `surface` at `size` x `size` pixels (a power of two, 16 or more). The design is laid out in
// fractions of the image, so smaller sizes show the same picture with less detail. None gives a plain
// white image. Where the printed parts sit, in fractions of the image from its top left corner:
//   Label      coloured band 0.05-0.30 down, blank paper for the price 0.30-0.56, bar code 0.56-0.88
//              (0.14-0.86 across); a white margin all round.
//   Cardboard  tape across the full width 0.41-0.59 down; shipping label 0.07-0.37 across, 0.07-0.31 down.
// Tiles and Pavement are 2 x 2 slabs, Brick 4 courses of 2 bricks, Wood 4 planks running across (each
// with one end joint, staggered), Fabric 16 threads each way; the image's edges run along joints.
SurfaceImage MakeSurfaceImage(Surface surface, int size);

// The average colour of `image` in linear RGB from 0 to 1: what a material multiplies by when it is drawn
// without its texture.
Vec3 AverageColor(const SurfaceImage& image);

// The average colour of `surface`'s picture (from a small one, drawn for the purpose); white for None.
Vec3 SurfaceAverageColor(Surface surface);

}  // namespace rt
