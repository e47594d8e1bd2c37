// The stored bytes of array fields: arrays of plain elements (integers, bools, references,
// rectangles and structures of them) are coded in one pass over a plan of their values, those with
// texts and inner arrays are read by a plan of their values too; the bytes must be those of the
// format, value by value, and read back to the same elements.
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbValueCodec.h"
#include "Projects/Database/tests/TestRecords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// Element structures of the cases: a plain one of every kind of value (with padding between them)
// holding a nested plain structure, and one holding a text, which is coded value by value.
struct ArrayCodingSample {
    bool m_flag = false;
    int8_t m_small = 0;
    uint16_t m_word = 0;
    // With the usual 8-byte alignment there are four unused bytes in front of this field in
    // memory. The stored form has none: flag, small, word and big take 1 + 1 + 2 + 8 bytes, and a
    // whole element takes 44.
    int64_t m_big = 0;
    dbRectangle m_rect;
    TestPoint m_point;
    dbReference<TestTag> m_tag;
    uint32_t m_unsigned = 0;
    DB_STRUCT_CLASS();
};

// The text is a pointer to characters that this structure does not own, so whatever holds them has
// to outlive it: a literal when writing, the string pool after reading.
struct ArrayCodingNamed {
    int16_t m_weight = 0;
    const char16_t* m_text = nullptr;
    DB_STRUCT_CLASS();
};

struct ArrayCodingNested {
    int32_t m_id = 0;
    // Stored with a count of its own, so elements of this type differ in length even before the
    // text.
    dbArray<int16_t> m_inner;
    const char16_t* m_text = nullptr;
    // Comes after the array and the text on purpose of position: it reads correctly only if both
    // lengths before it were followed exactly.
    bool m_flag = false;
    DB_STRUCT_CLASS();
};

// Values of every width beside a text: the whole element is read value by value.
struct ArrayCodingMixed {
    bool m_flag = false;
    int8_t m_small = 0;
    uint16_t m_word = 0;
    int32_t m_number = 0;
    // The one 8-byte value here; the second element of the width test puts 2^32 in it, which a
    // 4-byte read would turn into 0.
    int64_t m_big = 0;
    dbReference<TestTag> m_tag;
    const char16_t* m_text = nullptr;
    uint32_t m_unsigned = 0;
    DB_STRUCT_CLASS();
};

// One array field for each kind of element. The tests pick a field by its name and hand its
// descriptor to the codec, so a new kind needs a member here and an entry in the description
// below.
struct ArrayCodingHolder {
    dbArray<int32_t> m_numbers;
    dbArray<int8_t> m_bytes;
    dbArray<uint64_t> m_wide;
    dbArray<dbReference<TestTag>> m_tags;
    dbArray<dbRectangle> m_rects;
    dbArray<ArrayCodingSample> m_samples;
    dbArray<ArrayCodingNamed> m_named;
    dbArray<ArrayCodingNested> m_nested;
    // The elements are arrays themselves, with no structure around them.
    dbArray<dbArray<int16_t>> m_matrix;
    dbArray<const char16_t*> m_words;
    dbArray<ArrayCodingMixed> m_mixed;
    DB_STRUCT_CLASS();
};

// The values are stored in the order listed here, which is also the order of declaration.
// Reordering a list changes the expected bytes of that type in the tests.
DB_DESCRIBE(ArrayCodingSample, DB_FIELD(m_flag), DB_FIELD(m_small), DB_FIELD(m_word), DB_FIELD(m_big), DB_FIELD(m_rect),
    DB_FIELD(m_point), DB_FIELD(m_tag), DB_FIELD(m_unsigned))
DB_DESCRIBE(ArrayCodingNamed, DB_FIELD(m_weight), DB_FIELD(m_text))
DB_DESCRIBE(ArrayCodingNested, DB_FIELD(m_id), DB_FIELD(m_inner), DB_FIELD(m_text), DB_FIELD(m_flag))
DB_DESCRIBE(ArrayCodingMixed, DB_FIELD(m_flag), DB_FIELD(m_small), DB_FIELD(m_word), DB_FIELD(m_number),
    DB_FIELD(m_big), DB_FIELD(m_tag), DB_FIELD(m_text), DB_FIELD(m_unsigned))
