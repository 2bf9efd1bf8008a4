/*
 * Turns triangles into a navigation mesh with Recast, keeps it as a single Detour tile and answers
 * path, ray, nearest-point and surface-movement queries on it. Build runs the Recast stages and
 * hands the tile bytes to FromTile, which sets up the mesh and its query object. LoadOrBake first
 * tries a file whose key matches the geometry and settings, and builds and writes one otherwise.
 * Queries share a cached area filter and a table of level polygon heights, which saves Detour's
 * slower height lookup on flat ground.
 */
#include "engine/nav/nav_mesh_data.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "engine/core/debug.h"
#include "engine/core/exceptions.h"
#include "engine/core/fnv1a.h"
#include "engine/io/files.h"

namespace Engine
{
namespace
{

// A longer polygon corridor is cut to this length; its last polygon is then not the target's, so
// CalculatePath reports a partial path.
constexpr int MaxPathPolygons = 2048;
constexpr int MaxCorners = 512;
// The node pool of a path search. When it runs out, Detour returns the best partial route it has
// found.
constexpr int MaxSearchNodes = 8192;
constexpr int MaxVisited = 64;

// Recast and Detour objects must go back through their own free functions; the overloads let one
// deleter type serve them all.
struct NavMeshDeleter
{
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
    void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
    void operator()(rcCompactHeightfield* h) const { rcFreeCompactHeightfield(h); }
    void operator()(rcContourSet* c) const { rcFreeContourSet(c); }
    void operator()(rcPolyMesh* m) const { rcFreePolyMesh(m); }
    void operator()(rcPolyMeshDetail* m) const { rcFreePolyMeshDetail(m); }
};
template <class T>
using Owned = std::unique_ptr<T, NavMeshDeleter>;

// Does not return, so callers may use the result of the checked step right after it.
void Fail(const char* step)
{
    throw InvalidOperationException(std::string("Navigation mesh build failed: ") + step + ".");
}

Vector3 FromFloats(const float* p)
{
    return {p[0], p[1], p[2]};
}

// Recast merges a span's area from whichever triangle came last when their tops meet, so ground
// goes in first and anything that blocks it second.
bool Rasterize(rcContext& ctx, const NavMeshGeometry& g, bool walkablePass, float minUpY, rcHeightfield& hf)
{
    const auto& v = g.vertices();
    const auto& tris = g.triangles();
    std::vector<int> chosen;
    std::vector<unsigned char> areas;
    // Each entry of the walkable list stands for one triangle, that is, three consecutive indices
    // in the triangle list.
    for (std::size_t t = 0; t < g.walkable().size(); ++t)
    {
        if ((g.walkable()[t] != 0) != walkablePass)
            continue;
        const float* a = &v[static_cast<std::size_t>(tris[t * 3]) * 3];
        const float* b = &v[static_cast<std::size_t>(tris[t * 3 + 1]) * 3];
        const float* c = &v[static_cast<std::size_t>(tris[t * 3 + 2]) * 3];
        unsigned char area = RC_NULL_AREA;
        if (walkablePass)
        {
            const Vector3 n = Vector3::Cross(FromFloats(b) - FromFloats(a), FromFloats(c) - FromFloats(a));
            const float len = n.magnitude();
            // The absolute value makes the winding irrelevant. With a 45 degree limit minUpY is
            // about 0.707: a flat triangle gives 1 and passes, a 60 degree slope gives 0.5 and
            // fails. A triangle without area has no normal and stays unwalkable.
            if (len > 0 && std::fabs(n.y) / len >= minUpY)
                area = RC_WALKABLE_AREA;
        }
        // Steep and blocking triangles go in too, with the null area: they are still solid and
        // must take up space in the heightfield.
        chosen.insert(chosen.end(), {tris[t * 3], tris[t * 3 + 1], tris[t * 3 + 2]});
        areas.push_back(area);
    }
    // An empty pass is no failure, as the geometry may hold only ground or only obstacles.
    if (areas.empty())
        return true;
    return rcRasterizeTriangles(&ctx, v.data(), static_cast<int>(v.size() / 3), chosen.data(), areas.data(),
                                static_cast<int>(areas.size()), hf, 1);
}

}  // namespace

// The Detour objects behind the public class, with the caches its queries share. The query points
// into the mesh, so the mesh is declared first and thus destroyed last. Const queries still change
// the cached filter and the query's search nodes, so one instance must not be queried from two
// threads at once.
struct NavMeshData::Impl
{
    NavMeshBuildSettings settings;
    Owned<dtNavMesh> mesh;
    Owned<dtNavMeshQuery> query;
    int polygons = 0;
    // Per polygon of the tile: its height when the polygon and its detail mesh lie level, else NaN.
    // Detour's height over a level polygon is that height wherever the point is inside it.
    std::vector<float> levelHeights;
    // Agents ask with the same mask every step; a filter sets up all its area costs when made.
    mutable dtQueryFilter cachedFilter;
    // A default filter already includes all 16 flag bits and excludes none, which is what mask -1
    // would set, so the cache is right from the start.
    mutable int cachedMask = -1;

