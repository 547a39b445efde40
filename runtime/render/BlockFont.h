#pragma once
// Letters built from little cubes: a 3 x 5 pixel font (A-Z, 0-9, space and $ . , % - + : /; lower case is
// drawn as upper case, anything else as a gap). Text meshes face +Z, centred on the origin, one cube
// `pixel` metres across per lit pixel, glyphs four pixels apart.

#include <string_view>

#include "runtime/core/MeshData.h"

namespace rt {

class BlockFont {
public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 5;

    // The glyph's rows top first, '1' for a lit pixel: kColumns * kRows characters.
    static std::string_view Glyph(char character);
    // How wide `text` is at `pixel` metres a pixel.
    static float Width(std::string_view text, float pixel);
    static MeshData Mesh(std::string_view text, float pixel);
};

}  // namespace rt
