#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// Gives the blobs of a name index by number, loading each on first use and keeping it until the
// source is destroyed. The index block starts with the blob count c (16 bits) and, when c > 0, the
// offset table of the c blobs (c + 1 offsets, relative to the blobs' base).
class NameIndexNodeSource {
public:
    // indexBlock and base are not owned; baseSize bounds every blob (0: no blobs).
    NameIndexNodeSource(const uint8_t* indexBlock, const uint8_t* base, uint64_t baseSize);
    virtual ~NameIndexNodeSource();
    NameIndexNodeSource(const NameIndexNodeSource&) = delete;
    NameIndexNodeSource& operator=(const NameIndexNodeSource&) = delete;

    // The first node of blob i, null when there is no such blob or it cannot be loaded.
    virtual const uint8_t* GetNode(uint32_t blob);
    uint32_t GetBlobCount() const { return m_slots.size(); }

protected:
    // The blob's decoded bytes from the size bytes at data; empty on failure.
    virtual std::vector<uint8_t> LoadBlob(const uint8_t* data, uint32_t size) = 0;

private:
    const uint8_t* m_indexBlock;
    const uint8_t* m_base;
    uint64_t m_baseSize;
    std::vector<std::unique_ptr<std::vector<uint8_t>>> m_slots;
};

// Blobs in LZMA-alone form (5 property bytes, the u64 size, the stream).
class CompressedNameIndexNodeSource : public NameIndexNodeSource {
public:
    using NameIndexNodeSource::NameIndexNodeSource;

protected:
    // A blob of 12 bytes or less, one of unknown size and one that does not decode are reported to
    // the assertion handler and give no data.
    std::vector<uint8_t> LoadBlob(const uint8_t* data, uint32_t size) override;
};