DB_DESCRIBE(ArrayCodingHolder, DB_FIELD(m_numbers), DB_FIELD(m_bytes), DB_FIELD(m_wide), DB_FIELD(m_tags),
    DB_FIELD(m_rects), DB_FIELD(m_samples), DB_FIELD(m_named), DB_FIELD(m_nested), DB_FIELD(m_matrix),
    DB_FIELD(m_words), DB_FIELD(m_mixed))

namespace object_db_array_coding_test {

namespace {

// Takes int values so that 0xff can be written without a narrowing error. Bytes are appended one
// by one, so zeros stay part of the string instead of ending it.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

// Makes a failed comparison readable. The cast to unsigned char keeps a byte such as 0xfe at 254
// where char is signed, giving "fe".
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        text += digits[(static_cast<unsigned char>(c) >> 4) & 15];
        text += digits[static_cast<unsigned char>(c) & 15];
    }
    return text;
}

// The result of the lookup is dereferenced at once, so the name has to be that of a described
// field of ArrayCodingHolder.
const dbFieldDescriptor& Field(const char* name)
{
    return *ArrayCodingHolder::dbDescribe().findField(name);
}

// Each seed gives a predictable value in every field. Seed 1 yields true, -1, 0xfffe, -2, the
// rectangle 1, -1, 2, 0x7fffffff, the point -3, 1, tag 101 and 0xfffffff1. The byte lists below
// are worked out from these formulas, so a change here has to be carried over to them.
ArrayCodingSample Sample(int seed)
{
    ArrayCodingSample sample;
    sample.m_flag = seed % 2 == 1;
    sample.m_small = static_cast<int8_t>(-seed);
    sample.m_word = static_cast<uint16_t>(0xFFFF - seed);
    sample.m_big = -2 * seed;
    sample.m_rect = dbRectangle(seed, -seed, 2 * seed, 0x7FFFFFFF);
    sample.m_point = TestPoint { -3 * seed, seed };
    sample.m_tag = dbReference<TestTag>(static_cast<oid_t>(seed + 100));
    sample.m_unsigned = 0xFFFFFFF0u + static_cast<uint32_t>(seed);
    return sample;
}

// Compares field by field, because the padding between the fields has no defined content and a
// comparison of raw memory could fail for equal samples.
bool SameSample(const ArrayCodingSample& a, const ArrayCodingSample& b)
{
    return a.m_flag == b.m_flag && a.m_small == b.m_small && a.m_word == b.m_word && a.m_big == b.m_big
        && a.m_rect == b.m_rect && a.m_point.m_x == b.m_point.m_x && a.m_point.m_y == b.m_point.m_y
        && a.m_tag == b.m_tag && a.m_unsigned == b.m_unsigned;
}

// Takes a reference and copies the raw byte. Reading the value as a bool would hide, or leave
// undefined, a stored byte other than 0 or 1.
int ByteOf(const bool& flag)
{
    unsigned char byte;
    std::memcpy(&byte, &flag, 1);
    return byte;
}

// Makes null and empty texts equal, since a null text is stored with length 0 and cannot be told
// from an empty one afterwards.
std::u16string TextOf(const char16_t* text)
{
    return text ? std::u16string(text) : std::u16string();
}

bool SameNested(const dbArray<ArrayCodingNested>& a, const dbArray<ArrayCodingNested>& b)
{
    // Checked first, because the loop indexes both arrays by the size of a.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].m_id != b[i].m_id || a[i].m_inner != b[i].m_inner || TextOf(a[i].m_text) != TextOf(b[i].m_text)
            || a[i].m_flag != b[i].m_flag)
            return false;
    }
    return true;
}

} // namespace

