#include "runtime/render/SurfaceTextures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rt {
namespace {
// Named, so that these helpers keep to themselves when sources are compiled together.
namespace surface_art {

using Rgb = Vec3;  // linear RGB, 0 to 1
using glm::ivec2;

// One pixel being drawn: its centre in image units (0 to 1 across, 0 at the top) and the width of a pixel.
struct Pixel {
    Vec2 uv;
    float texel;
    std::size_t index;  // in the image, row by row
};

// --- Noise -----------------------------------------------------------------------------------------------

std::uint32_t Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u +
                      static_cast<std::uint32_t>(y) * 0xd8163841u + seed * 0x9e3779b9u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// A value from 0 to 1 for the lattice point (x, y).
float Random(int x, int y, std::uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

// floor() as plain integer work: where the processor has no rounding instruction (baseline x86-64), the
// library's takes several times as long, and it runs a few times for every pixel.
int FloorToInt(float v) {
    const int truncated = static_cast<int>(v);
    return truncated - (static_cast<float>(truncated) > v ? 1 : 0);
}

float Fract(float v) {
    return v - static_cast<float>(FloorToInt(v));
}

// How much of a detail `cells` lattice cells across the image survives at this pixel size: all of it at
// three pixels a cell, none at one and a half, where it would only flicker.
float DetailWeight(int cells, int size) {
    const float pixelsPerCell = static_cast<float>(size) / static_cast<float>(cells);
    return std::clamp((pixelsPerCell - 1.5f) / 1.5f, 0.0f, 1.0f);
}

// Random values on a grid of `cells` (powers of two) that repeats, drawn once and then read smoothly in
// between: far cheaper per pixel than hashing the corners each time.
class Lattice {
public:
    Lattice(ivec2 cells, std::uint32_t seed)
        : cells_(cells), values_(static_cast<std::size_t>(cells.x) * cells.y) {
        for (int y = 0; y < cells.y; ++y) {
            for (int x = 0; x < cells.x; ++x) values_[Index(x, y)] = Random(x, y, seed) - 0.5f;
        }
    }

    // Smooth noise from -0.5 to 0.5 at `p`, in cells.
    float AtCell(Vec2 p) const {
        const ivec2 corner(FloorToInt(p.x), FloorToInt(p.y));
        const Vec2 f = p - Vec2(corner);
        const Vec2 s = f * f * (3.0f - 2.0f * f);
        const int x0 = corner.x & (cells_.x - 1), x1 = (x0 + 1) & (cells_.x - 1);
        const int y0 = corner.y & (cells_.y - 1), y1 = (y0 + 1) & (cells_.y - 1);
        const float top = glm::mix(values_[Index(x0, y0)], values_[Index(x1, y0)], s.x);
        const float bottom = glm::mix(values_[Index(x0, y1)], values_[Index(x1, y1)], s.x);
        return glm::mix(top, bottom, s.y);
    }

    // The value at a lattice point, from -0.5 to 0.5.
    float Value(int x, int y) const { return values_[Index(x, y)]; }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * cells_.x + x; }

    ivec2 cells_;
    std::vector<float> values_;
};

// Octaves of lattice noise over the image from `cells` across (powers of two), each twice as fine and half
// as strong, the ones too fine for the pixel size faded out; from -0.5 to 0.5. Worked out for every pixel
// at once: every lattice cell spans the same whole number of pixels, so the smooth steps across one are
// the same for them all.
class Noise {
public:
    Noise(ivec2 cells, int octaves, std::uint32_t seed, int size)
        : size_(size), field_(static_cast<std::size_t>(size) * size, 0.0f) {
        // The amplitudes 1, 1/2, 1/4, ... sum to this.
        const float total = 2.0f - std::ldexp(2.0f, -octaves);
        float amplitude = 1.0f;
        for (int octave = 0; octave < octaves; ++octave, amplitude *= 0.5f, cells *= 2) {
            const float weight = amplitude / total * DetailWeight(std::max(cells.x, cells.y), size);
            if (weight > 0.0f) Add(Lattice(cells, seed + static_cast<std::uint32_t>(octave)), cells, weight);
        }
    }

    float At(const Pixel& px) const { return field_[px.index]; }

private:
    // How far each pixel of a lattice cell `pixels` wide is from the cell's first line to its next, eased.
    static std::vector<float> Blends(int pixels) {
        std::vector<float> blends(static_cast<std::size_t>(pixels));
        for (int i = 0; i < pixels; ++i) {
            const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(pixels);
            blends[i] = f * f * (3.0f - 2.0f * f);
        }
        return blends;
    }

