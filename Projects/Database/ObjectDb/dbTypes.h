#pragma once

#include <cstdint>

// Object id of a stored record. One sequence per database hands them out, so an id is unique over
// all tables of that database; 0 is the null reference.
using oid_t = uint32_t;

// An axis-parallel rectangle of four signed 32-bit values.
struct dbRectangle {
    enum { minX = 0, minY = 1, maxX = 2, maxY = 3 };

    int32_t boundary[4] = { 0, 0, 0, 0 };

    dbRectangle() = default;
    dbRectangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
        : boundary { x0, y0, x1, y1 }
    {
    }

    // Two rectangles overlap when they share at least one point; the edges count. An inverted
    // rectangle (minimum above maximum) is read with its corners sorted.
    bool overlaps(const dbRectangle& other) const;
    dbRectangle normalized() const;

    friend bool operator==(const dbRectangle& a, const dbRectangle& b)
    {
        return a.boundary[0] == b.boundary[0] && a.boundary[1] == b.boundary[1] && a.boundary[2] == b.boundary[2]
            && a.boundary[3] == b.boundary[3];
    }
    friend bool operator!=(const dbRectangle& a, const dbRectangle& b) { return !(a == b); }
};

// A reference to a record of any table: its object id.
class dbAnyReference {
public:
    dbAnyReference() = default;
    explicit dbAnyReference(oid_t oid)
        : m_oid(oid)
    {
    }

    oid_t getOid() const { return m_oid; }
    bool isNull() const { return m_oid == 0; }

    friend bool operator==(const dbAnyReference& a, const dbAnyReference& b) { return a.m_oid == b.m_oid; }
    friend bool operator!=(const dbAnyReference& a, const dbAnyReference& b) { return a.m_oid != b.m_oid; }
    friend bool operator<(const dbAnyReference& a, const dbAnyReference& b) { return a.m_oid < b.m_oid; }

protected:
    oid_t m_oid = 0;
};

// A typed reference to a record of table T. It holds nothing but the 32-bit object id.
template<class T> class dbReference : public dbAnyReference {
public:
    dbReference() = default;
    explicit dbReference(oid_t oid)
        : dbAnyReference(oid)
    {
    }
};
