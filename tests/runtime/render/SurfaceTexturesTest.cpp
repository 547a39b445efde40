#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "runtime/render/SurfaceTextures.h"

namespace rt::testing {
namespace {
// Named, so that these helpers keep to themselves when test sources are compiled together.
namespace surface_images {

struct SurfaceCase {
    Surface surface;
    // The band the average colour's luminance (linear) falls in: light for the patterns a material tints,
    // darker where the picture carries its own colours.
    float lowestLuminance, highestLuminance;
    // The least spread of the pixels' brightness (in bytes) that still shows a pattern.
    float leastSpread;
};

std::vector<SurfaceCase> SurfaceCases() {
    return {
        {Surface::Tiles, 0.75f, 1.0f, 5.0f},      {Surface::Brick, 0.7f, 0.9f, 8.0f},
        {Surface::Plaster, 0.8f, 1.0f, 0.7f},     {Surface::Asphalt, 0.06f, 0.2f, 1.2f},
        {Surface::Pavement, 0.7f, 0.95f, 5.0f},   {Surface::Wood, 0.7f, 0.95f, 5.0f},
        {Surface::Cardboard, 0.25f, 0.5f, 15.0f}, {Surface::Label, 0.55f, 0.9f, 40.0f},
        {Surface::Grass, 0.65f, 0.9f, 1.2f},      {Surface::Concrete, 0.72f, 0.95f, 1.2f},
        {Surface::Fabric, 0.72f, 0.95f, 3.0f},
    };
}

float Luminance(Vec3 linear) {
    return 0.2126f * linear.r + 0.7152f * linear.g + 0.0722f * linear.b;
}

const std::uint8_t* PixelAt(const SurfaceImage& image, int x, int y) {
    return &image.rgba[(static_cast<std::size_t>(y) * image.size + x) * 4];
}

// The mean absolute difference of the colour bytes between two pixels, over every pixel pair that
// `pairAt(i)` gives along a column or row.
double MeanDifference(const SurfaceImage& image,
                      const std::function<std::array<glm::ivec2, 2>(int)>& pairAt) {
    double sum = 0.0;
    for (int i = 0; i < image.size; ++i) {
        const std::array<glm::ivec2, 2> pair = pairAt(i);
        const std::uint8_t* a = PixelAt(image, pair[0].x, pair[0].y);
        const std::uint8_t* b = PixelAt(image, pair[1].x, pair[1].y);
        for (int channel = 0; channel < 3; ++channel) sum += std::abs(a[channel] - b[channel]);
    }
    return sum / (3.0 * image.size);
}

double ColumnDifference(const SurfaceImage& image, int left, int right) {
    return MeanDifference(image, [&](int y) {
        return std::array{glm::ivec2(left, y), glm::ivec2(right, y)};
    });
}

double RowDifference(const SurfaceImage& image, int top, int bottom) {
    return MeanDifference(image, [&](int x) {
        return std::array{glm::ivec2(x, top), glm::ivec2(x, bottom)};
    });
}

// How much the wrap-around seam stands out: its difference over the largest between neighbouring inside
// lines, for columns and for rows (at most about 1 for a picture that tiles, even one whose pattern has
// an edge along the seam, far more where it jumps).
struct Seams {
    double columns, rows;
};

Seams SeamContrast(const SurfaceImage& image) {
    const int last = image.size - 1;
    double insideColumns = 0.0, insideRows = 0.0;
    for (int i = 0; i < last; ++i) {
        insideColumns = std::max(insideColumns, ColumnDifference(image, i, i + 1));
        insideRows = std::max(insideRows, RowDifference(image, i, i + 1));
    }
    // A little slack for pictures so smooth that neighbouring lines hardly differ.
    constexpr double kSlack = 0.5;
    return {(ColumnDifference(image, last, 0) + kSlack) / (insideColumns + kSlack),
            (RowDifference(image, last, 0) + kSlack) / (insideRows + kSlack)};
}

// The standard deviation of the pixels' brightness, in bytes.
double BrightnessSpread(const SurfaceImage& image) {
    double sum = 0.0, squares = 0.0;
    const int pixels = image.size * image.size;
    for (int i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &image.rgba[static_cast<std::size_t>(i) * 4];
        const double brightness = (p[0] + p[1] + p[2]) / 3.0;
        sum += brightness;
        squares += brightness * brightness;
    }
    const double mean = sum / pixels;
    return std::sqrt(std::max(0.0, squares / pixels - mean * mean));
}

bool EveryAlphaIsOpaque(const SurfaceImage& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        if (image.rgba[i] != 255) return false;
    }
    return true;
}

// The average linear colour of the part of `image` from `low` to `high` (fractions of its size).
Vec3 RegionAverage(const SurfaceImage& image, Vec2 low, Vec2 high) {
    SurfaceImage region;
    const glm::ivec2 first(low * static_cast<float>(image.size)), end(high * static_cast<float>(image.size));
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x) {
            const std::uint8_t* p = PixelAt(image, x, y);
            region.rgba.insert(region.rgba.end(), p, p + 4);
        }
    }
    return AverageColor(region);
}

}  // namespace surface_images