    void Add(const Lattice& lattice, ivec2 cells, float weight) {
        const ivec2 pixels = ivec2(size_) / cells;
        const std::vector<float> across = Blends(pixels.x), down = Blends(pixels.y);
        std::vector<float> row(static_cast<std::size_t>(cells.x) + 1);
        float* out = field_.data();
        for (int y = 0; y < size_; ++y) {
            const int line = y / pixels.y;
            const float blend = down[y % pixels.y];
            for (int x = 0; x <= cells.x; ++x) {
                const float top = lattice.Value(x % cells.x, line),
                            bottom = lattice.Value(x % cells.x, (line + 1) % cells.y);
                row[x] = weight * (top + blend * (bottom - top));
            }
            for (int cell = 0; cell < cells.x; ++cell) {
                const float left = row[cell], rise = row[cell + 1] - row[cell];
                for (const float step : across) *out++ += left + step * rise;
            }
        }
    }

    int size_;
    std::vector<float> field_;
};

// --- Shapes ----------------------------------------------------------------------------------------------

// How much of the pixel around `x` the span from `low` to `high` covers, 0 to 1 (a box filter, so edges
// come out smooth at any size).
float Coverage(float x, float low, float high, float texel) {
    const float overlap = std::min(high, x + texel * 0.5f) - std::max(low, x - texel * 0.5f);
    return std::clamp(overlap / texel, 0.0f, 1.0f);
}

// `below` with `above()` laid over it where `coverage` says; `above` is worked out only where it shows.
template <class Above>
Rgb Overlay(Rgb below, float coverage, const Above& above) {
    return coverage > 0.0f ? glm::mix(below, above(), coverage) : below;
}

float RectCoverage(const Pixel& px, Vec2 low, Vec2 high) {
    return Coverage(px.uv.x, low.x, high.x, px.texel) * Coverage(px.uv.y, low.y, high.y, px.texel);
}

// Coverage of a line `halfWidth` either side of the point at `distance`. A line thinner than a pixel is
// drawn a pixel wide and fainter, so that it still shows on small images without darkening them.
float LineCoverage(float distance, float halfWidth, float texel) {
    const float half = std::max(halfWidth, texel * 0.5f);
    return (halfWidth / half) * Coverage(std::abs(distance), -half, half, texel);
}

// Where a pixel falls in a grid of `count` cells (powers of two) over the image.
struct GridCell {
    ivec2 index;  // wrapped into the grid
    Vec2 local;   // 0 to 1 within the cell
    float edge;   // image units to the nearest edge of the cell
};

GridCell CellAt(Vec2 uv, ivec2 count) {
    const Vec2 p = uv * Vec2(count);
    const ivec2 corner(FloorToInt(p.x), FloorToInt(p.y));
    const Vec2 local = p - Vec2(corner);
    const Vec2 edges = glm::min(local, 1.0f - local) / Vec2(count);
    return {corner & (count - 1), local, std::min(edges.x, edges.y)};
}

// A small shape over a pixel: how much of the pixel it covers, and its own random value from 0 to 1.
struct Mark {
    float coverage;
    float value;
};

// Round dots scattered over the image, at most one in each cell of a `cells` grid, placed once.
class Speckles {
public:
    Speckles(int cells, float chance, float radius, std::uint32_t seed)
        : cells_(cells), places_(static_cast<std::size_t>(cells) * cells) {
        // Each dot stays inside its cell, so no pixel has to look at the neighbours.
        const float margin = std::min(radius * static_cast<float>(cells), 0.5f);
        for (int y = 0; y < cells; ++y) {
            for (int x = 0; x < cells; ++x) {
                const Vec2 spot(Random(x, y, seed + 1), Random(x, y, seed + 2));
                places_[static_cast<std::size_t>(y) * cells + x] = {
                    Random(x, y, seed) < chance, Vec2(margin) + (1.0f - 2.0f * margin) * spot,
                    radius * (0.6f + 0.8f * Random(x, y, seed + 3)), Random(x, y, seed + 4)};
            }
        }
    }

