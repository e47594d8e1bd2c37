#pragma once

#include <istream>
#include <locale>
#include <vector>

class GrVertexArray;

// Reads the text form of Polygon2D and Polygon3D: the class word, the vertex count, then per vertex
// "i  (x,y)" or "i  (x,y,z)". Failures are reported at the class's constructor.
class PolygonStreamReader {
public:
    struct Vertex {
        int index = -1;
        double coords[3] = { 0, 0, 0 };
    };

    PolygonStreamReader(std::istream& in, const char* className, int coordinates);
    PolygonStreamReader(const PolygonStreamReader&) = delete;
    PolygonStreamReader& operator=(const PolygonStreamReader&) = delete;
    // Gives the stream its own locale back.
    ~PolygonStreamReader();

    // The vertex count, or -1 (reported) when the class word is missing or the count is below 2.
    int readCount();
    // Reads the count's vertex records. The records are collected before the polygon is built, so a
    // count that the text does not hold (a damaged file) never sizes an allocation: when the stream
    // fails first, the failure is reported and false returned.
    bool readVertices(std::vector<Vertex>& vertices);
    // The whole text form: a new array of count vertices with three coordinates (unset ones 0), or
    // null when a read failed (reported). count is -1 when not even the count could be read.
    GrVertexArray* readVertexArray(int& count);

private:
    std::istream& in;
    const char* className;
    int coordinates;
    int count = 0;
    std::locale previous;
};