    // Returns the shared filter, rebuilt only when the mask changes. The reference must not be
    // held across a call with another mask, which would alter it in place.
    const dtQueryFilter& Filter(int areaMask) const
    {
        if (areaMask != cachedMask)
        {
            cachedFilter = dtQueryFilter();
            // Detour's polygon flags are 16 bits wide, so the upper half of the mask is dropped:
            // -1 becomes 0xffff.
            cachedFilter.setIncludeFlags(
                static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
            cachedFilter.setExcludeFlags(0);
            cachedMask = areaMask;
        }
        return cachedFilter;
    }

    // Fills the height table once, after the mesh has taken in its tile. Heights are compared
    // exactly, since the shortcut must give the same value as Detour's interpolation.
    void FindLevelPolygons()
    {
        // The cast picks the const overload of getTile, as the other one is private in Detour. A
        // mesh made from one tile has it at index 0.
        const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh.get())->getTile(0);
        levelHeights.assign(static_cast<std::size_t>(tile->header->polyCount), std::nanf(""));
        for (int i = 0; i < tile->header->polyCount; ++i)
        {
            const dtPoly& poly = tile->polys[i];
            // Off-mesh connections are links between two points, not surfaces, and have no level
            // height.
            if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount == 0)
                continue;
            const float y = tile->verts[poly.verts[0] * 3 + 1];
            // A negative zero would not come back as itself from Detour's interpolation.
            bool level = std::isfinite(y) && !(y == 0.0f && std::signbit(y));
            for (int k = 1; k < poly.vertCount && level; ++k)
                level = tile->verts[poly.verts[k] * 3 + 1] == y;
            const dtPolyDetail& detail = tile->detailMeshes[i];
            // Detail vertices are extra height samples. Corners all at 2.0 with one sample at 2.2
            // make the polygon uneven, and its entry stays NaN.
            for (unsigned k = 0; k < detail.vertCount && level; ++k)
                level = tile->detailVerts[(detail.vertBase + k) * 3 + 1] == y;
            if (level)
                levelHeights[static_cast<std::size_t>(i)] = y;
        }
    }

    // The polygon's corners and its level height (NaN when it is not level); false for a stale ref.
    bool Polygon(dtPolyRef ref, float* verts, int& count, float& level) const
    {
        // The lookup checks the reference against the tile's current state, so a stale one fails
        // here. The verts buffer must have room for DT_VERTS_PER_POLYGON corners of three floats.
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly)))
            return false;
        count = poly->vertCount;
        for (int i = 0; i < count; ++i)
            dtVcopy(&verts[i * 3], &tile->verts[poly->verts[i] * 3]);
        // The polygon's place in the tile's array is also its index in levelHeights.
        const auto index = static_cast<std::size_t>(poly - tile->polys);
        level = tile == static_cast<const dtNavMesh*>(mesh.get())->getTile(0) && index < levelHeights.size()
                    ? levelHeights[index]
                    : std::nanf("");
        return true;
    }

    // How far from a point the mesh is looked for when a query starts or ends there.
    void Extents(float out[3]) const
    {
        // These are half sizes of the search box. A radius of 0.5 reaches 2 units to each side,
        // while a radius of 0.1 would give 0.4 and is raised to 1.
        const float across = std::max(settings.agentRadius * 4, 1.0f);
        out[0] = across;
        out[1] = std::max(settings.agentHeight, 1.0f);
        out[2] = across;
    }

    // Finds the closest polygon the filter accepts within the box. The result is 0 both when the
    // search fails and when nothing is there, and the nearest point may be used only with a
    // nonzero result.
    dtPolyRef Nearest(Vector3 p, const float* extents, const dtQueryFilter& filter, float* nearest) const
    {
        const float centre[3] = {p.x, p.y, p.z};
        dtPolyRef ref = 0;
        if (dtStatusFailed(query->findNearestPoly(centre, extents, &filter, &ref, nearest)))
            return 0;
        return ref;
    }

    // Height of the surface at a point, or the fallback when the reference is 0 or stale or the
    // point lies outside the polygon. Level polygons are answered from the table after a flat
    // inside test; others go through Detour's detail mesh.
    float HeightAt(dtPolyRef ref, const float* p, float fallback) const
    {
        float verts[DT_VERTS_PER_POLYGON * 3];
        int count = 0;
        float level = 0;
        if (ref && dtVisfinite2D(p) && Polygon(ref, verts, count, level) && !std::isnan(level))
            return dtPointInPolygon(p, verts, count) ? level : fallback;
        float h = fallback;
        if (ref && dtStatusSucceed(query->getPolyHeight(ref, p, &h)))
            return h;
        return fallback;
    }
};