using namespace surface_images;

TEST(SurfaceTexturesTest, EverySurfaceIsOpaqueRepeatableTileableAndPatterned) {
    for (const SurfaceCase& surfaceCase : SurfaceCases()) {
        for (int size : {256, 64}) {
            SCOPED_TRACE(std::string(SurfaceName(surfaceCase.surface)) + " at " + std::to_string(size));
            const SurfaceImage image = MakeSurfaceImage(surfaceCase.surface, size);
            ASSERT_EQ(image.size, size);
            ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(size) * size * 4);
            EXPECT_TRUE(EveryAlphaIsOpaque(image));
            EXPECT_EQ(MakeSurfaceImage(surfaceCase.surface, size).rgba, image.rgba) << "not the same twice";

            const Seams seams = SeamContrast(image);
            EXPECT_LT(seams.columns, 1.2) << "the left edge does not continue the right one";
            EXPECT_LT(seams.rows, 1.2) << "the top edge does not continue the bottom one";

            const float luminance = Luminance(AverageColor(image));
            EXPECT_GE(luminance, surfaceCase.lowestLuminance);
            EXPECT_LE(luminance, surfaceCase.highestLuminance);
            EXPECT_GE(BrightnessSpread(image), surfaceCase.leastSpread) << "too flat to show a pattern";
        }
    }
}

TEST(SurfaceTexturesTest, AverageColourKeepsTheLookOfTheFullSizePicture) {
    for (const SurfaceCase& surfaceCase : SurfaceCases()) {
        SCOPED_TRACE(std::string(SurfaceName(surfaceCase.surface)));
        const Vec3 full = AverageColor(MakeSurfaceImage(surfaceCase.surface, 256));
        const Vec3 average = SurfaceAverageColor(surfaceCase.surface);
        EXPECT_LT(glm::length(average - full), 0.02f) << "drawn without its texture it would change colour";
    }
    EXPECT_EQ(SurfaceAverageColor(Surface::None), Vec3(1.0f));
}

TEST(SurfaceTexturesTest, AverageColourAveragesLinearLightNotBytes) {
    // Half black and half white is half the light, which sRGB encodes as 188, not 128.
    SurfaceImage halves{2, {0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}};
    const Vec3 average = AverageColor(halves);
    EXPECT_NEAR(average.r, 0.5f, 1e-4f);
    EXPECT_NEAR(average.g, 0.5f, 1e-4f);
    EXPECT_NEAR(average.b, 0.5f, 1e-4f);
}

TEST(SurfaceTexturesTest, EverySurfaceHasAPictureOfItsOwn) {
    const std::vector<SurfaceCase> cases = SurfaceCases();
    for (std::size_t a = 0; a < cases.size(); ++a) {
        for (std::size_t b = a + 1; b < cases.size(); ++b) {
            EXPECT_NE(MakeSurfaceImage(cases[a].surface, 16).rgba,
                      MakeSurfaceImage(cases[b].surface, 16).rgba)
                << SurfaceName(cases[a].surface) << " and " << SurfaceName(cases[b].surface);
        }
    }
}

// Meshes place the label's print and the box's tape by where they sit in the picture, top row first.
TEST(SurfaceTexturesTest, PrintedPartsSitWhereTheMeshesExpectThem) {
    struct Part {
        std::string name;
        Surface surface;
        Vec2 low, high;
        std::function<bool(Vec3)> looksRight;
    };
    const SurfaceImage boardBelow = MakeSurfaceImage(Surface::Cardboard, 128);
    const float board = Luminance(RegionAverage(boardBelow, {0.0f, 0.7f}, {1.0f, 0.9f}));
    const std::vector<Part> parts{
        {"the tape across the middle is lighter than the board",
         Surface::Cardboard,
         {0.0f, 0.45f},
         {1.0f, 0.55f},
         [&](Vec3 c) { return Luminance(c) > 1.4f * board; }},
        {"the shipping label in the top left corner is pale paper",
         Surface::Cardboard,
         {0.31f, 0.1f},
         {0.35f, 0.28f},
         [&](Vec3 c) { return Luminance(c) > 2.0f * board; }},
        {"the label's band along the top is red",
         Surface::Label,
         {0.1f, 0.1f},
         {0.9f, 0.25f},
         [](Vec3 c) { return c.r > 3.0f * c.g && c.r > 3.0f * c.b; }},
        {"the label is white paper under its band",
         Surface::Label,
         {0.1f, 0.35f},
         {0.9f, 0.5f},
         [](Vec3 c) { return Luminance(c) > 0.8f; }},
        {"the bar code in the lower half is half ink",
         Surface::Label,
         {0.2f, 0.6f},
         {0.8f, 0.85f},
         [](Vec3 c) { return Luminance(c) > 0.25f && Luminance(c) < 0.75f; }},
    };
    for (const Part& part : parts) {
        const Vec3 average = RegionAverage(MakeSurfaceImage(part.surface, 128), part.low, part.high);
        EXPECT_TRUE(part.looksRight(average))
            << part.name << ": " << average.r << ", " << average.g << ", " << average.b;
    }
}

}  // namespace
}  // namespace rt::testing
