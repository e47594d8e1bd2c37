#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/MetaDataReceiver.h"
#include "Projects/WkCommon/WkContainer/WkMap.h"

#include <cstdint>
#include <vector>

// The numbered values of a QVX file's metadata block. Each key 1..180 has one fixed value type
// (type code 1..14); a setter accepts a key only with its type and replaces the key's value.
// Entries are serialised in the order of the map's buckets, so a file's block is reproducible.
//
// Block layout: entries of a 3-byte key, a type code and the value; no count, no terminator.
// Failures are reported to the assertion handler (source "OnBStorageMetaDataController").
class OnBStorageMetaDataController : public MetaDataReceiver {
public:
    enum TypeCode : uint8_t {
        TypeNone = 0,
        TypeInt8 = 1,
        TypeUInt8 = 2,
        TypeInt16 = 3,
        TypeUInt16 = 4,
        TypeInt32 = 5,
        TypeUInt32 = 6,
        TypeString = 7,
        TypeInt8List = 8,
        TypeUInt8List = 9,
        TypeInt16List = 10,
        TypeUInt16List = 11,
        TypeInt32List = 12,
        TypeUInt32List = 13,
        TypeStringList = 14,
    };
    static const uint32_t kKeyCount = 181;
    static const uint32_t kBucketCount = 235;

    // The type of a key, TypeNone for key 0 and keys out of the table.
    static uint8_t GetKeyType(uint32_t key);

    OnBStorageMetaDataController();
    ~OnBStorageMetaDataController() override;

    // True when the key has the setter's type; else reported and false, the map unchanged.
    bool SetInt8(uint32_t key, int8_t value) override;
    bool SetUInt8(uint32_t key, uint8_t value) override;
    bool SetInt16(uint32_t key, int16_t value) override;
    bool SetUInt16(uint32_t key, uint16_t value) override;
    bool SetInt32(uint32_t key, int32_t value) override;
    bool SetUInt32(uint32_t key, uint32_t value) override;
    bool SetString(uint32_t key, const ZtString& value) override;
    bool SetInt8List(uint32_t key, const std::vector<int8_t>& value) override;
    bool SetUInt8List(uint32_t key, const std::vector<uint8_t>& value) override;
    bool SetInt16List(uint32_t key, const std::vector<int16_t>& value) override;
    bool SetUInt16List(uint32_t key, const std::vector<uint16_t>& value) override;
    bool SetInt32List(uint32_t key, const std::vector<int32_t>& value) override;
    bool SetUInt32List(uint32_t key, const std::vector<uint32_t>& value) override;
    bool SetStringList(uint32_t key, const std::vector<ZtString>& value) override;

    int32_t GetCount() const { return m_entries.GetCount(); }

    // Writes all entries into output and returns its size: 0 when there is no entry. A list of more
    // than 65535 elements (its count would be cut) or a key without type is reported, empties the
    // output and returns 0 with failed set, so that a caller never writes a block whose entries
    // would be misread.
    uint32_t Serialize(std::vector<uint8_t>& output, bool* failed = nullptr) const;
    // Parses block and stores every entry again through the setters.
    bool Load(const uint8_t* block, uint32_t size);
    // Delivers every entry of block to receiver. Every read is bounded by size: an unknown type
    // code or an entry running past the end is reported and ends parsing with false (the entries
    // before it are delivered). A block of 4 bytes or less holds nothing.
    static bool Parse(const uint8_t* block, uint32_t size, MetaDataReceiver& receiver);

private:
    struct Entry {
        std::vector<int8_t> m_int8;
        std::vector<uint8_t> m_uint8;
        std::vector<int16_t> m_int16;
        std::vector<uint16_t> m_uint16;
        std::vector<int32_t> m_int32;
        std::vector<uint32_t> m_uint32;
        std::vector<ZtString> m_strings;
    };

    // Checks the key's type; reports reportLine and gives false on a mismatch.
    bool Accepts(uint32_t key, uint8_t type, int32_t reportLine) const;
    Entry& Replace(uint32_t key);

    WkMap<uint32_t, uint32_t, Entry, const Entry&> m_entries;
};