// Adds three vertices of its own and shares none with its neighbours. The braced list is evaluated
// left to right, so the first triangle gets indices 0, 1, 2 and the second 3, 4, 5.
void NavMeshGeometry::AddTriangle(Vector3 a, Vector3 b, Vector3 c, bool walkable)
{
    _triangles.insert(_triangles.end(), {AddVertex(a), AddVertex(b), AddVertex(c)});
    _walkable.push_back(walkable ? 1 : 0);
}

int NavMeshGeometry::AddVertex(Vector3 v)
{
    _vertices.insert(_vertices.end(), {v.x, v.y, v.z});
    // Three floats make a vertex: after the third one there are 9 floats, and 9 / 3 - 1 gives
    // index 2.
    return static_cast<int>(_vertices.size() / 3 - 1);
}

void NavMeshGeometry::AddBox(Vector3 center, Vector3 size, Quaternion rotation, bool walkable)
{
    const Vector3 h = size * 0.5f;
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i)
    {
        // The bits of the index choose the signs: bit 0 is x, bit 1 is y, bit 2 is z. Corner 6,
        // binary 110, is at -x, +y, +z.
        const Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        corner[i] = center + rotation * local;
    }
    // Faces as corner quads; only the top can be ground.
    struct Face
    {
        int a, b, c, d;
        bool top;
    };
    // The numbers depend on the bit scheme above: the top face 2, 6, 7, 3 is the four corners with
    // bit 1 set.
    const Face faces[] = {
        {2, 6, 7, 3, true},  {0, 1, 5, 4, false}, {0, 2, 3, 1, false},
        {4, 5, 7, 6, false}, {0, 4, 6, 2, false}, {1, 3, 7, 5, false},
    };
    for (const auto& f : faces)
    {
        // The top is chosen before rotation, so on a tilted box the slope test in Rasterize still
        // decides. The other faces go in as obstacles.
        const bool ground = walkable && f.top;
        // The quad is split along its diagonal from a to c, and both halves keep the same winding.
        AddTriangle(corner[f.a], corner[f.b], corner[f.c], ground);
        AddTriangle(corner[f.a], corner[f.c], corner[f.d], ground);
    }
}

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl type.
NavMeshData::~NavMeshData() = default;

