#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Reads a written terrain file the way a device does: the header's fields, the index header and a
// layer's R-tree searched by rectangle down to the leaf entries. Reads outside the file give 0.
namespace terrain_file {

// A leaf entry: the cluster's rectangle (left, bottom, right, top) and where its records lie.
struct LeafEntry {
    int32_t rect[4] = { 0, 0, 0, 0 };
    uint32_t heightOffset = 0;
    uint32_t heightSize = 0;
    uint32_t normalOffset = 0;
    uint32_t normalSize = 0;
};

class Reader {
public:
    bool Load(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return bytes.size() >= 150;
    }

    uint32_t U16(uint64_t at) const { return at + 2 <= bytes.size() ? bytes[at] | (bytes[at + 1] << 8) : 0; }
    uint32_t U32(uint64_t at) const
    {
        return at + 4 <= bytes.size() ? U16(at) | (static_cast<uint32_t>(U16(at + 2)) << 16) : 0;
    }
    int32_t I32(uint64_t at) const { return static_cast<int32_t>(U32(at)); }
    const uint8_t* At(uint64_t at) const { return at < bytes.size() ? bytes.data() + at : nullptr; }

    uint32_t IndexHeader() const { return U32(124); }
    uint32_t Layers() const { return U16(IndexHeader()); }
    uint32_t Levels(uint32_t layer) const { return U32(IndexHeader() + 4 + 12 * layer); }
    uint32_t Root(uint32_t layer) const { return U32(IndexHeader() + 8 + 12 * layer); }
    uint32_t RootSize(uint32_t layer) const { return U32(IndexHeader() + 12 + 12 * layer); }

    // The leaf entries of the layer whose rectangles overlap (left, bottom, right, top).
    std::vector<LeafEntry> Search(uint32_t layer, const int32_t* rect) const
    {
        std::vector<LeafEntry> found;
        if (Levels(layer) != 0)
            Visit(Root(layer), Levels(layer), rect, found);
        return found;
    }

    std::vector<uint8_t> bytes;

private:
    static bool Overlaps(int32_t left, int32_t bottom, int32_t right, int32_t top, const int32_t* rect)
    {
        return left <= rect[2] && rect[0] <= right && bottom <= rect[3] && rect[1] <= top;
    }

    void Visit(uint32_t node, uint32_t level, const int32_t* rect, std::vector<LeafEntry>& found) const
    {
        const uint32_t count = U32(node);
        for (uint32_t k = 0; k < count && k < 409; k++) {
            if (level == 1) {
                const uint64_t e = node + 4 + 32ull * k;
                LeafEntry entry;
                for (int i = 0; i < 4; i++)
                    entry.rect[i] = I32(e + 4 * i);
                entry.heightOffset = U32(e + 16);
                entry.heightSize = U32(e + 20);
                entry.normalOffset = U32(e + 24);
                entry.normalSize = U32(e + 28);
                if (Overlaps(entry.rect[0], entry.rect[1], entry.rect[2], entry.rect[3], rect))
                    found.push_back(entry);
            } else {
                // Inner entries keep left, top, right, bottom.
                const uint64_t e = node + 4 + 20ull * k;
                if (Overlaps(I32(e), I32(e + 12), I32(e + 8), I32(e + 4), rect))
                    Visit(U32(e + 16), level - 1, rect, found);
            }
        }
    }
};

} // namespace terrain_file