    Mark At(const Pixel& px) const {
        const GridCell cell = CellAt(px.uv, {cells_, cells_});
        const Place& place = places_[static_cast<std::size_t>(cell.index.y) * cells_ + cell.index.x];
        if (!place.present) return {0.0f, 0.0f};
        const float distance = glm::length(cell.local - place.centre) / static_cast<float>(cells_);
        // A dot smaller than a pixel is drawn a pixel wide and fainter, keeping its weight.
        const float drawn = std::max(place.radius, px.texel * 0.5f);
        const float strength = (place.radius / drawn) * (place.radius / drawn);
        return {strength * Coverage(distance, -drawn, drawn, px.texel), place.value};
    }

private:
    struct Place {
        bool present;
        Vec2 centre;  // within the cell, 0 to 1
        float radius;
        float value;
    };
    int cells_;
    std::vector<Place> places_;
};

// Tapered strokes, one growing up the image from a root in each cell of a grid of `cells`, leaning a
// little to either side. They are drawn once into a layer, each over the pixels around it only, and the
// layer is read per pixel.
class Blades {
public:
    Blades(ivec2 cells, float halfWidth, std::uint32_t seed, int size)
        : size_(size), marks_(static_cast<std::size_t>(size) * size, Mark{0.0f, 0.0f}) {
        const Vec2 cellSize = 1.0f / Vec2(cells);
        for (int y = 0; y < cells.y; ++y) {
            for (int x = 0; x < cells.x; ++x) {
                const Vec2 root = (Vec2(x, y) + Vec2(Random(x, y, seed), Random(x, y, seed + 1))) * cellSize;
                const Vec2 reach{(Random(x, y, seed + 2) - 0.5f) * cellSize.x * 1.6f,
                                 -(0.5f + 0.5f * Random(x, y, seed + 3)) * cellSize.y};
                Draw({root, reach, halfWidth, Random(x, y, seed + 4)});
            }
        }
    }

    // The stroke that covers most of the pixel.
    Mark At(const Pixel& px) const { return marks_[px.index]; }

private:
    struct Stroke {
        Vec2 root;   // image units
        Vec2 reach;  // from the root to the tip
        float halfWidth;
        float value;
    };

    void Draw(const Stroke& stroke) {
        const float texel = 1.0f / static_cast<float>(size_);
        const Vec2 margin(stroke.halfWidth + texel);
        const Vec2 low = glm::min(stroke.root, stroke.root + stroke.reach) - margin;
        const Vec2 high = glm::max(stroke.root, stroke.root + stroke.reach) + margin;
        const ivec2 first(FloorToInt(low.x * size_), FloorToInt(low.y * size_));
        const ivec2 last(FloorToInt(high.x * size_), FloorToInt(high.y * size_));
        for (int y = first.y; y <= last.y; ++y) {
            for (int x = first.x; x <= last.x; ++x) {
                const Vec2 centre = (Vec2(x, y) + 0.5f) * texel;
                const float coverage = Coverage(centre - stroke.root, stroke, texel);
                // The image repeats, so a stroke over an edge goes on at the opposite one.
                Mark& mark = marks_[static_cast<std::size_t>(Wrap(y, size_)) * size_ + Wrap(x, size_)];
                if (coverage > mark.coverage) mark = {coverage, stroke.value};
            }
        }
    }

    // Coverage of a stroke whose root is at `fromRoot` from the pixel; it narrows to a point at its tip.
    static float Coverage(Vec2 fromRoot, const Stroke& stroke, float texel) {
        const float t =
            std::clamp(glm::dot(fromRoot, stroke.reach) / glm::dot(stroke.reach, stroke.reach), 0.0f, 1.0f);
        const float half = stroke.halfWidth * (1.0f - t);
        return surface_art::Coverage(glm::length(fromRoot - t * stroke.reach), -half, half, texel);
    }

    static int Wrap(int i, int size) { return (i % size + size) % size; }

    int size_;
    std::vector<Mark> marks_;
};

// --- Slabs: tiles, bricks and paving ---------------------------------------------------------------------

struct SlabStyle {
    ivec2 count;
    // Every other row shifted by half a slab, as bricks are laid.
    bool runningBond;
    Rgb face;
    // Some slabs lean towards this colour instead, by a random amount.
    Rgb faceAlternate;
    // How much the slabs' brightness differs from one to the next.
    float toneSpread;
    // How strongly a slab's face is clouded, and how coarse the clouds are.
    float cloudStrength;
    ivec2 cloudCells;
    Rgb joint;
    float jointHalfWidth;
    // How far in from its edge a slab's face darkens towards the joint, and by how much.
    float bevelWidth;
    float bevelDepth;
    std::uint32_t seed;
};

class SlabArt {
public:
    SlabArt(const SlabStyle& style, int size)
        : style_(style), cloud_(style.cloudCells, 3, style.seed, size), faces_(MakeFaces(style)) {}

