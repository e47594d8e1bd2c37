/*
 * Parses a polygon's text form into a vertex array in three stages: find the class word and count,
 * collect the records, then allocate and fill the array. The count from readCount is kept for
 * readVertices, so that order is required. For the reader's lifetime the stream uses the classic
 * locale, and the destructor puts the previous one back.
 */
#include "geometry/meshes/PolygonStreamReader.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/P3D.h"
#include "geometry/meshes/GrVertexArray.h"

#include <istream>
#include <locale>
#include <new>
#include <string>

PolygonStreamReader::PolygonStreamReader(std::istream& in_, const char* className_, int coordinates_)
    : in(in_)
    , className(className_)
    , coordinates(coordinates_)
{
    // Numbers in the text form are in the C locale, whatever the stream carries.
    previous = in.imbue(std::locale::classic());
}

PolygonStreamReader::~PolygonStreamReader()
{
    in.imbue(previous);
}

int PolygonStreamReader::readCount()
{
    const std::string where = std::string(className) + "::" + className;
    std::string word;
    // Words ahead of the class word are skipped, so the polygon may follow other text; the
    // comparison is case-sensitive.
    for (;;) {
        if (!(in >> word)) {
            reportError(4, where.c_str(), "Data not found");
            return -1;
        }
        if (word == className)
            break;
    }
    int n = 0;
    in >> n;
    // The stream state is tested too, since a count that is not a number makes the extraction
    // fail.
    if (!in || n <= 1) {
        reportError(4, where.c_str(), "Construction of %s not possible", className);
        return -1;
    }
    count = n;
    return n;
}

bool PolygonStreamReader::readVertices(std::vector<Vertex>& vertices)
{
    vertices.clear();
    for (int k = 0; k < count; ++k) {
        Vertex v;
        // Takes up the punctuation without checking which character it is. In "0  (1.5,2)" it
        // receives the opening bracket, then the comma after 1.5 and the closing bracket after 2.
        char c = 0;
        in >> v.index >> c;
        for (int j = 0; j < coordinates; ++j)
            in >> v.coords[j] >> c;
        // One test per record is enough: after a failed extraction the following ones fail as
        // well.
        if (!in) {
            const std::string where = std::string(className) + "::" + className;
            reportError(4, where.c_str(), "Read Error, Not able to read total polygon!");
            vertices.clear();
            return false;
        }
        vertices.push_back(v);
    }
    return true;
}

GrVertexArray* PolygonStreamReader::readVertexArray(int& n)
{
    n = readCount();
    std::vector<Vertex> vertices;
    if (n < 0 || !readVertices(vertices))
        return nullptr;
    GrVertexArray* array = new (std::nothrow) GrVertexArray(n, 0, 3);
    if (!array)
        return nullptr;
    for (const Vertex& v : vertices) {
        // Records are placed by their own index, not by their order in the text. An index outside
        // 0..n-1 is ignored, a repeated one overwrites the earlier point, and a missing coordinate
        // stays 0.
        if (v.index >= 0 && v.index < n)
            array->setPoint(v.index, P3D(v.coords[0], v.coords[1], v.coords[2]));
    }
    return array;
}
