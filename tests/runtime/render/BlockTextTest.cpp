/*
 * Checks the pixel font, the mesh built from its glyphs and the component that puts a text's mesh
 * into a renderer. Two helpers count independently, one from a mesh's vertices and one from the
 * glyph patterns, so equal results mean the mesh has as many boxes as the text has lit pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "runtime/render/BlockFont.h"
#include "runtime/render/BlockText.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Primitives.h"
#include "runtime/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

// Each lit pixel is one box.
std::size_t Cubes(const MeshData& mesh) {
    return mesh.positions.size() / Primitives::Box().positions.size();
}

// Counts the '1' characters of the glyph patterns. Begin and end come from separate Glyph calls,
// so both calls have to return views of the same stored pattern.
std::size_t LitPixels(std::string_view text) {
    std::size_t lit = 0;
    for (char c : text)
        lit +=
            static_cast<std::size_t>(std::count(BlockFont::Glyph(c).begin(), BlockFont::Glyph(c).end(), '1'));
    return lit;
}

TEST(BlockFontTest, EveryGlyphIsDistinctAndPriceTextsHaveTheirFigures) {
    const std::string shown = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789$.,%-+:/";
    // Equal patterns collapse in the set, so it reaches 44 entries, one per character shown, only
    // if no two of them share a glyph.
    std::set<std::string_view> glyphs;
    for (char c : shown) {
        EXPECT_EQ(BlockFont::Glyph(c).size(),
                  static_cast<std::size_t>(BlockFont::kColumns * BlockFont::kRows));
        glyphs.insert(BlockFont::Glyph(c));
    }
    EXPECT_EQ(glyphs.size(), shown.size());
    EXPECT_EQ(BlockFont::Glyph('q'), BlockFont::Glyph('Q'));
    EXPECT_EQ(BlockFont::Glyph('#'), BlockFont::Glyph(' ')) << "unknown characters leave a gap";

    const MeshData mesh = BlockFont::Mesh("$30", 0.02f);
    EXPECT_EQ(Cubes(mesh), LitPixels("$30"));
    EXPECT_FLOAT_EQ(BlockFont::Width("$30", 0.02f), 0.02f * 11);
    // The text is 0.22 wide, so these starting values lie beyond it on the wrong sides and the
    // vertices replace both.
    float left = 1.0f, right = -1.0f;
    for (const Vec3& p : mesh.positions) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    EXPECT_NEAR(left + right, 0.0f, 1e-5f) << "centred";
    EXPECT_TRUE(BlockFont::Mesh("", 0.02f).positions.empty());
}

class BlockTextTest : public RuntimeFixture {};

TEST_F(BlockTextTest, RebuildsItsMeshOnlyWhenTheTextChanges) {
    SceneObject& tag = runtime.CreateObject("Tag");
    auto& renderer = tag.Add<MeshRenderer>();
    auto& text = tag.Add<Text>();
    text.text = "$5";
    tag.Add<BlockText>();
    Frames(1);
    ASSERT_TRUE(renderer.mesh);
    // Compared by identity below, so even an equal mesh built anew would count as a rebuild.
    const auto first = renderer.mesh;
    EXPECT_EQ(Cubes(*first), LitPixels("$5"));
    Frames(3);
    EXPECT_EQ(renderer.mesh, first) << "unchanged text keeps its mesh";

    text.text = "$30";
    Frames(1);
    EXPECT_NE(renderer.mesh, first);
    EXPECT_EQ(Cubes(*renderer.mesh), LitPixels("$30"));
}

}  // namespace
}  // namespace rt::testing