    Rgb At(const Pixel& px) const {
        const GridCell slab = SlabAt(px.uv);
        const Rgb face = faces_[static_cast<std::size_t>(slab.index.y) * style_.count.x + slab.index.x];
        const float cloud = 1.0f + style_.cloudStrength * cloud_.At(px);
        const float rim = 1.0f - glm::smoothstep(0.0f, style_.bevelWidth, slab.edge);
        const float joint = LineCoverage(slab.edge, style_.jointHalfWidth, px.texel);
        return glm::mix(face * cloud * (1.0f - style_.bevelDepth * rim), style_.joint, joint);
    }

private:
    GridCell SlabAt(Vec2 uv) const {
        if (!style_.runningBond) return CellAt(uv, style_.count);
        const int row = FloorToInt(uv.y * static_cast<float>(style_.count.y));
        const float shift = (row % 2 != 0) ? 0.5f / static_cast<float>(style_.count.x) : 0.0f;
        return CellAt({uv.x - shift, uv.y}, style_.count);
    }

    // Each slab's own colour and brightness, row by row.
    static std::vector<Rgb> MakeFaces(const SlabStyle& style) {
        std::vector<Rgb> faces;
        for (int y = 0; y < style.count.y; ++y) {
            for (int x = 0; x < style.count.x; ++x) {
                const float tone = 1.0f + style.toneSpread * (Random(x, y, style.seed) - 0.5f);
                faces.push_back(tone *
                                glm::mix(style.face, style.faceAlternate, Random(x, y, style.seed + 1)));
            }
        }
        return faces;
    }

    const SlabStyle& style_;
    Noise cloud_;
    std::vector<Rgb> faces_;
};

const SlabStyle kTileStyle{.count = {2, 2},
                           .runningBond = false,
                           .face = {0.93f, 0.90f, 0.85f},
                           .faceAlternate = {0.90f, 0.88f, 0.84f},
                           .toneSpread = 0.08f,
                           .cloudStrength = 0.06f,
                           .cloudCells = {4, 4},
                           .joint = {0.42f, 0.40f, 0.38f},
                           .jointHalfWidth = 0.006f,
                           .bevelWidth = 0.02f,
                           .bevelDepth = 0.08f,
                           .seed = 101};

const SlabStyle kBrickStyle{.count = {2, 4},
                            .runningBond = true,
                            .face = {0.79f, 0.74f, 0.70f},
                            .faceAlternate = {0.69f, 0.66f, 0.65f},
                            .toneSpread = 0.25f,
                            .cloudStrength = 0.18f,
                            .cloudCells = {8, 8},
                            .joint = {1.0f, 1.0f, 1.0f},
                            .jointHalfWidth = 0.012f,
                            .bevelWidth = 0.015f,
                            .bevelDepth = 0.15f,
                            .seed = 202};

const SlabStyle kPavementStyle{.count = {2, 2},
                               .runningBond = false,
                               .face = {0.86f, 0.85f, 0.83f},
                               .faceAlternate = {0.82f, 0.82f, 0.82f},
                               .toneSpread = 0.08f,
                               .cloudStrength = 0.15f,
                               .cloudCells = {8, 8},
                               .joint = {0.42f, 0.41f, 0.40f},
                               .jointHalfWidth = 0.009f,
                               .bevelWidth = 0.03f,
                               .bevelDepth = 0.12f,
                               .seed = 303};

struct TilesArt : SlabArt {
    explicit TilesArt(int size) : SlabArt(kTileStyle, size) {}
};

struct BrickArt : SlabArt {
    explicit BrickArt(int size) : SlabArt(kBrickStyle, size) {}
};

class PavementArt {
public:
    explicit PavementArt(int size) : slabs_(kPavementStyle, size), grit_(64, 0.3f, 0.003f, 311) {}

