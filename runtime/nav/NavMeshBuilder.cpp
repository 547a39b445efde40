/*
 * Turns the triangles of floors and obstacles into a Detour navigation mesh. The Add methods pool
 * triangles in two meshes; Build samples both into one height grid, removes the ground an agent
 * cannot use, and reduces the rest to regions, contours, polygons and detail heights. The stages
 * build on one another's results, so their order matters, and a stage that fails ends the build
 * with its name in the error. One rcConfig, derived from the settings, keeps the stages on the
 * same cell sizes.
 */
#include "runtime/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/core/Log.h"

namespace rt {
namespace {

// Polygon flag of walkable ground; the default query filter includes it.
constexpr unsigned short kWalkFlag = 1;

// Recast tops a surface's span one cell above the cell the surface lies in, and lifts the detail heights one
// cell more. The grid starts half a cell below a whole cell, so that span tops round surfaces to the nearest
// cell; the Detour mesh is then lowered by the cells Recast added (kPolygonDrop, kDetailDrop).
constexpr float kGridDrop = 0.5f;
// With 0.1 m cells, a floor at y = 0 puts the grid bottom at -0.05 and the span top at 0.05; half
// a cell down brings the polygons back to 0.
constexpr float kPolygonDrop = 1.0f - kGridDrop;
// The detail heights of that same floor come out at 0.15, which is the one and a half cells taken
// off here.
constexpr float kDetailDrop = 2.0f - kGridDrop;

// Recast's error lines go to the game log.
class BuildContext : public rcContext {
protected:
    // Warnings and progress messages are dropped.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) Log::Error("navigation build: " + std::string(message, length));
    }
};

// Makes a Recast free function part of the pointer type, so every early return in Build releases
// what was allocated up to then.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* pointer) const { Free(pointer); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freer<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freer<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freer<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freer<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freer<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

Result<std::unique_ptr<NavMesh>> Failure(const char* step) {
    return Result<std::unique_ptr<NavMesh>>::Failure(std::string("navigation build failed: ") + step);
}

// Indices of `from` count from its own first vertex, so they move up by the vertices already in
// `to`: with 4 there, index 2 becomes 6. The base must be read before the insert.
void Append(MeshData& to, const MeshData& from) {
    const auto base = static_cast<std::uint32_t>(to.positions.size());
    to.positions.insert(to.positions.end(), from.positions.begin(), from.positions.end());
    for (const std::uint32_t index : from.indices) to.indices.push_back(base + index);
}

// Views the positions as the flat x, y, z array Recast reads. Needs at least one position and a
// Vec3 of three packed floats.
const float* Floats(const MeshData& mesh) {
    return &mesh.positions[0].x;
}
int VertexCount(const MeshData& mesh) {
    return static_cast<int>(mesh.positions.size());
}
int TriangleCount(const MeshData& mesh) {
    return static_cast<int>(mesh.indices.size() / 3);
}
// Recast takes signed indices, so they are copied into ints.
std::vector<int> Triangles(const MeshData& mesh) {
    return {mesh.indices.begin(), mesh.indices.end()};
}

// The grid spans the walkable surfaces across and everything up and down.
rcConfig MakeConfig(const NavMeshSettings& settings, const MeshData& walkable, const MeshData& obstacles) {
    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.maxSlope;
    // Height and radius round up and the climb rounds down, so rounding errs toward more clearance
    // and lower steps. With the defaults, 0.3 / 0.2 = 1.5 becomes 2 cells, which keeps agents 0.4
    // m off the edges.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Both areas are in cells. At 0.2 m a cell covers 0.04 square metres, so isolated patches
    // under 2.56 square metres are dropped and regions under 16 are merged into neighbours where
    // possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(Floats(walkable), VertexCount(walkable), config.bmin, config.bmax);
    // Rasterising discards what lies outside the bounds. Without this a ceiling above the highest
    // floor would be lost, and the ground under it would seem to have free height.
    for (const Vec3& p : obstacles.positions) {
        config.bmin[1] = std::min(config.bmin[1], p.y);
        config.bmax[1] = std::max(config.bmax[1], p.y);
    }
    // Heights whole cells above this level come out exact (see kGridDrop).
    config.bmin[1] = (std::floor(config.bmin[1] / config.ch) - kGridDrop) * config.ch;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    return config;
}

bool RasterizeWalkable(rcContext& context, const rcConfig& config, const MeshData& walkable,
                       rcHeightfield& field) {
    const std::vector<int> triangles = Triangles(walkable);
    // Triangles start out unwalkable, and only those facing up within the slope limit get marked.
    // Steep or downward ones are still rasterised as solid, so the winding of floor triangles
    // matters.
    std::vector<unsigned char> areas(triangles.size() / 3, RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, Floats(walkable), VertexCount(walkable),
                            triangles.data(), TriangleCount(walkable), areas.data());
    return rcRasterizeTriangles(&context, Floats(walkable), VertexCount(walkable), triangles.data(),
                                areas.data(), TriangleCount(walkable), field, config.walkableClimb);
}

bool RasterizeObstacles(rcContext& context, const rcConfig& config, const MeshData& obstacles,
                        rcHeightfield& field) {
    // Floats must not be called on an empty mesh, and having no obstacles is not a failure.
    if (obstacles.indices.empty()) return true;
    const std::vector<int> triangles = Triangles(obstacles);
    const std::vector<unsigned char> areas(triangles.size() / 3, RC_NULL_AREA);
    // The climb makes spans with nearly equal tops merge and keep the walkable area;
    // ClearObstacleFootprints removes what that leaves on obstacles.
    return rcRasterizeTriangles(&context, Floats(obstacles), VertexCount(obstacles), triangles.data(),
                                areas.data(), TriangleCount(obstacles), field, config.walkableClimb);
}

// Rasterising leaves an obstacle walkable where it stands out by no more than the climb (its top reads as a
// step); clearing the footprint of every triangle cuts low obstacles out too.
void ClearObstacleFootprints(rcContext& context, const rcConfig& config, const MeshData& obstacles,
                             rcCompactHeightfield& field) {
    const float climb = static_cast<float>(config.walkableClimb) * config.ch;
    for (std::size_t i = 0; i + 2 < obstacles.indices.size(); i += 3) {
        const Vec3 corners[3] = {obstacles.positions[obstacles.indices[i]],
                                 obstacles.positions[obstacles.indices[i + 1]],
                                 obstacles.positions[obstacles.indices[i + 2]]};
        const float low = std::min({corners[0].y, corners[1].y, corners[2].y});
        const float high = std::max({corners[0].y, corners[1].y, corners[2].y});
        // The range reaches a climb below the triangle and a cell above it. With a climb of 0.4
        // and 0.1 m cells, a top face at 0.3 clears from -0.1 to 0.4: the top itself and the floor
        // at 0 under it.
        rcMarkConvexPolyArea(&context, &corners[0].x, 3, low - climb, high + config.ch, RC_NULL_AREA, field);
    }
}

Result<std::unique_ptr<NavMesh>> MakeDetourMesh(const rcConfig& config, rcPolyMesh& polygons,
                                                const rcPolyMeshDetail& detail) {
    // Recast leaves the flags at zero, and a Detour filter passes only polygons that share a flag
    // with it, so unflagged ground could not be found by queries.
    for (int i = 0; i < polygons.npolys; ++i) {
        polygons.flags[i] = polygons.areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = polygons.verts;
    params.vertCount = polygons.nverts;
    params.polys = polygons.polys;
    params.polyAreas = polygons.areas;
    params.polyFlags = polygons.flags;
    params.polyCount = polygons.npolys;
    params.nvp = polygons.nvp;
    // Detail heights are world coordinates, so each one is lowered, in a copy because `detail` is
    // const.
    std::vector<float> detailVertices(detail.verts, detail.verts + detail.nverts * 3);
    for (int i = 0; i < detail.nverts; ++i) detailVertices[i * 3 + 1] -= kDetailDrop * config.ch;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detailVertices.data();
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.walkableHeight = static_cast<float>(config.walkableHeight) * config.ch;
    params.walkableRadius = static_cast<float>(config.walkableRadius) * config.cs;
    params.walkableClimb = static_cast<float>(config.walkableClimb) * config.ch;
    rcVcopy(params.bmin, polygons.bmin);
    rcVcopy(params.bmax, polygons.bmax);
    // Polygon vertices are stored in cells counted from bmin, so lowering the origin lowers them
    // all.
    params.bmin[1] -= kPolygonDrop * config.ch;
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    // Detour copies the arrays into one block of its own, so the Recast meshes and detailVertices
    // may go afterwards. Vertex indices have 16 bits, which limits the vertex count.
    if (!dtCreateNavMeshData(&params, &data, &size)) return Failure("mesh data (too many vertices?)");
    dtNavMesh* mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns `data` once init succeeds. A failed init has not taken
    // it over, so it is freed separately.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFreeNavMesh(mesh);
        dtFree(data);
        return Failure("mesh init");
    }
    return std::make_unique<NavMesh>(mesh);
}

}  // namespace

