/*
 * Builds name indexes byte by byte and checks that the resolver finds the right leaves in them. An
 * index starts with a 16-bit blob count; if it is zero the trie follows directly, otherwise an
 * offset table comes first and the root can redirect into an LZMA-compressed blob that a node
 * source unpacks. A lookup follows one branch per character and then the character 0 for the end
 * of the name, and gathers the leaf bytes in a result. The later tests pin the sizes and bytes of
 * the same node forms on the writing side.
 */
#include "Projects/WkCommon/tests/AssertionRecorder.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/NameIndexNodeSource.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBOffsetTable.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBSimpleNameIndexResolver.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <vector>

namespace {

typedef std::vector<uint8_t> Bytes;

void Append(Bytes& out, const Bytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

// A branch head of type 2 (8-bit character) or 3 (16-bit), short form.
Bytes Branch(uint32_t character, uint32_t childOffset, bool alternatives)
{
    const uint32_t type = character > 254 ? 3 : 2;
    // Bits 0 and 1 hold the type, bit 2 says that alternatives follow, and the offset starts at
    // bit 4. Two bytes leave it 12 bits, so this helper is good for offsets up to 4095; higher
    // bits would be lost in the casts. The root of Trie() comes out as 06 00 41.
    const uint32_t value = (childOffset << 4) | (alternatives ? 4 : 0) | type;
    Bytes head = { static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8) };
    head.push_back(static_cast<uint8_t>(character));
    if (type == 3)
        head.push_back(static_cast<uint8_t>(character >> 8));
    return head;
}

Bytes Alternative(uint32_t character, uint32_t childOffset, bool more)
{
    const bool narrow = character <= 255;
    // Alternatives have a different layout: bit 0 marks an 8-bit character, bit 1 a further
    // alternative, and the offset starts at bit 3, which allows up to 8191. 'B' at offset 8 with
    // more to follow is 64 + 1 + 2, so 43 00 42.
    const uint32_t value = (childOffset << 3) | (narrow ? 1 : 0) | (more ? 2 : 0);
    Bytes entry = { static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(character) };
    if (!narrow)
        entry.push_back(static_cast<uint8_t>(character >> 8));
    return entry;
}

// A leaf item is one head byte and four bytes of data. The two low bits of the head are 0, which
// tells it from a redirect (1) and from the branches (2 and 3).
const Bytes kLeafA = { 0x10, 'a', 'a', 'a', 'a' };
// Bit 2: extension entries follow; the first says another follows.
const Bytes kLeafB = { 0x24, 'b', 'b', 'b', 'b', 0x01, 1, 1, 1, 1, 0x00, 2, 2, 2, 2 };
const Bytes kLeafSmile = { 0x30, 's', 's', 's', 's' };

// A trie with "A", "B" and the 16-bit character U+263A.
Bytes Trie()
{
    // Offsets count from the end of the node with all its alternatives, here after 3 + 3 + 4
    // bytes. The first child takes 3 bytes of branch and 5 of leaf, so the second starts at 8;
    // that one takes 3 + 15, so the third starts at 26. A change in the length of a leaf moves the
    // offsets of the children behind it.
    Bytes trie = Branch('A', 0, true);
    Append(trie, Alternative('B', 8, true));
    Append(trie, Alternative(0x263A, 26, false));
    Append(trie, Branch(0, 0, false)); // +0: end of "A"
    Append(trie, kLeafA);
    Append(trie, Branch(0, 0, false)); // +8: end of "B"
    Append(trie, kLeafB);
    Append(trie, Branch(0, 0, false)); // +26: end of the smiley
    Append(trie, kLeafSmile);
    return trie;
}

// Makes a blob as the node source expects it: a 13-byte header written by hand, then the raw LZMA1
// stream. The encoder writes behind the space kept for the header, and written counts from there,
// hence the 13 added at the end.
Bytes Compressed(const Bytes& data)
{
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 6);
    // With no flags set the encoder writes no end marker, so a decoder has to take the length from
    // the header.
    options.ext_flags = 0;
    options.ext_size_low = static_cast<uint32_t>(data.size());
    options.ext_size_high = 0;
    lzma_filter filters[2] = { { LZMA_FILTER_LZMA1EXT, &options }, { LZMA_VLI_UNKNOWN, nullptr } };
    Bytes out(data.size() * 2 + 100);
    size_t written = 0;
    lzma_raw_buffer_encode(filters, nullptr, data.data(), data.size(), out.data() + 13, &written, out.size() - 13);
    out[0] = 0x5D;
    // The same number serves as dictionary size in bytes 1 to 4 and as the low half of the
    // unpacked size in bytes 5 to 8. That dictionary is large enough because a match cannot reach
    // back beyond the data itself.
    for (int i = 0; i < 4; i++)
        out[1 + i] = out[5 + i] = static_cast<uint8_t>(data.size() >> (8 * i));
    for (int i = 9; i < 13; i++)
        out[i] = 0;
    out.resize(written + 13);
    return out;
}