    Rgb At(const Pixel& px) const { return slabs_.At(px) * (1.0f - 0.15f * grit_.At(px).coverage); }

private:
    SlabArt slabs_;
    Speckles grit_;
};

// --- Plain surfaces --------------------------------------------------------------------------------------

class PlasterArt {
public:
    explicit PlasterArt(int size) : mottle_({4, 4}, 5, 401, size), grain_({128, 128}, 1, 409, size) {}

    Rgb At(const Pixel& px) const {
        return Rgb(0.93f, 0.92f, 0.90f) * (1.0f + 0.10f * mottle_.At(px) + 0.03f * grain_.At(px));
    }

private:
    Noise mottle_, grain_;
};

class AsphaltArt {
public:
    explicit AsphaltArt(int size)
        : patches_({4, 4}, 3, 501, size), grit_({64, 64}, 2, 505, size), stones_(32, 0.35f, 0.004f, 507) {}

    Rgb At(const Pixel& px) const {
        const Rgb base = Rgb(0.105f, 0.105f, 0.11f) * (1.0f + 0.25f * patches_.At(px) + 0.5f * grit_.At(px));
        const Mark stone = stones_.At(px);
        return glm::mix(base, Rgb(0.05f + 0.16f * stone.value), stone.coverage);
    }

private:
    Noise patches_, grit_;
    Speckles stones_;
};

class ConcreteArt {
public:
    explicit ConcreteArt(int size)
        : mottle_({8, 8}, 3, 901, size), grain_({128, 128}, 1, 905, size), pores_(16, 0.35f, 0.004f, 907) {}

    Rgb At(const Pixel& px) const {
        const Rgb face = Rgb(0.82f, 0.81f, 0.79f) * (1.0f + 0.10f * mottle_.At(px) + 0.04f * grain_.At(px));
        return face * (1.0f - 0.45f * pores_.At(px).coverage);
    }

private:
    Noise mottle_, grain_;
    Speckles pores_;
};

class GrassArt {
public:
    explicit GrassArt(int size)
        : patches_({4, 4}, 3, 1001, size),
          undergrowth_({32, 32}, 2, 1003, size),
          blades_({64, 16}, 0.005f, 1005, size),
          bladeWeight_(DetailWeight(64, size)) {}

    Rgb At(const Pixel& px) const {
        const Rgb lush{0.70f, 0.88f, 0.60f};
        const Rgb dry{0.88f, 0.92f, 0.64f};
        const Rgb field = glm::mix(lush, dry, std::clamp(0.5f + 1.6f * patches_.At(px), 0.0f, 1.0f));
        const Rgb ground = field * (0.86f + 0.2f * undergrowth_.At(px));
        const Mark blade = blades_.At(px);
        // Blades as light as the ground on average, so that the small pictures, where they fade out, keep
        // its colour.
        const Rgb bladeColor = field * (0.86f + 0.3f * (blade.value - 0.5f));
        return glm::mix(ground, bladeColor, bladeWeight_ * blade.coverage);
    }

private:
    Noise patches_, undergrowth_;
    Blades blades_;
    float bladeWeight_;
};

// --- Wood ------------------------------------------------------------------------------------------------

constexpr int kWoodPlanks = 4;

// A smooth bump 1 wide at every whole `phase`, 0 from `halfWidth` away; a cheap stand-in for a high power
// of a cosine.
float PeriodicBump(float phase, float halfWidth) {
    const float t = std::max(0.0f, 1.0f - std::abs(Fract(phase + 0.5f) - 0.5f) / halfWidth);
    return t * t * (3.0f - 2.0f * t);
}

class WoodArt {
public:
    explicit WoodArt(int size)
        : bend_({4, 32}, 602),
          fibre_({8, 256}, 603),
          fibreWeight_(DetailWeight(60 * kWoodPlanks, size)),
          planks_(MakePlanks()) {}

    Rgb At(const Pixel& px) const {
        const Board board = BoardAt(px.uv);
        const float rim =
            1.0f - glm::smoothstep(0.0f, 0.012f, std::min(board.sideDistance, board.endDistance));
        const float tone = planks_[board.plank].tone;
        const Rgb face = Rgb(0.88f, 0.85f, 0.80f) * (tone * (1.0f - 0.1f * rim) * Grain(board));
        const float seam = std::max(LineCoverage(board.sideDistance, 0.003f, px.texel),
                                    LineCoverage(board.endDistance, 0.003f, px.texel));
        return glm::mix(face, Rgb(0.36f, 0.33f, 0.30f), seam);
    }

private:
    struct Plank {
        float joint;  // where its board ends, across the image
        float tone;
        float grainLines;  // across the plank
        float grainPhase;
    };

