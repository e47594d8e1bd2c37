#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/MetaDataReceiver.h"

class OnBDynamicConfig;
class OnBFormatConfigSet;

// Fills a format configuration set (and, when given, a dynamic configuration) from the entries of
// a parsed metadata block. A key that does not belong to the operation it arrives by is not
// taken; keys 145, 146, 176 and 147 are never taken, so their fields keep their defaults. Keys of
// the dynamic configuration are taken without effect when there is none.
class OnBFormatConfigReceiver : public MetaDataReceiver {
public:
    // Neither is owned; dynamic may be null.
    OnBFormatConfigReceiver(OnBFormatConfigSet* set, OnBDynamicConfig* dynamic = nullptr)
        : m_set(set)
        , m_dynamic(dynamic)
    {
    }

    bool SetInt8(uint32_t, int8_t) override { return false; }
    bool SetUInt8(uint32_t key, uint8_t value) override;
    bool SetInt16(uint32_t, int16_t) override { return false; }
    bool SetUInt16(uint32_t key, uint16_t value) override;
    bool SetInt32(uint32_t, int32_t) override { return false; }
    bool SetUInt32(uint32_t key, uint32_t value) override;
    bool SetString(uint32_t key, const ZtString& value) override;
    bool SetInt8List(uint32_t, const std::vector<int8_t>&) override { return false; }
    bool SetUInt8List(uint32_t key, const std::vector<uint8_t>& value) override;
    bool SetInt16List(uint32_t, const std::vector<int16_t>&) override { return false; }
    bool SetUInt16List(uint32_t key, const std::vector<uint16_t>& value) override;
    bool SetInt32List(uint32_t, const std::vector<int32_t>&) override { return false; }
    bool SetUInt32List(uint32_t key, const std::vector<uint32_t>& value) override;
    bool SetStringList(uint32_t, const std::vector<ZtString>&) override { return false; }

private:
    OnBFormatConfigSet* m_set;
    OnBDynamicConfig* m_dynamic;
};
