/*
 * Keeps class names in an array of owned C_Str copies, where a name's position is its id. The two
 * accessor functions each build their table on the first call by adding a fixed list of names in
 * order; later additions search the table first, so a listed name gets its fixed index back and a
 * new one goes behind the list.
 */
#include "geometry/containers/ClassNameTable.h"

#include "geometry/base/ErrorReporting.h"

#include <new>

namespace {

const int tableCapacity = 100;

// Registration order of the geometry-object classes; some names have no class in the library but
// hold their index all the same.
const char* const geoObjectClassNames[] = {
    "ParamCurve",
    "VertexCurve",
    "BezierCurve",
    "VertexCurveWithKnots",
    "CurveWithBorder",
    "CompositeCurve",
    "BezierSpline",
    "ParamCurve2D",
    "PolygonalLine2D",
    "CurveWithBorder2D",
    "ParamLine2D",
    "Circle2D",
    "VertexCurve2D",
    "VertexCurveWithKnots2D",
    "BSplineCurve2D",
    "GeoObjectWithBorder",
    "GeoObject",
    "ParamSurface",
    "SurfaceWithBorder",
    "SphereSurface",
    "RotSurface",
    "ApproxStruct",
    "RegularApproxGrid",
    "AdapLeafQuad",
    "ParamLine",
    "CurveOnSurface",
};

// The position is the id: ProjTexMesh is 0, Mesh3D is 1. Inserting, removing or reordering names
// shifts the ids behind the change.
const char* const meshClassNames[] = {
    "ProjTexMesh",
    "Mesh3D",
    "Mesh",
    "Mesh2D",
    "Polygon2D",
    "PolyLine2D",
    "Polygon1D",
    "Mesh4D",
    "Polygon4D",
    "PolyLine4D",
    "Polygon3D",
    "PolyLine3D",
    "Mesh1D",
    "PolygonalMesh",
    "RectangleMesh3D",
    "TriangleMesh2D",
    "DelaunayMesh2D",
    "MeshEl",
    "MeshElN",
    "MeshEl3",
    "MeshEl4",
    "RectangleMesh2D",
    "RectangleDomain2D",
    "PolygonalDomain2D",
    "Domain2D",
    "ConstrDelMesh2D",
};

template<size_t N> ClassNameTable* makeTable(const char* const (&names)[N])
{
    ClassNameTable* table = new ClassNameTable(tableCapacity);
    for (const char* name : names)
        table->add(C_Str(name));
    return table;
}

} // namespace

ClassNameTable::ClassNameTable(int capacity_)
{
    if (capacity_ <= 0)
        return;
    // If this fails, capacity stays 0, so add takes the table as full and never touches the null
    // array.
    entries = new (std::nothrow) C_Str*[capacity_]();
    if (entries)
        capacity = capacity_;
}

ClassNameTable::~ClassNameTable()
{
    for (int i = 0; i < count; ++i)
        delete entries[i];
    delete[] entries;
}

int ClassNameTable::add(const C_Str& name)
{
    // The search comes before the capacity check, so a full table still answers for names it
    // already holds.
    for (int i = 0; i < count; ++i) {
        if (*entries[i] == name)
            return i;
    }
    if (count >= capacity) {
        reportError(7, "ClassNameTable::add()", "Class name table full: %s", name.c_str());
        return -1;
    }
    C_Str* copy = new (std::nothrow) C_Str(name);
    if (!copy) {
        reportError(7, "ClassNameTable::add()", "Out of memory");
        return -1;
    }
    // The count rises only once the slot is filled, so the entries below count are never null.
    entries[count] = copy;
    return count++;
}

C_Str ClassNameTable::getName(int index) const
{
    if (index < 0 || index >= count)
        return C_Str();
    return *entries[index];
}

ClassNameTable& geoObjectClassTable()
{
    // The static pointer is initialised once, even with concurrent first calls, and the table
    // stays usable while other static objects are built or destroyed.
    static ClassNameTable* table = makeTable(geoObjectClassNames);
    return *table;
}

ClassNameTable& meshClassTable()
{
    static ClassNameTable* table = makeTable(meshClassNames);
    return *table;
}