    static std::array<Plank, kWoodPlanks> MakePlanks() {
        std::array<Plank, kWoodPlanks> planks{};
        for (int i = 0; i < kWoodPlanks; ++i) {
            // Each board's end joint is staggered from the neighbours'.
            planks[i] = {0.1f + 0.375f * static_cast<float>(i) + 0.08f * Random(i, 0, 601),
                         1.0f + 0.2f * (Random(i, 1, 601) - 0.5f), 2.5f + 2.5f * Random(i, 2, 601),
                         Random(i, 3, 601)};
        }
        return planks;
    }

    // Where a pixel falls on its plank's board.
    struct Board {
        int plank;
        float across;        // 0 to 1 over the plank's width
        float along;         // 0 to 1 from the board's end joint
        float sideDistance;  // image units to the nearest plank seam
        float endDistance;   // image units to the end joint
    };

    Board BoardAt(Vec2 uv) const {
        const float rows = uv.y * kWoodPlanks;
        const int plank = std::min(static_cast<int>(rows), kWoodPlanks - 1);
        const float across = rows - static_cast<float>(plank);
        const float along = Fract(uv.x - planks_[plank].joint);
        return {plank, across, along, std::min(across, 1.0f - across) / kWoodPlanks,
                std::min(along, 1.0f - along)};
    }

    // Thin dark grain lines that wander along the board, over fine fibres. Read from the board's end on,
    // so the grain breaks at the joint as one board meets the next.
    float Grain(const Board& board) const {
        const Plank& plank = planks_[board.plank];
        const float row = static_cast<float>(board.plank);
        const float bend = bend_.AtCell({board.along * 3.0f, row * 5.0f + board.across * 1.5f});
        const float line =
            PeriodicBump(board.across * plank.grainLines + 1.2f * bend + plank.grainPhase, 0.12f);
        const float fibre = fibreWeight_ * fibre_.AtCell({board.along * 6.0f, (row + board.across) * 60.0f});
        return 1.0f - 0.18f * line + 0.08f * fibre;
    }

    Lattice bend_, fibre_;
    float fibreWeight_;
    std::array<Plank, kWoodPlanks> planks_;
};

// --- Fabric ----------------------------------------------------------------------------------------------

constexpr int kFabricThreads = 16;

// Brightness of a thread seen from above at `across` (0 to 1 over its width): round, dark at the sides.
float ThreadProfile(float across) {
    const float centred = 2.0f * across - 1.0f;
    return std::sqrt(std::max(0.0f, 1.0f - centred * centred));
}

class FabricArt {
public:
    explicit FabricArt(int size) : fuzz_({128, 128}, 1, 1103, size) {}

    Rgb At(const Pixel& px) const {
        const GridCell cell = CellAt(px.uv, {kFabricThreads, kFabricThreads});
        // Plain weave: the thread running down the image lies on top in every other cell.
        const bool downOnTop = (cell.index.x + cell.index.y) % 2 == 0;
        const float across = downOnTop ? cell.local.x : cell.local.y;
        const float along = downOnTop ? cell.local.y : cell.local.x;
        const int thread = downOnTop ? cell.index.x : cell.index.y + kFabricThreads;
        // Highest in the middle of the cell, dipping where the thread goes under its neighbours.
        const float arch = 4.0f * along * (1.0f - along);
        const float shade = ThreadProfile(across) * (0.8f + 0.2f * arch);
        const float tone = 1.0f + 0.08f * (Random(thread, 0, 1101) - 0.5f);
        return Rgb(0.92f, 0.91f, 0.89f) * tone * (0.68f + 0.32f * shade + 0.05f * fuzz_.At(px));
    }

private:
    Noise fuzz_;
};

// --- Cardboard -------------------------------------------------------------------------------------------

// The printed block in the top left corner: a bold heading and three lines of small print.
float ShippingLabelInk(Vec2 local, float texel) {
    struct Line {
        float top, bottom, length;
    };
    constexpr std::array<Line, 4> kLines{
        {{0.14f, 0.30f, 0.70f}, {0.42f, 0.50f, 0.85f}, {0.60f, 0.68f, 0.60f}, {0.78f, 0.86f, 0.75f}}};
    float ink = 0.0f;
    for (const Line& line : kLines) {
        ink = std::max(ink, Coverage(local.x, 0.1f, 0.1f + 0.8f * line.length, texel) *
                                Coverage(local.y, line.top, line.bottom, texel));
    }
    return ink;
}

class CardboardArt {
public:
    explicit CardboardArt(int size)
        : fibre_({16, 16}, 3, 701, size),
          blotch_({4, 4}, 2, 703, size),
          tapeStreaks_({2, 64}, 1, 705, size),
          fluteWeight_(DetailWeight(24, size)) {}