std::shared_ptr<const NavMeshData> NavMeshData::Build(const NavMeshGeometry& geometry,
                                                      const NavMeshBuildSettings& settings)
{
    // Cell sizes are divisors below and must not be zero. An agent radius of zero is allowed and
    // erodes nothing.
    if (settings.cellSize <= 0 || settings.cellHeight <= 0 || settings.agentRadius < 0 ||
        settings.agentHeight <= 0)
        throw ArgumentException("Navigation mesh settings need positive cell sizes and agent height.",
                                "settings");
    const auto& verts = geometry.vertices();
    if (geometry.triangles().empty())
        throw InvalidOperationException("Navigation mesh build failed: no geometry.");

    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentSlope;
    // Sizes become whole cells, rounded against the agent: height and radius up, climb down. With
    // cells of 0.25, a height of 1.9 gives 7.6 and becomes 8, a climb of 0.4 gives 1.6 and becomes
    // 1, and a radius of 0.4 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells. With cells of 0.25 one cell covers 0.0625, so a minimum area of
    // 2 becomes 32 cells and the merge area of 20 becomes 320.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    // The finished polygons must fit Detour's fixed limit on corners.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), static_cast<int>(verts.size() / 3), cfg.bmin, cfg.bmax);
    // Recast rounds span tops up to the next cell; starting just under a cell boundary keeps ground
    // that lies a whole number of cells above the lowest vertex at its true height.
    cfg.bmin[1] -= cfg.ch * 0.999f;
    cfg.bmax[1] += cfg.ch * cfg.walkableHeight;  // headroom above the highest ground
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        Fail("heightfield");
    const float minUpY = std::cos(settings.agentSlope / 180.0f * 3.14159265f);
    // The walkable pass must come first, for the reason given at Rasterize.
    if (!Rasterize(ctx, geometry, true, minUpY, *solid) || !Rasterize(ctx, geometry, false, minUpY, *solid))
        Fail("rasterizing");
    // This filter makes low obstacles within climbing reach walkable and would undo the ledge
    // filter's work, so it has to run before it.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        Fail("compact heightfield");
    // The compact form holds what the later stages need, so the larger heightfield can be freed
    // early.
    solid.reset();
    // Pulls the walkable area back from walls and edges by the agent's radius, so that queries can
    // treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact))
        Fail("erosion");
    // The region step below floods along these distances and cannot run without them.
    if (!rcBuildDistanceField(&ctx, *compact))
        Fail("distance field");
    // The border size is 0 because the whole mesh is one tile with no neighbours to join.
    if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        Fail("regions");
    Owned<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        Fail("contours");
    Owned<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
        Fail("polygons");
    Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail))
        Fail("detail mesh");
    // The stages can all succeed and still leave no polygon, for example when the ground is
    // steeper than the limit or is eroded away completely.
    if (polys->npolys == 0)
        throw InvalidOperationException("Navigation mesh build failed: nothing walkable.");

    for (int i = 0; i < polys->npolys; ++i)
    {
        // Area 0 is plain walkable ground; a polygon's flags are its area's bit in the area mask.
        polys->areas[i] = static_cast<unsigned char>(NavMeshAreas::Walkable);
        // A filter accepts a polygon only when its flags share a bit with the mask, so a polygon
        // with flags 0 would be hidden from queries.
        polys->flags[i] = 1u << NavMeshAreas::Walkable;
    }

    dtNavMeshCreateParams params;
    // Fields left at zero mean no off-mesh connections and a tile at grid position 0, 0.
    std::memset(&params, 0, sizeof(params));
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these three in world units, unlike the cell counts in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    std::copy(polys->bmin, polys->bmin + 3, params.bmin);
    std::copy(polys->bmax, polys->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree speeds up the search for polygons near a point, with which most
    // queries begin.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    // Detour copies its input into one new block, so the Recast objects may be freed afterwards.
    // The block now belongs to this function, until FromTile takes it.
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        Fail("mesh data");

    auto made = FromTile(data, dataSize, settings);
    if (!made)
        Fail("mesh");
    return made;
}

// Takes ownership of data whether it succeeds or not, so callers must not free it. The block must
// come from Detour's allocator and begin with a valid tile header. Returns null when Detour
// refuses it.
std::shared_ptr<const NavMeshData> NavMeshData::FromTile(unsigned char* data, int size,
                                                         const NavMeshBuildSettings& settings)
{
    auto impl = std::make_unique<Impl>();
    impl->settings = settings;
    impl->polygons = reinterpret_cast<const dtMeshHeader*>(data)->polyCount;
    impl->mesh.reset(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh frees the block once init has succeeded. Before that nobody
    // else owns it, hence the dtFree on failure.
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, size, DT_TILE_FREE_DATA)))
    {
        dtFree(data);
        return nullptr;
    }
    impl->query.reset(dtAllocNavMeshQuery());
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), MaxSearchNodes)))
        return nullptr;
    // Must come before the data is shared, as HeightAt and MoveAlongSurface read the table.
    impl->FindLevelPolygons();
    return std::shared_ptr<const NavMeshData>(new NavMeshData(std::move(impl)));
}

