#pragma once

#include <cstdint>

class OnBFormatConfigSet;

// A street name index data node: a first entry, then next entries, little-endian. A stands for the
// number of the smallest unit that holds the street.
//
//   first entry: byte 0 bits 0-1 = 0 (a data node), bit 2 another entry follows, bit 3 A > 15;
//     A <= 15: bits 4-7 (1 byte); A <= 2047: bit 4 = 0, bits 5-15 of the u16 (2 bytes);
//     else bit 4 = 1, bits 5-23 of the u24 (3 bytes)
//   next entry: bit 0 another entry follows, bit 1 A > 63; A <= 63: bits 2-7 (1 byte);
//     A <= 8191: bit 2 = 0, bits 3-15 (2 bytes); else bit 2 = 1, bits 3-23 (3 bytes)
//   then in both: the street number (u8), a u24 of the street id (bits 0-22) with bit 23 set when
//   a minor id (u16) follows, then geocoding key 122 (first) or 123 (next) zero bytes
//
// The writers fill one entry of a zeroed buffer in order (A, street number, street id, minor id),
// each field read back; a value that does not fit and a difference are reported to the assertion
// handler (source: the writer class).
class OnBStreetIndexDataNodeWriter {
public:
    OnBStreetIndexDataNodeWriter(uint8_t* entry, OnBFormatConfigSet& set, bool first)
        : m_entry(entry)
        , m_set(set)
        , m_first(first)
    {
    }
    virtual ~OnBStreetIndexDataNodeWriter() { }

    void SetMore(bool more);
    // Returns the bytes of the A part.
    uint32_t SetSmallestUnitNumber(uint32_t number);
    void SetStreetNumber(uint32_t number);
    // A street id above 0x7FFFFF is reported.
    void SetStreetId(uint32_t id);
    // Nothing is written for 0.
    void SetMinorId(uint32_t minorId);
    // The entry's size once its fields are set.
    uint32_t GetSize() const;

protected:
    uint32_t ApartSize() const;

    uint8_t* m_entry;
    OnBFormatConfigSet& m_set;
    bool m_first;
};

class OnBFirstStreetIndexDataNodeWriter : public OnBStreetIndexDataNodeWriter {
public:
    OnBFirstStreetIndexDataNodeWriter(uint8_t* entry, OnBFormatConfigSet& set)
        : OnBStreetIndexDataNodeWriter(entry, set, true)
    {
    }
};

class OnBNextStreetIndexDataNodeWriter : public OnBStreetIndexDataNodeWriter {
public:
    OnBNextStreetIndexDataNodeWriter(uint8_t* entry, OnBFormatConfigSet& set)
        : OnBStreetIndexDataNodeWriter(entry, set, false)
    {
    }
};

// Walks the entries of a street data node. Never reads beyond the available bytes: an entry that
// would end there stops the walk (reported).
class OnBStreetIndexDataNodeIterator {
public:
    OnBStreetIndexDataNodeIterator(const uint8_t* node, OnBFormatConfigSet& set, uint64_t available = UINT64_MAX);

    bool IsValid() const { return m_entry != nullptr; }
    void Next();
    bool IsFirst() const { return m_first; }
    const uint8_t* GetEntry() const { return m_entry; }

    uint32_t GetSmallestUnitNumber() const;
    uint32_t GetStreetNumber() const;
    uint32_t GetStreetId() const;
    uint32_t GetMinorId() const;
    uint32_t GetEntrySize() const;
    bool HasMore() const;

    // The bytes of the whole node (all its entries).
    static uint32_t GetNodeSize(const uint8_t* node, OnBFormatConfigSet& set, uint64_t available = UINT64_MAX);

private:
    uint32_t ApartSize() const;

    const uint8_t* m_entry;
    OnBFormatConfigSet& m_set;
    bool m_first = true;
    uint64_t m_available;
};
