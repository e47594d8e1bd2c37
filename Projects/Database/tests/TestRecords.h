/*
 * Declares two record classes, TestTag and TestPlace, and three structs that are embedded in them
 * by value or in arrays. The nesting goes several levels deep: a place holds labels, and a label
 * holds points and a reference back to a tag.
 */
#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// Record classes of the object-database layer's own tests: every stored field type once.

class TestTag;

struct TestPoint {
    int32_t m_x = 0;
    int32_t m_y = 0;
    DB_STRUCT_CLASS();
};

struct TestLabel {
    const char16_t* m_text = nullptr;
    int16_t m_weight = 0;
    // A reference needs only the forward declaration of TestTag, which breaks the circle: TestTag
    // itself holds an array of labels.
    dbReference<TestTag> m_tag;
    dbArray<TestPoint> m_points;
    DB_STRUCT_CLASS();
};

struct TestPlacement {
    uint8_t m_level = 0;
    TestPoint m_anchor;
    DB_STRUCT_CLASS();
};

class TestTag {
public:
    const char16_t* m_code = nullptr;
    int32_t m_value = 0;
    dbArray<TestLabel> m_labels;
    DB_RECORD_CLASS();
};

class TestPlace {
public:
    int64_t m_key = 0;
    bool m_open = false;
    int8_t m_small = 0;
    uint8_t m_byte = 0;
    int16_t m_short = 0;
    uint16_t m_ushort = 0;
    int32_t m_int = 0;
    uint32_t m_uint = 0;
    uint64_t m_big = 0;
    const char16_t* m_name = nullptr;
    dbReference<TestTag> m_tag;
    dbRectangle m_rect;
    TestPlacement m_placement;
    dbArray<int32_t> m_numbers;
    dbArray<const char16_t*> m_words;
    dbArray<dbReference<TestTag>> m_tags;
    dbArray<TestLabel> m_labels;
    dbArray<dbArray<int16_t>> m_matrix;
    // Left out of the field description, so a record object starts with the 7 given here.
    int32_t m_notStored = 7;
    DB_RECORD_CLASS();
};
