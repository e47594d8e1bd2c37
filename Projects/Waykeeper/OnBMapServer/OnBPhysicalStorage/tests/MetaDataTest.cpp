/*
 * Pins the byte format of the metadata controller from both sides: setters fill it and Serialize
 * writes a block, while Parse hands a block entry by entry to a receiver and Load refills a
 * controller. An entry is a three-byte little-endian key, one type code and the value; texts end
 * in a NUL and lists start with a 16-bit count. RecordingReceiver turns deliveries into text
 * lines, so parse results compare as plain strings. Refusals are counted by an AssertionRecorder
 * created in a narrow scope, which keeps the counts of different cases apart.
 */
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeneral/OnBStorageMetaDataController.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace meta_data_test {

namespace {

typedef std::vector<uint8_t> Bytes;

// Records what a parse delivers, as "key:type:value" lines.
class RecordingReceiver : public MetaDataReceiver {
public:
    std::vector<std::string> m_seen;

    // The type is the fixed number of the setter that called, not something read from the block,
    // so a value sent to the wrong setter shows up in the line.
    void Add(uint32_t key, int type, const std::string& value)
    {
        m_seen.push_back(std::to_string(key) + ":" + std::to_string(type) + ":" + value);
    }
    // std::to_string promotes 8-bit elements to int, so -1 and 1 give "-1,1" and not two
    // characters. An empty list gives an empty string.
    template<class T> static std::string Join(const std::vector<T>& list)
    {
        std::string out;
        for (T v : list)
            out += (out.empty() ? "" : ",") + std::to_string(v);
        return out;
    }
    // The comma operator records the value first and then yields true as the result of the setter.
    bool SetInt8(uint32_t k, int8_t v) override { return Add(k, 1, std::to_string(v)), true; }
    bool SetUInt8(uint32_t k, uint8_t v) override { return Add(k, 2, std::to_string(v)), true; }
    bool SetInt16(uint32_t k, int16_t v) override { return Add(k, 3, std::to_string(v)), true; }
    bool SetUInt16(uint32_t k, uint16_t v) override { return Add(k, 4, std::to_string(v)), true; }
    bool SetInt32(uint32_t k, int32_t v) override { return Add(k, 5, std::to_string(v)), true; }
    bool SetUInt32(uint32_t k, uint32_t v) override { return Add(k, 6, std::to_string(v)), true; }
    bool SetString(uint32_t k, const ZtString& v) override
    {
        return Add(k, 7, std::string(v.ToUtf8().GetConstData())), true;
    }
    bool SetInt8List(uint32_t k, const std::vector<int8_t>& v) override { return Add(k, 8, Join(v)), true; }
    bool SetUInt8List(uint32_t k, const std::vector<uint8_t>& v) override { return Add(k, 9, Join(v)), true; }
    bool SetInt16List(uint32_t k, const std::vector<int16_t>& v) override { return Add(k, 10, Join(v)), true; }
    bool SetUInt16List(uint32_t k, const std::vector<uint16_t>& v) override { return Add(k, 11, Join(v)), true; }
    bool SetInt32List(uint32_t k, const std::vector<int32_t>& v) override { return Add(k, 12, Join(v)), true; }
    bool SetUInt32List(uint32_t k, const std::vector<uint32_t>& v) override { return Add(k, 13, Join(v)), true; }
    bool SetStringList(uint32_t k, const std::vector<ZtString>& v) override
    {
        std::string out;
        // The mark follows each text instead of separating them, so an empty text would still
        // show: "a" and "bc" give "a;bc;".
        for (const ZtString& s : v)
            out += std::string(s.ToUtf8().GetConstData()) + ";";
        return Add(k, 14, out), true;
    }
};

Bytes Serialized(const OnBStorageMetaDataController& controller)
{
    Bytes out;
    controller.Serialize(out);
    return out;
}

} // namespace

TEST(OnBStorageMetaDataController, SerialisesEntriesByTheKeyTable)
{
    struct Case {
        const char* name;
        std::function<bool(OnBStorageMetaDataController&)> set;
        Bytes expected;
    };
    // Key 179 with three values takes 18 bytes: B3 00 00 for the key, 0D for the type, 03 00 for
    // the count and three values of four bytes. "Ab" takes 7 because its NUL is stored, and an
    // empty list still writes a count of zero.
    const Case cases[] = {
        { "key 5 as u8", [](OnBStorageMetaDataController& c) { return c.SetUInt8(5, 10); }, { 0x05, 0, 0, 2, 0x0A } },
        { "key 2 as text", [](OnBStorageMetaDataController& c) { return c.SetString(2, ZtString("Ab")); },
            { 0x02, 0, 0, 7, 0x41, 0x62, 0 } },
        { "key 179 as u32 list",
            [](OnBStorageMetaDataController& c) {
                return c.SetUInt32List(179, { 1, 2, 3 });
            },
            { 0xB3, 0, 0, 0x0D, 3, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0 } },
        { "key 14 as u16", [](OnBStorageMetaDataController& c) { return c.SetUInt16(14, 0x1234); },
            { 14, 0, 0, 4, 0x34, 0x12 } },
        { "key 160 as u32", [](OnBStorageMetaDataController& c) { return c.SetUInt32(160, 7); },
            { 160, 0, 0, 6, 7, 0, 0, 0 } },
        { "key 48 as u8 list",
            [](OnBStorageMetaDataController& c) {
                return c.SetUInt8List(48, { 9, 8 });
            },
            { 48, 0, 0, 9, 2, 0, 9, 8 } },
        { "key 29 as u16 list", [](OnBStorageMetaDataController& c) { return c.SetUInt16List(29, {}); },
            { 29, 0, 0, 11, 0, 0 } },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        OnBStorageMetaDataController controller;
        EXPECT_TRUE(c.set(controller)) << c.name;
        EXPECT_EQ(Serialized(controller), c.expected) << c.name;
        EXPECT_EQ(recorder.Count(), 0u) << c.name;
    }
}

TEST(OnBStorageMetaDataController, SettersRefuseKeysOfAnotherType)
{
    struct Case {
        const char* name;
        std::function<bool(OnBStorageMetaDataController&)> set;
        int32_t line;
    };
    // The numbers are compared with the line of the last recorded assertion, so moving code in the
    // controller's source changes them. Keys 0 and 181 share 456 because both go through SetUInt8.
    const Case cases[] = {
        { "key 5 as u16", [](OnBStorageMetaDataController& c) { return c.SetUInt16(5, 1); }, 492 },
        { "key 0 as u8", [](OnBStorageMetaDataController& c) { return c.SetUInt8(0, 1); }, 456 },
        { "key 181 as u8", [](OnBStorageMetaDataController& c) { return c.SetUInt8(181, 1); }, 456 },
        { "key 5 as i8", [](OnBStorageMetaDataController& c) { return c.SetInt8(5, 1); }, 438 },
        { "key 2 as text list", [](OnBStorageMetaDataController& c) { return c.SetStringList(2, {}); }, 672 },
        { "key 8 as i32 list", [](OnBStorageMetaDataController& c) { return c.SetInt32List(8, {}); }, 636 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        OnBStorageMetaDataController controller;
        // A valid entry goes in first, so that the checks below can show that a refused call
        // leaves the count and the stored bytes as they were.
        controller.SetUInt8(6, 1);
        EXPECT_FALSE(c.set(controller)) << c.name;
        EXPECT_EQ(recorder.LastLine(), c.line) << c.name;
        EXPECT_EQ(controller.GetCount(), 1) << c.name;
        EXPECT_EQ(Serialized(controller), (Bytes { 6, 0, 0, 2, 1 })) << c.name;
    }
}

TEST(OnBStorageMetaDataController, OrderFollowsTheBucketsAndReplacingKeepsThePlace)
{
    OnBStorageMetaDataController controller;
    // The three old bytes show that Serialize empties its output even when there is nothing to
    // write.
    Bytes empty { 1, 2, 3 };
    EXPECT_EQ(controller.Serialize(empty), 0u);
    EXPECT_TRUE(empty.empty());

    // Keys 9, 10 and 11 share bucket 2 (key / 4 mod 235); the newest comes first. Key 5 is bucket 1.
    controller.SetUInt8(9, 1);
    controller.SetUInt8(10, 2);
    controller.SetUInt8(11, 3);
    controller.SetUInt8(5, 4);
    controller.SetUInt8(10, 20); // replaced in place
    EXPECT_EQ(controller.GetCount(), 4);
    // Key 5 leads although it was set after the others, because bucket 1 is written before bucket
    // 2. Then come 11, 10 and 9, with 20 in the place that key 10 already had.
    const Bytes expected { 5, 0, 0, 2, 4, 11, 0, 0, 2, 3, 10, 0, 0, 2, 20, 9, 0, 0, 2, 1 };
    EXPECT_EQ(Serialized(controller), expected);
}

TEST(OnBStorageMetaDataController, ListsLongerThan65535ElementsFailTheBlock)
{
    AssertionRecorder recorder;
    OnBStorageMetaDataController controller;
    controller.SetUInt8(5, 1);
    // 65536 does not fit a 16-bit count, which would hold 0. The setter still accepts the list;
    // the error appears in Serialize, which gives up the whole block, including the valid key 5.
    EXPECT_TRUE(controller.SetUInt32List(179, std::vector<uint32_t>(65536, 7)));
    Bytes out;
    bool failed = false;
    EXPECT_EQ(controller.Serialize(out, &failed), 0u);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(out.empty()) << "never a block whose count was cut";
    EXPECT_GE(recorder.Count(), 1u);

    // A list one element shorter replaces the first and the flag goes back to false. The sum is 5
    // bytes for key 5, 6 for the list's key, type and count, and 262140 for its elements, 262151
    // in all.
    EXPECT_TRUE(controller.SetUInt32List(179, std::vector<uint32_t>(65535, 7)));
    EXPECT_EQ(controller.Serialize(out, &failed), 5u + 6u + 4u * 65535u);
    EXPECT_FALSE(failed);
}

TEST(OnBStorageMetaDataController, ParseDeliversEveryTypeAndLoadRestoresTheEntries)
{
    // Every type code once, as a hand-made block; keys need not be in the table for Parse.
    const Bytes block = {
        1, 0, 0, 1, 0xFF, // i8 -1
        2, 0, 0, 2, 200, // u8
        3, 0, 0, 3, 0xFE, 0xFF, // i16 -2
        4, 0, 0, 4, 0x34, 0x12, // u16
        5, 0, 0, 5, 0xFD, 0xFF, 0xFF, 0xFF, // i32 -3
        6, 0, 0, 6, 1, 0, 0, 1, // u32
        7, 0, 0, 7, 'h', 'i', 0, // text
        8, 0, 0, 8, 2, 0, 0xFF, 1, // i8 list
        9, 0, 0, 9, 1, 0, 7, // u8 list
        10, 0, 0, 10, 1, 0, 0xFF, 0xFF, // i16 list
        11, 0, 0, 11, 2, 0, 1, 0, 2, 0, // u16 list
        12, 0, 0, 12, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, // i32 list
        13, 0, 0, 13, 1, 0, 5, 0, 0, 0, // u32 list
        0x10, 0x20, 0x01, 14, 2, 0, 'a', 0, 'b', 'c', 0, // text list, key 0x012010
        9, 9, 9, 9, // four stray bytes are ignored
    };
    RecordingReceiver receiver;
    EXPECT_TRUE(OnBStorageMetaDataController::Parse(block.data(), static_cast<uint32_t>(block.size()), receiver));
    // Values are read low byte first: 34 12 is 0x1234 or 4660, 1 0 0 1 is 16777217, and the key
    // bytes 10 20 01 give 73744.
    const std::vector<std::string> expected = { "1:1:-1", "2:2:200", "3:3:-2", "4:4:4660", "5:5:-3", "6:6:16777217",
        "7:7:hi", "8:8:-1,1", "9:9:7", "10:10:-1", "11:11:1,2", "12:12:-1", "13:13:5", "73744:14:a;bc;" };
    EXPECT_EQ(receiver.m_seen, expected);

    OnBStorageMetaDataController source;
    source.SetUInt8(5, 10);
    source.SetString(2, ZtString("Brand"));
    source.SetUInt16List(29, { 17, 1, 70 });
    source.SetUInt32List(179, { 1, 2, 3 });
    // The four keys fall in buckets 0, 1, 7 and 44, so the newest-first order inside a bucket has
    // no bearing on this round trip.
    const Bytes serialised = Serialized(source);
    OnBStorageMetaDataController loaded;
    EXPECT_TRUE(loaded.Load(serialised.data(), static_cast<uint32_t>(serialised.size())));
    EXPECT_EQ(Serialized(loaded), serialised);
}

TEST(OnBStorageMetaDataController, ParseIsBoundedByTheBlock)
{
    struct Case {
        const char* name;
        Bytes block;
        bool result;
        size_t delivered;
    };
    // Fewer than four bytes cannot hold a key and a type, so they end the parse with true. A
    // broken entry ends it with false and one assertion, but what was delivered before stays
    // delivered, as key 5 is before the unknown type 15. The list that claims 65535 elements
    // delivers nothing, not even the one element that is there.
    const Case cases[] = {
        { "three bytes", { 5, 0, 0 }, true, 0 },
        { "empty", {}, true, 0 },
        { "unknown type", { 5, 0, 0, 2, 1, 6, 0, 0, 15, 1 }, false, 1 },
        { "u32 cut short", { 5, 0, 0, 2, 1, 6, 0, 0, 6, 1, 0, 0 }, false, 1 },
        { "list longer than the block", { 29, 0, 0, 11, 0xFF, 0xFF, 1, 0 }, false, 0 },
        { "text without its NUL", { 2, 0, 0, 7, 'a', 'b' }, false, 0 },
        { "text list cut short", { 2, 0, 0, 14, 2, 0, 'a', 0, 'b' }, false, 0 },
        { "u16 list count cut", { 29, 0, 0, 11, 1 }, false, 0 },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        RecordingReceiver receiver;
        EXPECT_EQ(OnBStorageMetaDataController::Parse(c.block.data(), static_cast<uint32_t>(c.block.size()), receiver),
            c.result)
            << c.name;
        EXPECT_EQ(receiver.m_seen.size(), c.delivered) << c.name;
        EXPECT_EQ(recorder.Count(), c.result ? 0u : 1u) << c.name;
    }
}

} // namespace meta_data_test