// The resolver keeps company with the set whose address it is given, so set is declared first: it
// is then constructed before the resolver and destroyed after it.
struct Lookup {
    OnBFormatConfigSet set;
    OnBSimpleNameIndexResolver resolver;
    Lookup()
        : resolver(&set, &OnBSimpleNameIndexResolver::NameIndexItemSize)
    {
        // The value 5 is the length of the leaf items above, one head byte and four bytes of data.
        set.GetGeocodingConfig()->m_fields[OnBFormatConfigGeocoding::FieldOf(128)] = 5;
        set.GetGeocodingConfig()->m_fields[OnBFormatConfigGeocoding::FieldOf(129)] = 5;
    }
    NameIndexSearchResult Run(const ZtString& name, const Bytes& index, NameIndexNodeSource& source)
    {
        NameIndexSearchResult result;
        resolver.Resolve(name, index.data(), source, result);
        return result;
    }
};

// Records which blobs were asked for.
class RecordingSource : public CompressedNameIndexNodeSource {
public:
    using CompressedNameIndexNodeSource::CompressedNameIndexNodeSource;
    // Requests are noted before the base class handles them, so a blob that cannot be delivered is
    // listed too.
    std::vector<uint32_t> asked;
    const uint8_t* GetNode(uint32_t blob) override
    {
        asked.push_back(blob);
        return CompressedNameIndexNodeSource::GetNode(blob);
    }
};

} // namespace

TEST(OnBSimpleNameIndexResolver, WalksBranchesAlternativesAndLeaves)
{
    Bytes index = { 0, 0 }; // c = 0: the whole trie follows, uncompressed
    Append(index, Trie());
    CompressedNameIndexNodeSource source(index.data(), nullptr, 0);
    Lookup lookup;
    struct Case {
        ZtString name;
        uint32_t count;
        Bytes bytes;
    };
    const char16_t smiley[] = { 0x263A, 0 };
    // "B" counts as one leaf although 15 bytes come back, because extension entries belong to
    // their leaf. "AB" fails below "A", where the character 0 is the only way on, and the empty
    // name fails at the root, which has no branch on 0.
    const Case cases[] = {
        { ZtString("A"), 1, kLeafA },
        { ZtString("B"), 1, kLeafB },
        { ZtString(smiley), 1, kLeafSmile },
        { ZtString("C"), 0, {} },
        { ZtString("AB"), 0, {} },
        { ZtString(""), 0, {} },
    };
    for (const Case& c : cases) {
        const NameIndexSearchResult result = lookup.Run(c.name, index, source);
        EXPECT_EQ(result.GetCount(), c.count);
        EXPECT_EQ(result.GetBytes(), c.bytes);
    }
}