    Rgb At(const Pixel& px) const {
        const Rgb taped =
            Overlay(Board(px), Coverage(px.uv.y, kTapeTop, kTapeBottom, px.texel), [&] { return Tape(px); });
        return Overlay(taped, RectCoverage(px, kLabelLow, kLabelHigh), [&] { return ShippingLabel(px); });
    }

private:
    static constexpr float kTapeTop = 0.41f, kTapeBottom = 0.59f;
    static constexpr Vec2 kLabelLow{0.07f, 0.07f}, kLabelHigh{0.37f, 0.31f};

    Rgb Board(const Pixel& px) const {
        // The flutes under the liner show as soft ridges.
        const float ridge = 2.0f * Fract(px.uv.x * 24.0f) - 1.0f;
        const float flutes = ridge * ridge;
        return Rgb(0.52f, 0.31f, 0.13f) * (1.0f + 0.04f * fluteWeight_ * (flutes - 0.5f) +
                                           0.10f * fibre_.At(px) + 0.08f * blotch_.At(px));
    }

    Rgb Tape(const Pixel& px) const {
        const float edge = std::max(LineCoverage(px.uv.y - kTapeTop, 0.002f, px.texel),
                                    LineCoverage(px.uv.y - kTapeBottom, 0.002f, px.texel));
        return Rgb(0.74f, 0.58f, 0.33f) * (1.0f + 0.10f * tapeStreaks_.At(px)) * (1.0f - 0.2f * edge);
    }

    static Rgb ShippingLabel(const Pixel& px) {
        const Vec2 local = (px.uv - kLabelLow) / (kLabelHigh - kLabelLow);
        const float ink = ShippingLabelInk(local, px.texel / (kLabelHigh.x - kLabelLow.x));
        return glm::mix(Rgb(0.86f, 0.85f, 0.82f), Rgb(0.06f, 0.06f, 0.07f), ink);
    }

    Noise fibre_, blotch_, tapeStreaks_;
    float fluteWeight_;
};

// --- Price label -----------------------------------------------------------------------------------------

constexpr int kBarcodeModules = 72;
using BarcodeModules = std::array<bool, kBarcodeModules>;

// Which modules of the bar code are printed: guard bars at both ends and in the middle, and bars and
// gaps of one to three modules between them.
BarcodeModules MakeBarcode() {
    BarcodeModules modules{};
    bool dark = false;
    for (int run = 0, next = 3; next < kBarcodeModules - 3; ++run, dark = !dark) {
        const int width = 1 + static_cast<int>(Random(run, 0, 1201) * 3.0f);
        for (int m = next; m < std::min(next + width, kBarcodeModules - 3); ++m) modules[m] = dark;
        next += width;
    }
    constexpr int kMiddle = kBarcodeModules / 2;
    for (int guard : {0, 2, kMiddle - 1, kMiddle + 1, kBarcodeModules - 3, kBarcodeModules - 1}) {
        modules[guard] = true;
    }
    for (int gap : {1, kMiddle, kBarcodeModules - 2}) modules[gap] = false;
    return modules;
}

class LabelArt {
public:
    explicit LabelArt(int) : barcode_(MakeBarcode()) {}

    Rgb At(const Pixel& px) const {
        const Rgb paper{0.93f, 0.93f, 0.91f};
        const Rgb band{0.80f, 0.14f, 0.07f};
        const Rgb print{0.03f, 0.03f, 0.035f};
        const Rgb banded = glm::mix(paper, band, RectCoverage(px, {0.05f, 0.05f}, {0.95f, 0.30f}));
        const float codeWidth = kCodeHigh.x - kCodeLow.x;
        const float inCode = RectCoverage(px, kCodeLow, kCodeHigh);
        return Overlay(banded, inCode, [&] {
            const float ink = BarcodeInk((px.uv.x - kCodeLow.x) / codeWidth, px.texel / codeWidth);
            return glm::mix(banded, print, ink);
        });
    }

private:
    static constexpr Vec2 kCodeLow{0.14f, 0.56f}, kCodeHigh{0.86f, 0.88f};

