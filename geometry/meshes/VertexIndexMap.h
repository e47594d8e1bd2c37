#pragma once

// Maps old vertex indices to new ones (-1: the vertex goes). newCount is the number of vertices
// after the change.
class VertexIndexMap {
public:
    // n entries, all -1.
    explicit VertexIndexMap(int n = 0);
    VertexIndexMap(const VertexIndexMap& other);
    VertexIndexMap& operator=(const VertexIndexMap& other);
    ~VertexIndexMap();

    // The entry; outside 0..count-1 a scratch value that reads -1 and whose changes are dropped.
    int& operator[](int i);
    int operator[](int i) const;
    int getCount() const { return count; }

    int* map = nullptr;
    int newCount = 0;
    int count = 0;

private:
    int scratch = -1;
};