TEST(OnBSimpleNameIndexResolver, EveryMatchingPathIsFollowedAndEmptyKeysTakeTheNullCharacter)
{
    // Root on "X" and an alternative on "X" to a second subtree: both leaves are found.
    Bytes index = { 0, 0 };
    // The root takes 3 + 3 bytes and its first child 8, so the alternative points to offset 8. A
    // walk that stopped at the first match would miss the second leaf.
    Append(index, Branch('X', 0, true));
    Append(index, Alternative('X', 8, false));
    Append(index, Branch(0, 0, false));
    Append(index, kLeafA);
    Append(index, Branch(0, 0, false));
    Append(index, kLeafSmile);
    CompressedNameIndexNodeSource source(index.data(), nullptr, 0);
    Lookup lookup;
    NameIndexSearchResult both = lookup.Run(ZtString("X"), index, source);
    EXPECT_EQ(both.GetCount(), 2u);
    Bytes expected = kLeafA;
    Append(expected, kLeafSmile);
    EXPECT_EQ(both.GetBytes(), expected);

    // An empty key follows a branch on the character 0; a leaf before the key ends is collected.
    Bytes empty = { 0, 0 };
    Append(empty, Branch(0, 0, false));
    Append(empty, kLeafA);
    EXPECT_EQ(lookup.Run(ZtString(""), empty, source).GetCount(), 1u);
    EXPECT_EQ(lookup.Run(ZtString("ZZZ"), empty, source).GetCount(), 0u);
    // The leaf hangs directly below 'Q' with no branch on 0 in between, so it is found while "RS"
    // is still unread.
    Bytes early = { 0, 0 };
    Append(early, Branch('Q', 0, false));
    Append(early, kLeafA);
    EXPECT_EQ(lookup.Run(ZtString("QRS"), early, source).GetCount(), 1u);
}

TEST(OnBSimpleNameIndexResolver, RedirectsLoadEachBlobOnce)
{
    // Blob 0 holds the trie; the root redirects to it.
    const Bytes blob = Compressed(Trie());
    // One blob means two table entries of four bytes: its start, 0, and its end, which is the blob
    // size. Two bytes of the size are filled in and the upper two stay zero, so the blob has to be
    // smaller than 65536 bytes.
    Bytes index = { 1, 0, 0, 0, 0, 0 };
    const uint32_t size = static_cast<uint32_t>(blob.size());
    index.push_back(static_cast<uint8_t>(size));
    index.push_back(static_cast<uint8_t>(size >> 8));
    index.push_back(0);
    index.push_back(0);
    index.push_back(0x01); // redirect, short form, blob 0
    index.push_back(0x00);
    EXPECT_EQ(OnBOffsetTable::GetOffset(index.data(), 1), size);
    RecordingSource source(index.data(), blob.data(), blob.size());
    Lookup lookup;
    EXPECT_EQ(lookup.Run(ZtString("B"), index, source).GetBytes(), kLeafB);
    EXPECT_EQ(lookup.Run(ZtString("A"), index, source).GetBytes(), kLeafA);
    // Each of the two lookups asks for blob 0 once.
    EXPECT_EQ(source.asked, (std::vector<uint32_t> { 0, 0 }));

    // The long form: 0x0D 0x02 0x00 names blob 0x00020D >> 3 = 65, which this index lacks.
    AssertionRecorder recorder;
    Bytes longRedirect = index;
    longRedirect.back() = 0x02;
    longRedirect[longRedirect.size() - 2] = 0x0D;
    longRedirect.push_back(0x00);
    RecordingSource other(longRedirect.data(), blob.data(), blob.size());
    EXPECT_EQ(lookup.Run(ZtString("A"), longRedirect, other).GetCount(), 0u);
    EXPECT_EQ(other.asked, (std::vector<uint32_t> { 65 }));
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(OnBSimpleNameIndexResolver, DamagedBlobsGiveNoLeaves)
{
    const Bytes good = Compressed(Trie());
    Bytes damaged = good;
    // The 13 header bytes stay intact, so the damage is met in the compressed stream itself. The
    // pattern is fixed, which makes the failure repeatable.
    for (size_t i = 13; i < damaged.size(); i++)
        damaged[i] = static_cast<uint8_t>(i * 37);
    // One byte less than the header needs.
    const Bytes tiny(12, 0);
    for (const Bytes& blob : { damaged, tiny }) {
        AssertionRecorder recorder;
        const uint32_t size = static_cast<uint32_t>(blob.size());
        Bytes index
            = { 1, 0, 0, 0, 0, 0, static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8), 0, 0, 0x01, 0x00 };
        CompressedNameIndexNodeSource source(index.data(), blob.data(), blob.size());
        Lookup lookup;
        EXPECT_EQ(lookup.Run(ZtString("A"), index, source).GetCount(), 0u);
        EXPECT_GE(recorder.Count(), 1u);
    }
    // Offsets beyond the blob area are refused before anything is read.
    AssertionRecorder recorder;
    // The table puts the end of blob 0 at 65535, far behind the few bytes that are passed as the
    // blob area.
    Bytes index = { 1, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0x01, 0x00 };
    CompressedNameIndexNodeSource source(index.data(), good.data(), good.size());
    Lookup lookup;
    EXPECT_EQ(lookup.Run(ZtString("A"), index, source).GetCount(), 0u);
    EXPECT_EQ(recorder.Count(), 1u);
}