NavMeshBuilder::NavMeshBuilder(const NavMeshSettings& settings) : settings_(settings) {}

void NavMeshBuilder::AddWalkable(const MeshData& mesh) {
    Append(walkable_, mesh);
}
void NavMeshBuilder::AddObstacle(const MeshData& mesh) {
    Append(obstacles_, mesh);
}

Result<std::unique_ptr<NavMesh>> NavMeshBuilder::Build() const {
    // Also keeps Floats from reading the first position of an empty mesh.
    if (!HasWalkable()) return Failure("nothing walkable");
    BuildContext context;
    const rcConfig config = MakeConfig(settings_, walkable_, obstacles_);

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        return Failure("heightfield");
    }
    if (!RasterizeWalkable(context, config, walkable_, *solid)) return Failure("walkable surfaces");
    if (!RasterizeObstacles(context, config, obstacles_, *solid)) return Failure("obstacles");
    // The first filter only adds walkable spans, namely low steps above walkable ground. The next
    // two only remove them, at drops higher than the climb and where headroom is too low, so they
    // must see its additions.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactHeightfield open(rcAllocCompactHeightfield());
    if (!open ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *open)) {
        return Failure("compact heightfield");
    }
    solid.reset();
    // Footprints are cut before the erosion, so that the agent radius is also taken off around the
    // holes.
    ClearObstacleFootprints(context, config, obstacles_, *open);
    if (config.walkableRadius > 0 && !rcErodeWalkableArea(&context, config.walkableRadius, *open)) {
        return Failure("agent radius");
    }
    // Regions grow from the distance field, so it has to be computed first.
    if (!rcBuildDistanceField(&context, *open) ||
        !rcBuildRegions(&context, *open, 0, config.minRegionArea, config.mergeRegionArea)) {
        return Failure("regions");
    }

    ContourSet contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, *open, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
        return Failure("contours");
    }
    PolyMesh polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) {
        return Failure("polygons");
    }
    // Filters, footprints and erosion can use up the whole floor. Detour would reject an empty
    // mesh too, but with the misleading message about vertices.
    if (polygons->npolys == 0) return Failure("no walkable area left");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    // Samples heights from `open` again, which is why that field is kept this long while `solid`
    // could go early.
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *open, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        return Failure("detail heights");
    }
    return MakeDetourMesh(config, *polygons, *detail);
}

}  // namespace rt
