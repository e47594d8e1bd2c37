#pragma once

#include "geometry/meshes/MeshElFixed.h"

#include <cstddef>
#include <new>

// A triangle: three vertex indices and three records inline.
//
// Triangles come from a pool of their own (FixedBlockPool): the triangulations make them by the
// million, and one after another they then lie side by side in memory, without the general
// allocator's header (bench/delaunay_insertion_reference). Under AddressSanitizer they come from
// the general allocator, which it watches.
class MeshEl3 : public MeshElFixed<3> {
public:
    MeshEl3() = default;
    MeshEl3(int v0, int v1, int v2)
    {
        vertices[0] = v0;
        vertices[1] = v1;
        vertices[2] = v2;
    }
    MeshEl3(const MeshEl3& other) = default;

    MeshEl* newInstance() const override { return new MeshEl3(); }
    MeshEl* clone() const override { return new MeshEl3(*this); }
    MeshTypeId getTypeId() const override;

    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, const std::nothrow_t&) noexcept;
    // Makes room in the triangles' pool for count more (FixedBlockPool::reserve); false when the
    // memory cannot be had, which leaves the pool to grow as usual.
    static bool reservePool(std::size_t count) noexcept;
};