TEST(NameIndexNodeSizes, FormsTheWritersChoose)
{
    struct Case {
        uint32_t offset, character, head, alternative;
    };
    // Two bytes hold 12 offset bits in a head and 13 in an alternative, so 4096 lengthens the head
    // alone and 8192 both. The character adds one byte or two: offset 9000 with U+263A needs 3 + 2
    // = 5 in both forms.
    const Case cases[] = {
        { 17, 'A', 3, 3 },
        { 4096, 'A', 4, 3 },
        { 8192, 'A', 4, 4 },
        { 0, 254, 3, 3 },
        { 0, 255, 4, 3 }, // a node on 255 takes the 16-bit form, an alternative keeps 8 bits
        { 0, 256, 4, 4 },
        { 9000, 0x263A, 5, 5 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameIndexNodeSizes::NodeHeadSize(c.offset, c.character), c.head) << c.offset << " " << c.character;
        EXPECT_EQ(NameIndexNodeSizes::AlternativeEntrySize(c.offset, c.character), c.alternative);
    }
    // A head 0x12 0x01 0x41: type 2, short, no alternatives, child offset 0x112 >> 4 = 17, "A".
    const Bytes head = Branch('A', 17, false);
    EXPECT_EQ(head, (Bytes { 0x12, 0x01, 0x41 }));
}

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageIndex/OnBNameIndex.h"