namespace
{

constexpr char BakeMagic[8] = {'O', 'S', 'N', 'A', 'V', 'B', 'A', 'K'};
// Part of both the file header and the key. Raise it when the layout or a fixed build value
// changes, such as the simplification error, since the key covers only geometry and settings and
// old files would still match.
constexpr std::uint32_t BakeVersion = 1;
constexpr std::size_t SettingCount = 8;
// Magic, version, key, settings, payload size, payload checksum.
constexpr std::size_t BakeHeaderSize = 8 + 4 + 8 + SettingCount * 4 + 4 + 8;

// The bake's checksums: its bytes, and its numbers in little-endian order whatever the machine's.
struct Fnv : Engine::Fnv1a64
{
    void U32(std::uint32_t v) { LittleEndian(v, 4); }
    void Float(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
};

// The order here is the order in the file and in the key. SettingsFrom must read it back the same
// way, and a new setting also needs SettingCount raised.
std::array<float, SettingCount> SettingValues(const NavMeshBuildSettings& s)
{
    return {s.agentRadius, s.agentHeight, s.agentClimb,    s.agentSlope,
            s.cellSize,    s.cellHeight,  s.minRegionArea, s.maxEdgeLength};
}

NavMeshBuildSettings SettingsFrom(const std::array<float, SettingCount>& v)
{
    NavMeshBuildSettings s;
    s.agentRadius = v[0];
    s.agentHeight = v[1];
    s.agentClimb = v[2];
    s.agentSlope = v[3];
    s.cellSize = v[4];
    s.cellHeight = v[5];
    s.minRegionArea = v[6];
    s.maxEdgeLength = v[7];
    return s;
}

// Writes the lowest byte first on any machine: 0x01020304 becomes 04 03 02 01.
void PutU32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU64(std::string& out, std::uint64_t v)
{
    PutU32(out, static_cast<std::uint32_t>(v));
    PutU32(out, static_cast<std::uint32_t>(v >> 32));
}
// The caller must make sure that four bytes exist at the offset. The cast to unsigned char
// prevents sign extension, by which a byte of 0xFF would set the higher bits as well.
std::uint32_t GetU32(std::string_view in, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]))
             << (8 * i);
    return v;
}
std::uint64_t GetU64(std::string_view in, std::size_t at)
{
    return GetU32(in, at) | (static_cast<std::uint64_t>(GetU32(in, at + 4)) << 32);
}

std::uint64_t Checksum(std::string_view bytes)
{
    Fnv fnv;
    fnv.Bytes(bytes.data(), bytes.size());
    return fnv.Value();
}

// Whether the tile's counts add up to its size exactly, as Detour lays a tile out.
bool TileFits(std::string_view tile)
{
    if (tile.size() < sizeof(dtMeshHeader))
        return false;
    dtMeshHeader h;
    // Copied out because the bytes of a string view need not be aligned for the header type.
    std::memcpy(&h, tile.data(), sizeof(h));
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        return false;
    const int counts[] = {h.vertCount,       h.polyCount,      h.maxLinkCount, h.detailMeshCount,
                          h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
    // The cap of 16,777,216 keeps the int products below from overflowing: vertices of 12 bytes
    // come to 201,326,592 at most.
    for (int c : counts)
        if (c < 0 || c > (1 << 24))
            return false;
    const std::size_t size =
        static_cast<std::size_t>(dtAlign4(sizeof(dtMeshHeader))) +
        static_cast<std::size_t>(dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.vertCount)) +
        static_cast<std::size_t>(dtAlign4(static_cast<int>(sizeof(dtPoly)) * h.polyCount)) +
        static_cast<std::size_t>(dtAlign4(static_cast<int>(sizeof(dtLink)) * h.maxLinkCount)) +
        static_cast<std::size_t>(dtAlign4(static_cast<int>(sizeof(dtPolyDetail)) * h.detailMeshCount)) +
        static_cast<std::size_t>(dtAlign4(static_cast<int>(sizeof(float)) * 3 * h.detailVertCount)) +
        static_cast<std::size_t>(dtAlign4(4 * h.detailTriCount)) +
        static_cast<std::size_t>(dtAlign4(static_cast<int>(sizeof(dtBVNode)) * h.bvNodeCount)) +
        static_cast<std::size_t>(dtAlign4(static_cast<int>(sizeof(dtOffMeshConnection)) * h.offMeshConCount));
    // An exact match also rules out trailing bytes, and a tile needs at least one polygon.
    return size == tile.size() && h.polyCount > 0;
}

}  // namespace