    // How much of the pixel at `x` (0 to 1 across the bar code) is printed.
    float BarcodeInk(float x, float texel) const {
        const float module = 1.0f / kBarcodeModules;
        const int first = std::max(0, FloorToInt((x - texel * 0.5f) / module));
        const int last = std::min(kBarcodeModules - 1, FloorToInt((x + texel * 0.5f) / module));
        float ink = 0.0f;
        for (int m = first; m <= last; ++m) {
            if (barcode_[m]) ink += Coverage(x, m * module, (m + 1) * module, texel);
        }
        return std::min(ink, 1.0f);
    }

    BarcodeModules barcode_;
};

// --- Drawing the image -----------------------------------------------------------------------------------

struct BlankArt {
    explicit BlankArt(int) {}
    Rgb At(const Pixel&) const { return Rgb(1.0f); }
};

constexpr int kEncodeSteps = 4096;
using EncodeTable = std::array<std::uint8_t, kEncodeSteps>;

// Linear to sRGB bytes, looked up: a power per channel would cost more than the picture.
EncodeTable MakeEncodeTable() {
    EncodeTable bytes{};
    for (int i = 0; i < kEncodeSteps; ++i) {
        const float linear = static_cast<float>(i) / (kEncodeSteps - 1);
        const float encoded =
            linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
        bytes[i] = static_cast<std::uint8_t>(std::lround(encoded * 255.0f));
    }
    return bytes;
}

const EncodeTable& Encoding() {
    static const EncodeTable table = MakeEncodeTable();
    return table;
}

std::uint8_t Encode(const EncodeTable& table, float linear) {
    return table[static_cast<std::size_t>(std::clamp(linear, 0.0f, 1.0f) * (kEncodeSteps - 1) + 0.5f)];
}

float Decode(std::uint8_t byte) {
    const float encoded = byte / 255.0f;
    return encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
}

template <class Art>
SurfaceImage Paint(int size) {
    const EncodeTable& encode = Encoding();
    const float texel = 1.0f / static_cast<float>(size);
    const Art art(size);
    SurfaceImage image{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    std::uint8_t* out = image.rgba.data();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::size_t index = static_cast<std::size_t>(y) * size + x;
            const Rgb color = art.At({{(x + 0.5f) * texel, (y + 0.5f) * texel}, texel, index});
            *out++ = Encode(encode, color.r);
            *out++ = Encode(encode, color.g);
            *out++ = Encode(encode, color.b);
            *out++ = 255;
        }
    }
    return image;
}

constexpr std::array<SurfaceImage (*)(int), kSurfaceCount> kPainters{
    Paint<BlankArt>,   Paint<TilesArt>,    Paint<BrickArt>,    Paint<PlasterArt>,
    Paint<AsphaltArt>, Paint<PavementArt>, Paint<WoodArt>,     Paint<CardboardArt>,
    Paint<LabelArt>,   Paint<GrassArt>,    Paint<ConcreteArt>, Paint<FabricArt>};

}  // namespace surface_art
}  // namespace

SurfaceImage MakeSurfaceImage(Surface surface, int size) {
    return surface_art::kPainters[static_cast<std::size_t>(surface)](size);
}

Vec3 AverageColor(const SurfaceImage& image) {
    std::array<float, 256> linear{};
    for (int i = 0; i < 256; ++i) linear[i] = surface_art::Decode(static_cast<std::uint8_t>(i));
    glm::dvec3 sum(0.0);
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        sum += glm::dvec3(linear[image.rgba[i]], linear[image.rgba[i + 1]], linear[image.rgba[i + 2]]);
    }
    const std::size_t pixels = image.rgba.size() / 4;
    return pixels > 0 ? Vec3(sum / static_cast<double>(pixels)) : Vec3(0.0f);
}

Vec3 SurfaceAverageColor(Surface surface) {
    // Small enough to cost nothing, large enough that every part of the design shows.
    constexpr int kAverageSize = 64;
    return AverageColor(MakeSurfaceImage(surface, kAverageSize));
}

}  // namespace rt
