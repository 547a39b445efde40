/*
 * Owns a Detour navigation mesh with its query object and answers nearest-point and path questions
 * on it. Each lookup first snaps its points to polygons within the given half extents, and
 * FindPath() then goes from a polygon route to the corners of a straightened path. The crowd
 * borrows the same mesh and query through the accessors at the end, so those references last only
 * as long as the NavMesh.
 */
#include "runtime/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <string>

namespace rt {
namespace {

// Nodes a search may use; one that runs out yields a route toward the goal that stops short of it.
constexpr int kQueryNodes = 2048;
constexpr int kMaxPathPolygons = 512;
constexpr int kMaxPathCorners = 256;
// Detour reads and writes points as packed float triples.
static_assert(sizeof(Vec3) == 3 * sizeof(float));

}  // namespace

struct NavMesh::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtQueryFilter filter;

    // The query points into the mesh, so it is freed first.
    ~Detour() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    Result<dtPolyRef> NearestPolygon(const Vec3& point, const Vec3& halfExtents, Vec3& nearest) const {
        dtPolyRef ref = 0;
        const dtStatus status = query->findNearestPoly(&point.x, &halfExtents.x, &filter, &ref, &nearest.x);
        // A search that finds nothing in the box still succeeds and leaves ref at 0, so both are
        // tested.
        if (dtStatusFailed(status) || ref == 0)
            return Result<dtPolyRef>::Failure("no navigation mesh near the point");
        return ref;
    }
};

float NavPath::Length() const {
    float length = 0.0f;
    // Starts at the second corner, so a path with no corners or a single one has length 0.
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

// Takes ownership of `mesh`; the caller must not free it.
NavMesh::NavMesh(dtNavMesh* mesh) : detour_(std::make_unique<Detour>()) {
    detour_->mesh = mesh;
    detour_->query->init(mesh, kQueryNodes);
}

NavMesh::~NavMesh() = default;

int NavMesh::polygonCount() const {
    int count = 0;
    const dtNavMesh& mesh = *detour_->mesh;
    // Runs over tile slots, not loaded tiles; an empty slot has no header.
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

Result<Vec3> NavMesh::NearestPoint(const Vec3& point, const Vec3& halfExtents) const {
    Vec3 nearest = point;
    const auto ref = detour_->NearestPolygon(point, halfExtents, nearest);
    if (!ref) return Result<Vec3>::Failure(ref.error());
    return nearest;
}

Result<NavPath> NavMesh::FindPath(const Vec3& from, const Vec3& to, const Vec3& halfExtents) const {
    Vec3 start = from;
    Vec3 goal = to;
    const auto startRef = detour_->NearestPolygon(from, halfExtents, start);
    if (!startRef) return Result<NavPath>::Failure("start: " + startRef.error());
    const auto goalRef = detour_->NearestPolygon(to, halfExtents, goal);
    if (!goalRef) return Result<NavPath>::Failure("goal: " + goalRef.error());

    dtPolyRef polygons[kMaxPathPolygons];
    int polygonCount = 0;
    detour_->query->findPath(startRef.value(), goalRef.value(), &start.x, &goal.x, &detour_->filter, polygons,
                             &polygonCount, kMaxPathPolygons);
    if (polygonCount == 0) return Result<NavPath>::Failure("no path");

    NavPath path;
    // A route cut off by the polygon limit or blocked on the way ends in another polygon than the
    // goal's and counts as partial. Start and goal in the same polygon give a route of one, which
    // is complete.
    path.complete = polygons[polygonCount - 1] == goalRef.value();
    // A partial path ends at the point of its last polygon nearest the goal.
    if (!path.complete)
        detour_->query->closestPointOnPoly(polygons[polygonCount - 1], &to.x, &goal.x, nullptr);
    Vec3 corners[kMaxPathCorners];
    int cornerCount = 0;
    // Straightens the route between the snapped ends; corners beyond kMaxPathCorners are dropped,
    // and `complete` does not reflect that.
    detour_->query->findStraightPath(&start.x, &goal.x, polygons, polygonCount, &corners[0].x, nullptr,
                                     nullptr, &cornerCount, kMaxPathCorners);
    path.corners.assign(corners, corners + cornerCount);
    return path;
}

dtNavMesh& NavMesh::detourMesh() const {
    return *detour_->mesh;
}
dtNavMeshQuery& NavMesh::query() const {
    return *detour_->query;
}
const dtQueryFilter& NavMesh::filter() const {
    return detour_->filter;
}

}  // namespace rt