// Hashes what decides the result of a build: version, settings, vertices, indices and walkable
// marks. Floats count by their bits, so 0.0 and -0.0 give different keys, and the same triangles
// added in another order give another key.
std::uint64_t NavMeshData::BakeKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings)
{
    Fnv fnv;
    fnv.U32(BakeVersion);
    for (float v : SettingValues(settings))
        fnv.Float(v);
    // Lengths go in before the values, so that moving a value from one array to the next changes
    // the key.
    fnv.U32(static_cast<std::uint32_t>(geometry.vertices().size()));
    for (float v : geometry.vertices())
        fnv.Float(v);
    fnv.U32(static_cast<std::uint32_t>(geometry.triangles().size()));
    for (int i : geometry.triangles())
        fnv.U32(static_cast<std::uint32_t>(i));
    for (unsigned char w : geometry.walkable())
        fnv.U32(w);
    return fnv.Value();
}

// Writes the header and then the tile bytes. The offsets are magic 0, version 8, key 12, settings
// 20, payload size 52, checksum 56 and payload 64; LoadBaked reads from the same positions. The
// key is stored as given.
std::string NavMeshData::Bake(std::uint64_t key) const
{
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(_impl->mesh.get())->getTile(0);
    // The payload is Detour's own memory block, copied as it is; only the header's numbers are put
    // in a fixed byte order.
    const std::string_view payload(reinterpret_cast<const char*>(tile->data),
                                   static_cast<std::size_t>(tile->dataSize));
    std::string out(BakeMagic, sizeof(BakeMagic));
    PutU32(out, BakeVersion);
    PutU64(out, key);
    for (float v : SettingValues(_impl->settings))
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        PutU32(out, bits);
    }
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    PutU64(out, Checksum(payload));
    out.append(payload);
    return out;
}

// Returns null for a file that is too short, of another version or key, or damaged, so the caller
// can build instead.
std::shared_ptr<const NavMeshData> NavMeshData::LoadBaked(std::string_view bytes, std::uint64_t key)
{
    // The length test has to come first, because the reads after it index straight into the
    // header.
    if (bytes.size() < BakeHeaderSize ||
        bytes.substr(0, sizeof(BakeMagic)) != std::string_view(BakeMagic, sizeof(BakeMagic)) ||
        GetU32(bytes, 8) != BakeVersion || GetU64(bytes, 12) != key)
        return nullptr;
    std::array<float, SettingCount> values{};
    for (std::size_t i = 0; i < SettingCount; ++i)
    {
        const std::uint32_t bits = GetU32(bytes, 20 + i * 4);
        std::memcpy(&values[i], &bits, 4);
    }
    // With eight settings this is 20 + 32 = 52, the payload size; the checksum follows at 56.
    const std::size_t at = 20 + SettingCount * 4;
    const std::uint32_t size = GetU32(bytes, at);
    const std::uint64_t checksum = GetU64(bytes, at + 4);
    const std::string_view payload = bytes.substr(BakeHeaderSize);
    if (payload.size() != size || Checksum(payload) != checksum || !TileFits(payload))
        return nullptr;
    // The mesh will release the block with dtFree, so it must come from dtAlloc.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
    if (data == nullptr)
        return nullptr;
    std::memcpy(data, payload.data(), size);
    return FromTile(data, static_cast<int>(size), SettingsFrom(values));
}

// Loads the bake when its key matches and otherwise builds the mesh and writes a new one. A failed
// write only logs a warning, since the mesh in memory is usable; a failed build throws before
// anything is written.
std::shared_ptr<const NavMeshData> NavMeshData::LoadOrBake(const NavMeshGeometry& geometry,
                                                           const NavMeshBuildSettings& settings,
                                                           const std::filesystem::path& bakeFile,
                                                           BakeSource* source)
{
    const std::uint64_t key = BakeKey(geometry, settings);
    if (const auto bytes = Files::ReadAll(bakeFile))
    {
        if (auto loaded = LoadBaked(*bytes, key))
        {
            if (source != nullptr)
                *source = BakeSource::Loaded;
            return loaded;
        }
    }
    auto built = Build(geometry, settings);
    std::string error;
    const bool written = Files::WriteAtomic(bakeFile, built->Bake(key), &error);
    if (!written)
        Debug::LogWarning("navigation mesh bake not written: " + error);
    if (source != nullptr)
        *source = written ? BakeSource::Built : BakeSource::BuiltNotWritten;
    return built;
}

