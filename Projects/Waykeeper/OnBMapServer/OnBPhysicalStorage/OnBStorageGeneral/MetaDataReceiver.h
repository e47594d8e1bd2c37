#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

// Receives the entries of a parsed metadata block, one operation per value type in the order of
// the type codes 1 to 14. Each returns whether it took the value; the parser ignores the answer.
class MetaDataReceiver {
public:
    virtual ~MetaDataReceiver() { }
    virtual bool SetInt8(uint32_t key, int8_t value) = 0;
    virtual bool SetUInt8(uint32_t key, uint8_t value) = 0;
    virtual bool SetInt16(uint32_t key, int16_t value) = 0;
    virtual bool SetUInt16(uint32_t key, uint16_t value) = 0;
    virtual bool SetInt32(uint32_t key, int32_t value) = 0;
    virtual bool SetUInt32(uint32_t key, uint32_t value) = 0;
    virtual bool SetString(uint32_t key, const ZtString& value) = 0;
    virtual bool SetInt8List(uint32_t key, const std::vector<int8_t>& value) = 0;
    virtual bool SetUInt8List(uint32_t key, const std::vector<uint8_t>& value) = 0;
    virtual bool SetInt16List(uint32_t key, const std::vector<int16_t>& value) = 0;
    virtual bool SetUInt16List(uint32_t key, const std::vector<uint16_t>& value) = 0;
    virtual bool SetInt32List(uint32_t key, const std::vector<int32_t>& value) = 0;
    virtual bool SetUInt32List(uint32_t key, const std::vector<uint32_t>& value) = 0;
    virtual bool SetStringList(uint32_t key, const std::vector<ZtString>& value) = 0;
};
