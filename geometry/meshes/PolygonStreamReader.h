#pragma once

#include <istream>
#include <locale>

// Reads the text form of Polygon2D and Polygon3D: the class word, the vertex count, then per vertex
// "i  (x,y)" or "i  (x,y,z)". Failures are reported at the class's constructor.
class PolygonStreamReader {
public:
    PolygonStreamReader(std::istream& in, const char* className, int coordinates);
    PolygonStreamReader(const PolygonStreamReader&) = delete;
    PolygonStreamReader& operator=(const PolygonStreamReader&) = delete;
    // Gives the stream its own locale back.
    ~PolygonStreamReader();

    // The vertex count, or -1 (reported) when the class word is missing or the count is below 2.
    int readCount();
    // The next vertex; false (reported when the stream failed) after the last one.
    bool readVertex(int& index, double* coords);

private:
    std::istream& in;
    const char* className;
    int coordinates;
    int remaining = 0;
    std::locale previous;
};
