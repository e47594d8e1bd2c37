#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

class OnBFormatConfigSet;

// Writes one house-number record (layout: OnBHouseNumberRange) into a byte array that the writer
// sizes: SetKind first, then the properties and data in any order, texts appended in their order.
// Every setter reads its value back through OnBHouseNumberRange; a value that does not fit its
// field, and a value that reads back different, are reported to the assertion handler (source: the
// writer class) and the low bits that fit are kept.
class OnBHouseNumberRangeWriter {
public:
    OnBHouseNumberRangeWriter(std::vector<uint8_t>& record, OnBFormatConfigSet& set)
        : m_record(record)
        , m_set(set)
    {
    }
    virtual ~OnBHouseNumberRangeWriter() { }
    OnBHouseNumberRangeWriter(const OnBHouseNumberRangeWriter&) = delete;
    OnBHouseNumberRangeWriter& operator=(const OnBHouseNumberRangeWriter&) = delete;

    // Starts a record of kind 1 to 6: the array becomes the kind's fixed part, zeroed, with the kind
    // stored. Another kind is reported and leaves the array empty.
    void SetKind(uint32_t kind);
    uint32_t GetKind() const { return m_kind; }

    void SetLeftSide(bool left);
    // Kinds 1, 2 and 4 only; others are reported.
    void SetMixed(bool mixed);
    void SetAscending(bool ascending);
    // Kind 1 keeps steps up to 13 in byte 0 and kind 2 up to 6; a larger step takes the escape
    // and a byte of its own (the record grows by one). Steps above 255 are reported.
    void SetEdgeStep(uint32_t step);

    // The end record of a house-number list, appended to out.
    static void AppendEndRecord(std::vector<uint8_t>& out);

protected:
    // Appends text in UTF-8 with its zero byte; returns its position.
    uint32_t AppendText(const ZtString& text);
    void SetU16(uint32_t position, uint32_t value, int32_t line);
    void SetU32(uint32_t position, uint32_t value, int32_t line);
    // Reports line of source when good is false.
    static void Check(bool good, const char* source, int32_t line);

    std::vector<uint8_t>& m_record;
    OnBFormatConfigSet& m_set;
    uint32_t m_kind = 0;
};