TEST(OnBNameIndex, EntriesAndReferencesInTheirShortAndLongForms)
{
    struct Case {
        const char* name;
        bool first;
        bool more;
        uint32_t offset, character;
        Bytes bytes;
    };
    // The long form adds a third byte and sets a flag, bit 3 in the first entry and bit 2 in the
    // others. For 4096 the first entry holds 65536 + 8 + 4 + 2, stored as 0E 00 01; for 8192 a
    // later entry holds 65536 + 4 + 1, stored as 05 00 01.
    const Case cases[] = {
        { "entry 0, one child", true, false, 0, 'A', { 0x02, 0x00, 'A' } },
        { "entry 0 of several", true, true, 0, 'A', { 0x06, 0x00, 'A' } },
        { "entry 0 on 255: type 3", true, false, 0, 255, { 0x03, 0x00, 0xFF, 0x00 } },
        { "entry 0 at 4096: 20-bit offset", true, true, 4096, 'B', { 0x0E, 0x00, 0x01, 'B' } },
        { "entry 8191 stays short", false, true, 8191, 'C', { 0xFB, 0xFF, 'C' } },
        { "entry 8192 takes the long form", false, false, 8192, 'C', { 0x05, 0x00, 0x01, 'C' } },
        { "entry on 254: one byte", false, false, 5, 254, { 0x29, 0x00, 0xFE } },
        { "entry on 255: two bytes", false, false, 5, 255, { 0x28, 0x00, 0xFF, 0x00 } },
        { "entry on U+263A, long", false, true, 9000, 0x263A, { 0x46, 0x19, 0x01, 0x3A, 0x26 } },
    };
    for (const Case& c : cases) {
        AssertionRecorder recorder;
        Bytes entry(6, 0);
        const uint32_t size = c.first ? OnBNameIndex::WriteFirstEntry(entry.data(), c.more, c.offset, c.character)
                                      : OnBNameIndex::WriteNextEntry(entry.data(), c.more, c.offset, c.character);
        EXPECT_EQ(size, c.bytes.size()) << c.name;
        EXPECT_EQ(Bytes(entry.begin(), entry.begin() + size), c.bytes) << c.name;
        // The size is worked out again from the stored bytes alone. It has to agree with what the
        // writer returned, because a walk over a node steps from entry to entry by it.
        EXPECT_EQ(c.first ? OnBNameIndex::GetStoredFirstEntrySize(entry.data())
                          : OnBNameIndex::GetStoredNextEntrySize(entry.data()),
            size)
            << c.name;
        EXPECT_EQ(recorder.Count(), 0u) << c.name;
    }

    // References: cluster numbers below 8192 in 13 bits, entry counts cut to 65535.
    struct Reference {
        uint32_t cluster, entries;
        Bytes bytes;
    };
    for (const Reference& r :
        { Reference { 3, 7, { 0x19, 0x00, 7, 0 } }, Reference { 8191, 70000, { 0xF9, 0xFF, 0xFF, 0xFF } },
            Reference { 8192, 1, { 0x05, 0x00, 0x01, 1, 0 } } }) {
        // The number is stored shifted left by 3 with the low bits marking the form: 3 becomes 24
        // + 1 = 0x19. Cluster 8192 shifted is 65536, which needs a third byte, and the entry count
        // moves back by one.
        Bytes node(6, 0);
        EXPECT_EQ(OnBNameIndex::WriteDataReference(node.data(), r.cluster, r.entries), r.bytes.size());
        EXPECT_EQ(Bytes(node.begin(), node.begin() + r.bytes.size()), r.bytes) << r.cluster;
        EXPECT_EQ(OnBNameIndex::GetReferencedCluster(node.data()), r.cluster);
    }
    // A node of three entries is walked by the entries' sizes.
    Bytes node(20, 0);
    // Each write returns its size, so at goes from 3 to 7: the first entry takes 3 bytes and the
    // second 4 for its 16-bit character. The last entry is written without the mark for more, and
    // that is where a walk has to end.
    uint32_t at = OnBNameIndex::WriteFirstEntry(node.data(), true, 0, 'A');
    at += OnBNameIndex::WriteNextEntry(&node[at], true, 10, 0x263A);
    OnBNameIndex::WriteNextEntry(&node[at], false, 20, 'C');
    EXPECT_EQ(OnBNameIndex::LocateEntry(node.data(), 2), &node[7]);
    EXPECT_EQ(OnBNameIndex::GetNextEntryCharacter(OnBNameIndex::LocateEntry(node.data(), 1)), 0x263Au);
    AssertionRecorder recorder;
    // Index 3 lies behind the third and last entry, which gives a null pointer and one assertion.
    EXPECT_EQ(OnBNameIndex::LocateEntry(node.data(), 3), nullptr);
    EXPECT_EQ(recorder.Count(), 1u);
}

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/UnalignedAccess.h"

namespace name_index_test {

TEST(UnalignedAccess, ThreeByteValues)
{
    Bytes bytes(5, 0xEE);
    UnalignedAccess::WriteUInt24(&bytes[1], 0xABCDEF);
    EXPECT_EQ(bytes, (Bytes { 0xEE, 0xEF, 0xCD, 0xAB, 0xEE }));
    AssertionRecorder recorder;
    // The value needs 25 bits. Its low three bytes 01 00 00 are still written and one assertion is
    // raised, while the AB at index 3 remains from the first write.
    UnalignedAccess::WriteUInt24(&bytes[0], 0x1000001);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[3], 0xAB) << "never beyond its three bytes";
    EXPECT_EQ(recorder.Count(), 1u);
}

} // namespace name_index_test
