/*
 * Describes the fields of the test records to the database layer and registers TestTag and
 * TestPlace as tables; the other three types are only described, since they are embedded in
 * records.
 */
#include "Projects/Database/tests/TestRecords.h"

// Members missing from these lists, such as m_notStored of TestPlace, are not stored.
DB_DESCRIBE(TestPoint, DB_FIELD(m_x), DB_FIELD(m_y))
DB_DESCRIBE(TestLabel, DB_FIELD(m_text), DB_FIELD(m_weight), DB_FIELD(m_tag), DB_FIELD(m_points))
DB_DESCRIBE(TestPlacement, DB_KEY(m_level, dbIndexed), DB_FIELD(m_anchor))

DB_DESCRIBE(TestTag, DB_KEY(m_code, dbIndexed), DB_FIELD(m_value), DB_FIELD(m_labels))
DB_REGISTER_TABLE(TestTag)

DB_DESCRIBE(TestPlace, DB_KEY(m_key, dbIndexed), DB_FIELD(m_open), DB_FIELD(m_small), DB_FIELD(m_byte),
    DB_FIELD(m_short), DB_FIELD(m_ushort), DB_FIELD(m_int), DB_FIELD(m_uint), DB_FIELD(m_big), DB_FIELD(m_name),
    DB_FIELD(m_tag), DB_FIELD(m_rect), DB_KEY(m_placement, dbIndexed), DB_FIELD(m_numbers), DB_FIELD(m_words),
    DB_FIELD(m_tags), DB_FIELD(m_labels), DB_FIELD(m_matrix))
DB_REGISTER_TABLE(TestPlace)