const NavMeshBuildSettings& NavMeshData::settings() const
{
    return _impl->settings;
}
int NavMeshData::polygonCount() const
{
    return _impl->polygons;
}

bool NavMeshData::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const
{
    path.ClearCorners();
    const dtQueryFilter& filter = _impl->Filter(areaMask);
    float extents[3];
    _impl->Extents(extents);
    float start[3];
    float end[3];
    // Both ends are first moved onto the mesh, so the path starts and finishes at these points and
    // not at the ones passed in.
    const dtPolyRef startRef = _impl->Nearest(source, extents, filter, start);
    const dtPolyRef endRef = _impl->Nearest(target, extents, filter, end);
    if (!startRef || !endRef)
        return false;
    dtPolyRef polys[MaxPathPolygons];
    int count = 0;
    if (dtStatusFailed(
            _impl->query->findPath(startRef, endRef, start, end, &filter, polys, &count, MaxPathPolygons)) ||
        count == 0)
        return false;
    // When the target cannot be reached, findPath still succeeds with a route to the polygon
    // nearest to it. The last polygon therefore tells a full path from a partial one.
    const bool complete = polys[count - 1] == endRef;
    if (!complete)
    {
        float clamped[3];
        // A partial path has to end on its last polygon, so the end point is pulled to the closest
        // spot there.
        if (dtStatusSucceed(_impl->query->closestPointOnPoly(polys[count - 1], end, clamped, nullptr)))
            std::copy(clamped, clamped + 3, end);
    }
    float corners[MaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(_impl->query->findStraightPath(start, end, polys, count, corners, nullptr, nullptr,
                                                      &cornerCount, MaxCorners)) ||
        cornerCount == 0)
        return false;
    // The corners include the start point, which the agent's Replan counts on when it skips corner
    // 0. If start and end coincide there is a single corner.
    for (int i = 0; i < cornerCount; ++i)
        path._corners.push_back(FromFloats(corners + i * 3));
    path._status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

bool NavMeshData::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) const
{
    const dtQueryFilter& filter = _impl->Filter(areaMask);
    float extents[3];
    _impl->Extents(extents);
    float start[3];
    const dtPolyRef startRef = _impl->Nearest(source, extents, filter, start);
    if (!startRef)
    {
        // Off the mesh there is nowhere to go: blocked where it stands.
        hit = NavMeshHit{};
        hit.position = source;
        hit.hit = true;
        return true;
    }
    return Raycast(Location{startRef, FromFloats(start)}, target, hit, areaMask);
}

// Casts from a polygon already known, which saves the nearest-polygon search. True means blocked,
// and a missing polygon or a failed query counts as blocked at the start.
bool NavMeshData::Raycast(const Location& from, Vector3 target, NavMeshHit& hit, int areaMask) const
{
    hit = NavMeshHit{};
    if (!from.polygon)
    {
        hit.position = from.position;
        hit.hit = true;
        return true;
    }
    const dtQueryFilter& filter = _impl->Filter(areaMask);
    const auto startRef = static_cast<dtPolyRef>(from.polygon);
    const float start[3] = {from.position.x, from.position.y, from.position.z};
    const float end[3] = {target.x, target.y, target.z};
    float t = 0;
    float normal[3] = {0, 0, 0};
    dtPolyRef polys[MaxPathPolygons];
    int count = 0;
    if (dtStatusFailed(
            _impl->query->raycast(startRef, start, end, &filter, &t, normal, polys, &count, MaxPathPolygons)))
    {
        hit.position = from.position;
        hit.hit = true;
        return true;
    }
    const Vector3 origin = from.position;
    hit.mask = 1 << NavMeshAreas::Walkable;
    // Detour reports FLT_MAX when the ray reaches its end without meeting an edge. The position is
    // then the target as given, not fitted to the surface height.
    if (t == FLT_MAX)
    {
        hit.position = target;
        hit.distance = Vector3::Distance(origin, target);
        return false;
    }
    // The value t is a fraction of the way: from x = 0 to x = 10 with t = 0.25 the hit lies at x =
    // 2.5.
    Vector3 at = origin + (target - origin) * t;
    const float p[3] = {at.x, at.y, at.z};
    // The ray is traced in the ground plane, so the height is taken from the last polygon it
    // entered.
    at.y = _impl->HeightAt(count > 0 ? polys[count - 1] : startRef, p, at.y);
    Vector3 n{normal[0], 0, normal[2]};
    // The normal should face back along the ray. For a ray toward +x, a normal of (1, 0, 0) is
    // turned to (-1, 0, 0).
    if (Vector3::Dot(n, target - origin) > 0)
        n = -n;
    hit.position = at;
    hit.normal = n.normalized();
    hit.distance = Vector3::Distance(origin, at);
    hit.hit = true;
    return true;
}

