/*
 * Turns a string into a mesh of small boxes, one for each lit pixel. Mesh gets the text's left
 * edge from Width, looks up each character through Glyph and hands the collected boxes to
 * Primitives::Boxes. The tables, Width and Mesh all rely on the same grid, so a change to kColumns
 * or kRows means new glyph strings too.
 */
#include "runtime/render/BlockFont.h"

#include <vector>

#include "runtime/render/Primitives.h"

namespace rt {
namespace {

constexpr int kAdvance = BlockFont::kColumns + 1;

// Indexed by letter minus 'A', so the order matters. Each string needs kColumns * kRows
// characters, as Mesh indexes it without checking its length.
constexpr std::string_view kLetters[26] = {
    "010101111101101", "110101110101110", "011100100100011", "110101101101110", "111100110100111",
    "111100110100100", "011100101101011", "101101111101101", "111010010010111", "001001001101010",
    "101101110101101", "100100100100111", "101111111101101", "110101101101101", "010101101101010",
    "110101110100100", "010101101111011", "110101110101101", "011100010001110", "111010010010010",
    "101101101101111", "101101101101010", "101101111111101", "101101010101101", "101101010010010",
    "111001010100111"};
constexpr std::string_view kDigits[10] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001010010010", "111101111101111", "111101111001111"};
constexpr std::string_view kBlank = "000000000000000";

std::string_view Sign(char character) {
    switch (character) {
        case '$':
            return "011110010011110";
        case '.':
            return "000000000000010";
        case ',':
            return "000000000010100";
        case '%':
            return "101001010100101";
        case '-':
            return "000000111000000";
        case '+':
            return "000010111010000";
        case ':':
            return "000010000010000";
        case '/':
            return "001001010100100";
        default:
            // Full length like the other glyphs, so Mesh can read it and the character still takes
            // up its advance.
            return kBlank;
    }
}

}  // namespace

std::string_view BlockFont::Glyph(char character) {
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
    if (character >= 'A' && character <= 'Z') return kLetters[character - 'A'];
    if (character >= '0' && character <= '9') return kDigits[character - '0'];
    return Sign(character);
}

float BlockFont::Width(std::string_view text, float pixel) {
    if (text.empty()) return 0.0f;
    // The last glyph has no gap after it: two characters span 4 * 2 - 1 = 7 pixels. Empty text
    // would come out as -1, hence the early return.
    return pixel * static_cast<float>(kAdvance * static_cast<int>(text.size()) - 1);
}

MeshData BlockFont::Mesh(std::string_view text, float pixel) {
    std::vector<BoxPart> pixels;
    const float left = -0.5f * Width(text, pixel);
    const float middleRow = 0.5f * static_cast<float>(kRows - 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view glyph = Glyph(text[i]);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                if (glyph[static_cast<std::size_t>(row * kColumns + column)] != '1') continue;
                // The half moves from a pixel's left edge to its centre: one glyph at pixel size 1
                // starts at -1.5, with columns at -1, 0 and 1.
                const float x =
                    left + pixel * (static_cast<float>(kAdvance * static_cast<int>(i) + column) + 0.5f);
                // Row 0 is the top, so y runs from +2 down to -2 pixels.
                const float y = (middleRow - static_cast<float>(row)) * pixel;
                pixels.push_back({{x, y, 0.0f}, {0.96f * pixel, 0.96f * pixel, pixel}});
            }
        }
    }
    return Primitives::Boxes(pixels);
}

}  // namespace rt
