/*
 * Flattens polygon elements into one index list in which -1 ends each run, collecting in a vector
 * first because the final length depends on the elements.
 */
#include "geometry/meshes/PolygonIndices.h"

#include "geometry/meshes/MeshEl.h"

#include <new>
#include <vector>

int* polygonElementIndices(const PtrArray& elements, int polyLine, unsigned* size, int* count)
{
    std::vector<int> out;
    for (int i = 0; i < elements.getCount(); ++i) {
        const MeshEl* e = static_cast<const MeshEl*>(elements.at(i));
        if (!e)
            continue;
        const int n = e->getNumVertices();
        // For vertices 0,1,2 an open polyline gives 0,1,-1,1,2,-1 and a closed polygon 0,1,2,-1,
        // where the closing edge is implied.
        if (polyLine == 1) {
            for (int j = 0; j + 1 < n; ++j) {
                out.push_back(e->getVertex(j));
                out.push_back(e->getVertex(j + 1));
                out.push_back(-1);
            }
        } else {
            for (int j = 0; j < n; ++j)
                out.push_back(e->getVertex(j));
            out.push_back(-1);
        }
    }
    // An empty list still gets one int, so a null result means only that the allocation failed.
    int* result = new (std::nothrow) int[out.empty() ? 1 : out.size()];
    if (result) {
        for (size_t i = 0; i < out.size(); ++i)
            result[i] = out[i];
    }
    if (size)
        *size = result ? static_cast<unsigned>(out.size()) : 0;
    if (count)
        *count = elements.getCount();
    return result;
}