bool NavMeshData::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const
{
    hit = NavMeshHit{};
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0))
        return false;
    const dtQueryFilter& filter = _impl->Filter(areaMask);
    // A box without size could miss the surface right at the point, so it keeps a small reach; the
    // distance test below still uses the real limit.
    const float reach = std::max(maxDistance, 1e-3f);
    const float extents[3] = {reach, reach, reach};
    float nearest[3];
    const dtPolyRef ref = _impl->Nearest(source, extents, filter, nearest);
    if (!ref)
        return false;
    const Vector3 at = FromFloats(nearest);
    const float distance = Vector3::Distance(source, at);
    // The search area is a box and the limit a sphere. With a limit of 1, a point 0.9 away in both
    // x and z is inside the box but about 1.27 away, and is rejected.
    if (distance > maxDistance)
        return false;
    hit.position = at;
    hit.distance = distance;
    hit.mask = 1 << NavMeshAreas::Walkable;
    hit.hit = true;
    return true;
}

// Finds where a position belongs on the mesh, whatever the area. The vertical reach is at least
// the agent's height, and an empty location means nothing was in range.
NavMeshData::Location NavMeshData::Locate(Vector3 position, float searchRadius) const
{
    const dtQueryFilter& filter = _impl->Filter(NavMeshAreas::AllAreas);
    const float extents[3] = {searchRadius, std::max(searchRadius, _impl->settings.agentHeight),
                              searchRadius};
    float nearest[3];
    const dtPolyRef ref = _impl->Nearest(position, extents, filter, nearest);
    if (!ref)
        return {};
    return {ref, FromFloats(nearest)};
}

// Moves from a known location toward a target and slides along edges in the way. Without a polygon
// or when the query fails it returns the start unchanged, so the caller stays where it was.
NavMeshData::Location NavMeshData::MoveAlongSurface(const Location& from, Vector3 target, int areaMask) const
{
    if (!from.polygon)
        return from;
    const float start[3] = {from.position.x, from.position.y, from.position.z};
    const float end[3] = {target.x, target.y, target.z};
    const auto startRef = static_cast<dtPolyRef>(from.polygon);
    {
        // A step that ends inside the polygon it starts in: the surface search would stop there at
        // once, on the target.
        float verts[DT_VERTS_PER_POLYGON * 3];
        int count = 0;
        float level = 0;
        // The inside test ignores height. In a level polygon at height 2 the result is the
        // target's x and z with y = 2; an uneven one asks HeightAt.
        if (dtVisfinite(start) && dtVisfinite(end) && _impl->Polygon(startRef, verts, count, level) &&
            dtPointInPolygon(end, verts, count))
            return {
                from.polygon,
                {target.x, std::isnan(level) ? _impl->HeightAt(startRef, end, target.y) : level, target.z}};
    }
    const dtQueryFilter& filter = _impl->Filter(areaMask);
    float result[3];
    dtPolyRef visited[MaxVisited];
    int count = 0;
    if (dtStatusFailed(_impl->query->moveAlongSurface(startRef, start, end, &filter, result, visited, &count,
                                                      MaxVisited)) ||
        count == 0)
        return from;
    // The last polygon visited is the one that holds the result, and the next move starts from it.
    const dtPolyRef ref = visited[count - 1];
    // Detour does not fit the moved point to the surface, so its height is looked up here.
    result[1] = _impl->HeightAt(ref, result, result[1]);
    return {ref, FromFloats(result)};
}

}  // namespace Engine