TEST(ObjectDbArrayCoding, ArraysAreStoredValueByValueAndReadBackAlike)
{
    struct Case {
        const char* name;
        const char* field;
        std::function<void(ArrayCodingHolder&)> fill;
        // The expected bytes: the count, which takes one byte at these sizes, then the elements
        // without gaps and with the low byte first. A text is its length in characters followed by
        // two bytes for each, so "Ab" is 2, 'A', 0, 'b', 0.
        std::string stored;
        // Called with the written holder first and the read one second.
        std::function<bool(const ArrayCodingHolder&, const ArrayCodingHolder&)> same;
    } const cases[] = {
        { "int32", "m_numbers",
            [](ArrayCodingHolder& h) {
                h.m_numbers.append(1);
                // Stored as fe ff ff ff, the two's complement of 2 with the low byte first.
                h.m_numbers.append(-2);
                h.m_numbers.append(INT32_MAX);
            },
            Bytes({ 3, 1, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x7f }),
            [](const ArrayCodingHolder& a, const ArrayCodingHolder& b) { return a.m_numbers == b.m_numbers; } },
        { "int8", "m_bytes",
            [](ArrayCodingHolder& h) {
                h.m_bytes.append(-1);
                h.m_bytes.append(127);
            },
            Bytes({ 2, 0xff, 0x7f }),
            [](const ArrayCodingHolder& a, const ArrayCodingHolder& b) { return a.m_bytes == b.m_bytes; } },
        { "uint64", "m_wide",
            [](ArrayCodingHolder& h) {
                h.m_wide.append(UINT64_MAX);
                // Eight different bytes make the byte order visible: the list ends with 8, 7, 6
                // down to 1.
                h.m_wide.append(0x0102030405060708ULL);
            },
            Bytes({ 2, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 8, 7, 6, 5, 4, 3, 2, 1 }),
            [](const ArrayCodingHolder& a, const ArrayCodingHolder& b) { return a.m_wide == b.m_wide; } },
        { "references", "m_tags",
            [](ArrayCodingHolder& h) {
                // A reference is stored as its four-byte id, and the null reference as four zeros.
                h.m_tags.append(dbReference<TestTag>(0x01020304));
                h.m_tags.append(dbReference<TestTag>());
            },
            Bytes({ 2, 4, 3, 2, 1, 0, 0, 0, 0 }),
            [](const ArrayCodingHolder& a, const ArrayCodingHolder& b) { return a.m_tags == b.m_tags; } },
        { "rectangles", "m_rects", [](ArrayCodingHolder& h) { h.m_rects.append(dbRectangle(-1, 2, -3, 4)); },
            Bytes({ 1, 0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0, 0xfd, 0xff, 0xff, 0xff, 4, 0, 0, 0 }),
            [](const ArrayCodingHolder& a, const ArrayCodingHolder& b) { return a.m_rects == b.m_rects; } },
        { "plain structures", "m_samples",
            [](ArrayCodingHolder& h) {
                h.m_samples.append(Sample(1));
                // The second element has to start right after the 44 bytes of the first, so the
                // whole array takes 1 + 2 * 44 = 89 bytes.
                h.m_samples.append(Sample(2));
            },
            Bytes({ 2,
                // flag, small, word, big
                1, 0xff, 0xfe, 0xff, 0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                // rect 1, -1, 2, 0x7fffffff
                1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f,
                // point -3, 1; tag 101; unsigned 0xfffffff1
                0xfd, 0xff, 0xff, 0xff, 1, 0, 0, 0, 101, 0, 0, 0, 0xf1, 0xff, 0xff, 0xff, 0, 0xfe, 0xfd, 0xff, 0xfc,
                0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 2, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, 4, 0, 0, 0, 0xff, 0xff,
                0xff, 0x7f, 0xfa, 0xff, 0xff, 0xff, 2, 0, 0, 0, 102, 0, 0, 0, 0xf2, 0xff, 0xff, 0xff }),
            [](const ArrayCodingHolder& a, const ArrayCodingHolder& b) {
                return a.m_samples.size() == b.m_samples.size() && SameSample(a.m_samples[0], b.m_samples[0])
                    && SameSample(a.m_samples[1], b.m_samples[1]);
            } },
        { "one plain structure", "m_samples", [](ArrayCodingHolder& h) { h.m_samples.append(Sample(0)); },
            Bytes({ 1, 0, 0, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff,
                0x7f, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0xf0, 0xff, 0xff, 0xff }),
            [](const ArrayCodingHolder& a, const ArrayCodingHolder& b) {
                return a.m_samples.size() == 1 && SameSample(a.m_samples[0], b.m_samples[0]);
            } },
        { "structures with a text", "m_named",
            [](ArrayCodingHolder& h) {
                h.m_named.append(ArrayCodingNamed { -2, u"Ab" });
                // The null text takes one byte, its length 0.
                h.m_named.append(ArrayCodingNamed { 3, nullptr });
            },
            Bytes({ 2, 0xfe, 0xff, 2, 'A', 0, 'b', 0, 3, 0, 0 }),
            [](const ArrayCodingHolder& a, const ArrayCodingHolder& b) {
                // The strings are built directly from the pointers read, which is valid only if
                // the null text comes back as a pointer to an empty one.
                return a.m_named.size() == 2 && a.m_named[0].m_weight == b.m_named[0].m_weight
                    && std::u16string(b.m_named[0].m_text) == u"Ab" && std::u16string(b.m_named[1].m_text).empty();
            } },
        { "structures with an inner array and a text", "m_nested",
            [](ArrayCodingHolder& h) {
                ArrayCodingNested first;
                first.m_id = -1;
                first.m_inner.append(1);
                first.m_inner.append(-2);
                first.m_text = u"Ab";
                first.m_flag = true;
                // Inner array and text keep their defaults and cost one zero byte each, so this
                // element takes 4 + 1 + 1 + 1 = 7 bytes against 15 for the first.
                ArrayCodingNested second;
                second.m_id = 256;
                h.m_nested.append(first);
                h.m_nested.append(second);
            },
            Bytes({ 2,
                // -1, [1, -2], "Ab", true
                0xff, 0xff, 0xff, 0xff, 2, 1, 0, 0xfe, 0xff, 2, 'A', 0, 'b', 0, 1,
                // 256, [], "", false
                0, 1, 0, 0, 0, 0, 0 }),
            [](const ArrayCodingHolder& a, const ArrayCodingHolder& b) { return SameNested(a.m_nested, b.m_nested); } },
        { "arrays of arrays", "m_matrix",
            [](ArrayCodingHolder& h) {
                // The middle row stays empty and is stored as a single 0 between the other two.
                h.m_matrix.resize(3);
                h.m_matrix[0].append(3);
                h.m_matrix[2].append(-1);
                h.m_matrix[2].append(2);
            },
            Bytes({ 3, 1, 3, 0, 0, 2, 0xff, 0xff, 2, 0 }),
            [](const ArrayCodingHolder& a, const ArrayCodingHolder& b) { return a.m_matrix == b.m_matrix; } },
        { "texts", "m_words",
            [](ArrayCodingHolder& h) {
                h.m_words.append(u"x");
                h.m_words.append(nullptr);
            },
            Bytes({ 2, 1, 'x', 0, 0 }),
            [](const ArrayCodingHolder&, const ArrayCodingHolder& b) {
                // The characters are compared, not the pointers, which point elsewhere after
                // reading.
                return b.m_words.size() == 2 && TextOf(b.m_words[0]) == u"x" && TextOf(b.m_words[1]).empty();
            } },
        { "empty", "m_samples", [](ArrayCodingHolder&) {}, Bytes({ 0 }),
            [](const ArrayCodingHolder&, const ArrayCodingHolder& b) { return b.m_samples.empty(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const dbFieldDescriptor& field = Field(c.field);
        ArrayCodingHolder written;
        c.fill(written);
        std::string stored;
        // access gives the address of the field inside the holder, so the same descriptor serves
        // the written and the read object.
        dbValueCodec::encodeArray(field, field.access(&written), stored);
        EXPECT_EQ(Hex(stored), Hex(c.stored));
        ArrayCodingHolder read;
        // What was there before is replaced.
        read.m_samples.append(Sample(9));
        // Passed to the decoder for the texts it reads, so it has to live until the comparison
        // below is done.
        dbStringPool pool;
        // Reads the expected bytes and not those just written, so matching mistakes in both
        // directions cannot cancel out.
        dbValueCodec::decodeArray(field, field.access(&read), c.stored.data(), c.stored.size(), pool);
        EXPECT_TRUE(c.same(written, read));
    }
}

TEST(ObjectDbArrayCoding, TextsOfEveryLengthReadBackWhole)
{
    // Short texts are copied in pieces of their own sizes: each length up to beyond the longest
    // of them, in one array, each text of other characters than its neighbours.
    const std::u16string letters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::vector<std::u16string> texts;
    // Each text starts at the letter of its own length: length 3 is "def". The longest starts at
    // 20 and ends before 40, well within the 52 letters.
    for (size_t length = 0; length <= 20; ++length)
        texts.push_back(letters.substr(length % 26, length));
    const dbFieldDescriptor& field = Field("m_words");
    ArrayCodingHolder written;
    // Starts only when the list of texts is complete. The array keeps bare pointers, and growing
    // the vector could still move the characters of short strings.
    for (const std::u16string& text : texts)
        written.m_words.append(text.c_str());
    std::string stored;
    dbValueCodec::encodeArray(field, field.access(&written), stored);
    ArrayCodingHolder read;
    dbStringPool pool;
    // Reads back what was just encoded; the exact bytes of texts are checked in the test above.
    dbValueCodec::decodeArray(field, field.access(&read), stored.data(), stored.size(), pool);
    ASSERT_EQ(read.m_words.size(), texts.size());
    // The index is also the length of the text.
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(TextOf(read.m_words[i]), texts[i]) << "length " << i;
}

TEST(ObjectDbArrayCoding, StoredValuesReadIntoTheirFieldsWidths)
{
    // Bytes as the format has them, a bool's byte any value but 0: every value lands in its field
    // whole, a bool as true, both in an element read value by value and in a plain one with padding.
    const std::string mixed = Bytes({ 2,
        // flag 2, -2, 0xfffe, -3, -4, tag 0x01020304, "é", 0xfffffff0
        2, 0xfe, 0xfe, 0xff, 0xfd, 0xff, 0xff, 0xff, 0xfc, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 4, 3, 2, 1, 1,
        0xe9, 0, 0xf0, 0xff, 0xff, 0xff,
        // flag 0, 127, 1, INT32_MAX, 2^32, no tag, "", 7
        0, 0x7f, 1, 0, 0xff, 0xff, 0xff, 0x7f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0 });
    // Used for both decodes below, which fill different fields of it.
    ArrayCodingHolder read;
    dbStringPool pool;
    const dbFieldDescriptor& mixedField = Field("m_mixed");
    dbValueCodec::decodeArray(mixedField, mixedField.access(&read), mixed.data(), mixed.size(), pool);
    ASSERT_EQ(read.m_mixed.size(), 2u);
    const ArrayCodingMixed& a = read.m_mixed[0];
    // The byte itself: a bool holding 2 may test as true and still be written back as 2.
    EXPECT_EQ(ByteOf(a.m_flag), 1);
    EXPECT_EQ(a.m_small, -2);
    EXPECT_EQ(a.m_word, 0xfffe);
    EXPECT_EQ(a.m_number, -3);
    EXPECT_EQ(a.m_big, -4);
    EXPECT_EQ(a.m_tag.getOid(), 0x01020304u);
    // One character in the stored length, although it takes two bytes, e9 and 00.
    EXPECT_EQ(TextOf(a.m_text), u"\u00e9");
    EXPECT_EQ(a.m_unsigned, 0xfffffff0u);
    const ArrayCodingMixed& b = read.m_mixed[1];
    EXPECT_FALSE(b.m_flag);
    EXPECT_EQ(b.m_small, 127);
    EXPECT_EQ(b.m_word, 1);
    EXPECT_EQ(b.m_number, INT32_MAX);
    // Stored as 0, 0, 0, 0, 1, 0, 0, 0, so the value is lost unless all eight bytes are read.
    EXPECT_EQ(b.m_big, int64_t(1) << 32);
    EXPECT_EQ(b.m_tag.getOid(), 0u);
    EXPECT_EQ(TextOf(b.m_text), u"");
    EXPECT_EQ(b.m_unsigned, 7u);
    // Written again, the bool is the format's 1.
    std::string written;
    dbValueCodec::encodeArray(mixedField, mixedField.access(&read), written);
    std::string expected = mixed;
    // Index 0 is the count and index 1 the flag of the first element, the one byte that may
    // change, from 2 to 1.
    expected[1] = 1;
    EXPECT_EQ(Hex(written), Hex(expected));

    std::string plain = Bytes({ 1, 0, 0, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff,
        0xff, 0xff, 0x7f, 0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0xf0, 0xff, 0xff, 0xff });
    // The flag byte of the single sample, whose other bytes are those of Sample(0). 0x40 has its
    // lowest bit clear, so a decoder that looked at that bit alone would read false.
    plain[1] = 0x40;
    const dbFieldDescriptor& samples = Field("m_samples");
    dbValueCodec::decodeArray(samples, samples.access(&read), plain.data(), plain.size(), pool);
    ASSERT_EQ(read.m_samples.size(), 1u);
    EXPECT_EQ(ByteOf(read.m_samples[0].m_flag), 1);
    ArrayCodingSample expectedSample = Sample(0);
    expectedSample.m_flag = true;
    // The other fields must not be disturbed by the correction of the flag.
    EXPECT_TRUE(SameSample(read.m_samples[0], expectedSample));
}

TEST(ObjectDbArrayCoding, StoredArraysThatDoNotFitTheirCountAreRefused)
{
    struct Case {
        const char* name;
        // Read as int32_t elements, the rows hold 8 bytes where 3 * 4 are needed, 5 where one
        // element takes 4, and 6 where two take 8. So the count has to match the data exactly,
        // with neither too few bytes nor any left over.
        std::string stored;
    } const cases[] = {
        { "a count beyond the data", Bytes({ 3, 1, 0, 0, 0, 2, 0, 0, 0 }) },
        { "bytes after the last element", Bytes({ 1, 1, 0, 0, 0, 9 }) },
        { "half an element", Bytes({ 2, 1, 0, 0, 0, 2, 0 }) },
    };
    const dbFieldDescriptor& numbers = Field("m_numbers");
    const dbFieldDescriptor& samples = Field("m_samples");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArrayCodingHolder read;
        dbStringPool pool;
        EXPECT_THROW(dbValueCodec::decodeArray(numbers, numbers.access(&read), c.stored.data(), c.stored.size(), pool),
            dbException);
        // The same bytes are refused for the structure as well: none of the rows comes near the 44
        // bytes of one element.
        EXPECT_THROW(dbValueCodec::decodeArray(samples, samples.access(&read), c.stored.data(), c.stored.size(), pool),
            dbException);
    }
    // Elements with an inner array and a text are read value by value: each value is bounded too.
    const Case nestedCases[] = {
        { "a count beyond the data", Bytes({ 2, 0, 0, 0, 0, 0, 0, 0 }) },
        { "a text longer than the data", Bytes({ 1, 0, 0, 0, 0, 0, 5, 'A', 0, 0 }) },
        { "an inner count beyond the data", Bytes({ 1, 0, 0, 0, 0, 9, 1, 0, 0, 0 }) },
        { "the second element cut short", Bytes({ 2, 0, 0, 0, 0, 0, 4, 'a', 0, 'b', 0, 'c', 0, 'd', 0, 1, 7, 0, 0 }) },
        { "bytes after the last element", Bytes({ 1, 0, 0, 0, 0, 0, 0, 0, 9 }) },
    };
    // The shortest nested element takes 7 bytes, so the first row has data for one element of two.
    // In the second row a text of 5 characters needs 10 bytes and finds 3; in the third, 9 inner
    // values need 18 and find 4. The fourth breaks off after 3 of the 4 bytes of the second id,
    // and the last leaves one byte over.
    const dbFieldDescriptor& nested = Field("m_nested");
    for (const Case& c : nestedCases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so nothing that a failed read left behind reaches the next one.
        ArrayCodingHolder read;
        dbStringPool pool;
        EXPECT_THROW(dbValueCodec::decodeArray(nested, nested.access(&read), c.stored.data(), c.stored.size(), pool),
            dbException);
    }
}

} // namespace object_db_array_coding_test
