/*
 * Decodes road-name records from a cluster held by the caller. Select comes first: it decodes the
 * cluster's descriptor when the cluster changes, finds the record through the offset table, reads
 * its part layout and makes its cache entry current. The getters then work on that selected
 * record, decode names on first use and keep them in the cache. Reads through Byte, Word and Bits
 * are checked against the cluster size and give 0 beyond it, so damaged data is reported and
 * decoding goes on.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBStorageRoadName.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBHelper.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/NameWithCodes.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// The bits of a road-name id that may differ between records of one cluster: the record number and
// the two cluster-number bits that the cluster key already tells apart.
const uint32_t kRecordLocalBits = 0xFFu | (3u << 27);
// Area index in byte 1 of a record that belongs to no area.
const uint8_t kNoArea = 255;
const uint32_t kPartFlagMask = 0x1F; // four parts and the fifth one, which only takes an offset

uint32_t PopCount(uint32_t value)
{
    // Each round clears the lowest set bit, so 0x16 takes three rounds.
    uint32_t count = 0;
    for (; value != 0; value &= value - 1)
        count++;
    return count;
}

uint32_t Mask(uint32_t width)
{
    // A shift by the full 32 bits would be undefined.
    return width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
}

} // namespace

OnBStorageRoadName::OnBStorageRoadName(uint32_t cacheEntries)
    : m_cache(cacheEntries)
{
}

uint8_t OnBStorageRoadName::Byte(uint32_t position) const
{
    if (position >= m_clusterSize) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return m_cluster[position];
}

uint16_t OnBStorageRoadName::Word(uint32_t position) const
{
    if (Available(position) < 2) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    // Low byte first: bytes 0x34 0x12 give 0x1234.
    return static_cast<uint16_t>(m_cluster[position] | (m_cluster[position + 1] << 8));
}

// Reads a field that may cross bytes, lowest bit first, and at most 32 bits of it. Position 12
// with width 6 takes bits 4 to 7 of byte 1 as the low four bits and bits 0 and 1 of byte 2 above
// them.
uint32_t OnBStorageRoadName::Bits(uint32_t bitPosition, uint32_t width) const
{
    uint32_t value = 0;
    for (uint32_t i = 0; i < width && i < 32; i++) {
        const uint32_t bit = bitPosition + i;
        if (((Byte(bit >> 3) >> (bit & 7)) & 1) != 0)
            value |= 1u << i;
    }
    return value;
}

// Returns false when no record could be selected; the getters then report kNoRecord or a count of
// 0. The cluster bytes are not copied and must stay valid while the getters are in use.
bool OnBStorageRoadName::Select(
    const uint8_t* cluster, uint32_t clusterSize, uint32_t roadNameId, int32_t clusterKey, OnBFormatConfigSet* set)
{
    if (cluster == nullptr || set == nullptr) {
        WK_ASSERTION_FAILED();
        // A null cluster makes the next call count as a change of cluster, whatever its key.
        m_cluster = nullptr;
        m_clusterSize = 0;
        m_clusterKey = -1;
        m_hasRecord = false;
        return false;
    }
    // Ids that differ only in the local bits, such as 0x12305 and 0x12307, share the descriptor
    // and its tables.
    const bool sameCluster
        = m_cluster != nullptr && clusterKey == m_clusterKey && ((roadNameId ^ m_roadNameId) & ~kRecordLocalBits) == 0;
    const bool recordChanged = ((roadNameId ^ m_roadNameId) & 0xFF) != 0;
    // Taken over even for the same cluster, so that reads go to the buffer passed last.
    m_cluster = cluster;
    m_clusterSize = clusterSize;
    m_roadNameId = roadNameId;
    if (!sameCluster) {
        m_set = set;
        m_clusterKey = clusterKey;
        // Cache entries are fetched by record offset alone, and the same offset in another cluster
        // is a different record.
        m_cache.Reset();
        m_countryId = Byte(0);
        DecodeDescriptor();
    }

    m_hasRecord = false;
    // One 16-bit offset per record number: record 5 has its entry 10 bytes into the table.
    const uint32_t tableEntry = m_offsetTable + 2 * (roadNameId & 0xFF);
    if (Available(tableEntry) >= 2) {
        m_record = Word(tableEntry);
        m_hasRecord = m_record < m_clusterSize;
    }
    if (!m_hasRecord) {
        WK_ASSERTION_FAILED();
        return false;
    }
    // Has to run before SizeCacheLists, which uses the counts read here; the Fetch between them
    // makes the entry to be sized current.
    ReadRecordLayout();
    if (!sameCluster || recordChanged)
        m_cache.Fetch(m_record);
    SizeCacheLists();
    return true;
}

// Fills m_descriptor and the table positions that hold for every record of the cluster. For the
// text counts, a configured width of 0 means that the cluster stores no count and the
// configuration's fixed one applies.
void OnBStorageRoadName::DecodeDescriptor()
{
    const OnBFormatConfigRoadName& keys = *m_set->GetRoadNameConfig();
    const OnBFormatConfigShared& shared = *m_set->GetSharedConfig();
    Descriptor& d = m_descriptor;
    const uint8_t flags = Byte(3);
    d.m_languageByte = (flags & 1) != 0;
    d.m_phonemePart = (flags & 4) != 0;
    d.m_nameCoding = (flags >> 3) & 3;
    d.m_defaultLanguage = Byte(4);
    d.m_phonemeLanguageByte = keys.m_phonemeLanguageFlag == 1 && (Byte(5) & 1) != 0;
    // A format without this flag gives route numbers language 0.
    d.m_routeNumberLanguageZero
        = keys.m_routeNumberLanguageFlagPresent != 1 || Bits(keys.m_routeNumberLanguageFlagPosition, 1) != 0;
    d.m_textsPerName
        = keys.m_textCountWidth == 0 ? keys.m_textsPerName : Bits(keys.m_textCountPosition, keys.m_textCountWidth);
    d.m_textsPerNameAlternative = keys.m_alternativeTextCountWidth == 0
        ? keys.m_textsPerNameAlternative
        : Bits(keys.m_alternativeTextCountPosition, keys.m_alternativeTextCountWidth);
    d.m_phonemeTextsPerName = keys.m_phonemeTextCountWidth == 0
        ? keys.m_phonemeTextsPerName
        : Bits(keys.m_phonemeTextCountPosition, keys.m_phonemeTextCountWidth);
    d.m_alternativeCoding = shared.m_key161;
    d.m_phonemeCoding = shared.m_key162;

    m_areaCount = Word(keys.m_areaTableCountOffset);
    m_areaTable = keys.m_areaTableCountOffset + 2u;
    // Without areas the offset table follows the count word at once. With them it starts 4 * count
    // + 6 bytes after the count's position: count at 10 and three areas give area table 12 and
    // offset table 28.
    m_offsetTable = m_areaCount == 0 ? m_areaTable : keys.m_areaTableCountOffset + 4u * m_areaCount + 6u;
}

void OnBStorageRoadName::ReadRecordLayout()
{
    const OnBFormatConfigRoadName& keys = *m_set->GetRoadNameConfig();
    m_flags = Byte(m_record);
    // The record stores one 16-bit offset for each part flag that is set, and the official names'
    // count byte follows the last of them. Flags 0x05 mean two offsets, so the count is 4 bytes
    // into the table.
    const uint32_t countPosition = m_record + keys.m_offsetTableOffset + 2 * PopCount(m_flags & kPartFlagMask);
    m_officialCount = Byte(countPosition);
    m_officialNames = countPosition + 1;
    // These parts begin with a count byte. The exit number has none, so its flag alone makes the
    // count 1.
    for (int part = kAlternatePart; part <= kSignpostPart; part++)
        m_partCounts[part] = HasPart(static_cast<Part>(part)) ? Byte(PartPosition(static_cast<Part>(part))) : 0;
    m_partCounts[kExitNumberPart] = HasPart(kExitNumberPart) ? 1 : 0;
    // The chain belongs to the previous selection; it is decoded again only when a signpost getter
    // needs it.
    m_signpostChainDecoded = false;
    m_signpostInfos.clear();
}

// The offset's slot is the number of present parts with a lower bit: with flags 0x05, part 2 uses
// slot 1. Valid only for a part that the record has, as otherwise the slot belongs to something
// else. The stored offset counts from the record's start.
uint32_t OnBStorageRoadName::PartPosition(Part part) const
{
    const OnBFormatConfigRoadName& keys = *m_set->GetRoadNameConfig();
    const uint32_t slot = PopCount(m_flags & ((1u << part) - 1));
    return m_record + Word(m_record + keys.m_offsetTableOffset + 2 * slot);
}

void OnBStorageRoadName::SizeCacheLists()
{
    OnBStorageRoadNameCache::Entry& entry = m_cache.GetCurrent();
    // Resizing to an unchanged count keeps names that were decoded before.
    entry.m_lists[OnBStorageRoadNameCache::kOfficialNames].resize(m_officialCount);
    if (HasPart(kAlternatePart))
        entry.m_lists[OnBStorageRoadNameCache::kAlternateNames].resize(m_partCounts[kAlternatePart]);
    if (HasPart(kRouteNumberPart))
        entry.m_lists[OnBStorageRoadNameCache::kRouteNumbers].resize(m_partCounts[kRouteNumberPart]);
    if (HasPart(kSignpostPart))
        entry.m_lists[OnBStorageRoadNameCache::kSignpostTexts].resize(m_partCounts[kSignpostPart]);
}

uint32_t OnBStorageRoadName::GetOfficialNameCount() const
{
    // The count members may still hold an earlier record's values after a failed Select, hence the
    // test.
    return m_hasRecord ? m_officialCount : 0;
}
uint32_t OnBStorageRoadName::GetAlternateNameCount() const
{
    return m_hasRecord ? m_partCounts[kAlternatePart] : 0;
}
uint32_t OnBStorageRoadName::GetRouteNumberCount() const
{
    return m_hasRecord ? m_partCounts[kRouteNumberPart] : 0;
}
uint32_t OnBStorageRoadName::GetSignpostTextCount() const
{
    return m_hasRecord ? m_partCounts[kSignpostPart] : 0;
}
uint32_t OnBStorageRoadName::GetExitNumberCount() const
{
    return m_hasRecord ? m_partCounts[kExitNumberPart] : 0;
}

uint32_t OnBStorageRoadName::GetSignpostInfoCount()
{
    if (!m_hasRecord || !HasPart(kSignpostPart))
        return 0;
    // The number of entries is not stored; the chain has to be decoded to count them.
    DecodeSignpostChain();
    return static_cast<uint32_t>(m_signpostInfos.size());
}

// Looks up the record's area in the cluster's table of 4-byte entries, each two 16-bit numbers.
// Both outputs stay untouched when the result is false.
bool OnBStorageRoadName::GetArea(uint16_t& administrativeNumber, uint16_t& smallestUnitNumber) const
{
    if (!m_hasRecord)
        return false;
    const uint8_t index = Byte(m_record + 1);
    if (index == kNoArea)
        return false;
    if (index >= m_areaCount) {
        WK_ASSERTION_FAILED();
        return false;
    }
    administrativeNumber = Word(m_areaTable + 4u * index);
    smallestUnitNumber = Word(m_areaTable + 4u * index + 2);
    return true;
}

// Returns the number of bytes that the name takes. With a null name it only measures, which is how
// GetName steps over earlier names.
uint32_t OnBStorageRoadName::ReadName(uint32_t position, OnBDecodedName* name, bool routeNumber) const
{
    const Descriptor& d = m_descriptor;
    const uint32_t start = position;
    uint32_t language = d.m_defaultLanguage;
    bool alternative = false;
    if (d.m_languageByte) {
        const uint8_t byte = Byte(position++);
        // 0x85 means language 5 in the alternative coding, which also has its own text count.
        alternative = (byte & 0x80) != 0;
        language = byte & 0x7F;
    }
    // A text reaching beyond the cluster is reported by OnBHelper and read as empty; the reads that
    // follow then start at the cluster's end and are reported there.
    auto text = [this](uint32_t& at, uint32_t coding, ZtString* out) {
        if (Available(at) == 0) {
            WK_ASSERTION_FAILED();
            return;
        }
        if (out != nullptr)
            *out = OnBHelper::DecodeString(m_cluster + at, coding, Available(at));
        const uint32_t size = OnBHelper::GetStringSize(m_cluster + at, coding, Available(at));
        at = size == 0 ? m_clusterSize : at + size;
    };
    const uint32_t texts = alternative ? d.m_textsPerNameAlternative : d.m_textsPerName;
    const uint32_t coding = alternative ? d.m_alternativeCoding : d.m_nameCoding;
    ZtString first;
    // Every text moves the position on, but only the first is decoded.
    for (uint32_t t = 0; t < texts; t++)
        text(position, coding, t == 0 && name != nullptr ? &first : nullptr);
    ZtString phoneme;
    uint32_t phonemeLanguage = d.m_defaultLanguage;
    if (d.m_phonemePart) {
        // The language byte stands once before all phoneme texts; its top bit is dropped.
        if (d.m_phonemeLanguageByte)
            phonemeLanguage = Byte(position++) & 0x7F;
        for (uint32_t t = 0; t < d.m_phonemeTextsPerName; t++)
            text(position, d.m_phonemeCoding, t == 0 && name != nullptr ? &phoneme : nullptr);
    }
    if (name != nullptr) {
        name->m_text = first;
        NameWithCodes::InsertSeparators(name->m_phonemeText, phoneme, phonemeLanguage);
        name->m_languageCode = routeNumber && d.m_routeNumberLanguageZero ? 0 : language;
        name->m_alternativeCoding = alternative ? 1 : 0;
    }
    return position - start;
}

// Shared by all name lists. An index beyond count is reported and gives an empty name with
// kSuccess, so callers cannot tell it from the result code.
uint32_t OnBStorageRoadName::GetName(
    OnBStorageRoadNameCache::NameList list, uint32_t firstName, uint32_t count, uint32_t index, OnBDecodedName& name)
{
    name = OnBDecodedName();
    if (index >= count) {
        WK_ASSERTION_FAILED();
        return kSuccess;
    }
    std::vector<OnBStorageRoadNameCache::CachedName>& names = m_cache.GetCurrent().m_lists[list];
    if (names.size() <= index)
        names.resize(index + 1);
    OnBStorageRoadNameCache::CachedName& cached = names[index];
    if (!cached.m_loaded) {
        const bool routeNumber = list == OnBStorageRoadNameCache::kRouteNumbers;
        uint32_t position = firstName;
        // Names vary in length and have no offsets, so name 2 is found by measuring names 0 and 1.
        for (uint32_t i = 0; i < index && position < m_clusterSize; i++)
            position += ReadName(position, nullptr, routeNumber);
        ReadName(position, &cached.m_name, routeNumber);
        // Set even if the text could not be read, so the same damage is not decoded and reported
        // on each call.
        cached.m_loaded = true;
    }
    name = cached.m_name;
    return kSuccess;
}

uint32_t OnBStorageRoadName::GetOfficialName(uint32_t index, OnBDecodedName& name)
{
    if (!m_hasRecord)
        return kNoRecord;
    return GetName(OnBStorageRoadNameCache::kOfficialNames, m_officialNames, m_officialCount, index, name);
}

uint32_t OnBStorageRoadName::GetAlternateName(uint32_t index, OnBDecodedName& name)
{
    if (!m_hasRecord)
        return kNoRecord;
    if (!HasPart(kAlternatePart)) {
        WK_ASSERTION_FAILED();
        name = OnBDecodedName();
        return kSuccess;
    }
    // The names start behind the part's count byte.
    return GetName(OnBStorageRoadNameCache::kAlternateNames, PartPosition(kAlternatePart) + 1,
        m_partCounts[kAlternatePart], index, name);
}

// The part holds a count byte, then one fixed-size entry per route number with the type, then all
// the names. Type and name are cleared once a record is known to exist; with kNoRecord they keep
// their old values.
uint32_t OnBStorageRoadName::GetRouteNumber(uint32_t index, uint8_t& type, OnBDecodedName& name)
{
    if (!m_hasRecord)
        return kNoRecord;
    name = OnBDecodedName();
    type = 0;
    if (!HasPart(kRouteNumberPart)) {
        WK_ASSERTION_FAILED();
        return kSuccess;
    }
    const uint32_t entrySize = m_set->GetRoadNameConfig()->m_routeNumberEntrySize;
    const uint32_t count = m_partCounts[kRouteNumberPart];
    const uint32_t entries = PartPosition(kRouteNumberPart) + 1;
    if (index >= count) {
        WK_ASSERTION_FAILED();
        return kSuccess;
    }
    // The type is the low three bits of the entry's first byte.
    type = Byte(entries + index * entrySize) & 7;
    // In such countries type 0 ends the call here: the name stays empty and is not decoded.
    if (type == 0 && OnBStorageRoadNameCache::HasEmptyRouteNumberTypeOrder(m_countryId))
        return kNoRouteNumber;
    // The names start behind the last entry: three entries of 2 bytes put them at entries + 6.
    return GetName(OnBStorageRoadNameCache::kRouteNumbers, entries + count * entrySize, count, index, name);
}

// The signpost part holds a count byte, one descriptor per text, the chain of infos and then the
// texts.
uint32_t OnBStorageRoadName::SignpostChainPosition() const
{
    const uint32_t descriptorSize = m_set->GetRoadNameConfig()->m_signpostTextDescriptorSize;
    return PartPosition(kSignpostPart) + 1 + m_partCounts[kSignpostPart] * descriptorSize;
}

// Decodes the variable-length infos into m_signpostInfos, at most once per Select. The walk also
// yields m_signpostTexts, as the texts start where the chain ends.
void OnBStorageRoadName::DecodeSignpostChain()
{
    if (m_signpostChainDecoded)
        return;
    // Set before the walk, so a chain that breaks off is reported once and not on every getter
    // call.
    m_signpostChainDecoded = true;
    m_signpostInfos.clear();
    const OnBFormatConfigRoadName& keys = *m_set->GetRoadNameConfig();
    // 64-bit, so that adding the size of the values cannot wrap before it is compared with the
    // cluster size.
    uint64_t position = SignpostChainPosition();
    for (bool more = true; more;) {
        if (position >= m_clusterSize) {
            WK_ASSERTION_FAILED();
            return;
        }
        const uint32_t at = static_cast<uint32_t>(position);
        const uint8_t head = Byte(at);
        SignpostInfo info;
        // Bit 0 says that another info follows this one.
        more = (head & 1) != 0;
        info.m_flag = (head & 2) != 0;
        info.m_wide = (head & 4) != 0;
        const bool twoByteRange = (head & 8) != 0;
        const uint32_t valueCount = Bits(at * 8 + 4, keys.m_signpostValueCountWidth);
        const uint64_t rangeAt = position + keys.m_signpostInfoHeadSize;
        const uint64_t valuesAt = rangeAt + (twoByteRange ? 2 : 1);
        // With a one-byte head at 100, a one-byte range and three wide values, the range is at
        // 101, the values start at 102 and end is 114.
        const uint64_t end = valuesAt + static_cast<uint64_t>(valueCount) * (info.m_wide ? 4 : 1);
        // Everything up to end is checked here at once; the reads below index m_cluster directly
        // and depend on it.
        if (end > m_clusterSize) {
            WK_ASSERTION_FAILED();
            return;
        }
        if (twoByteRange) {
            info.m_firstText = m_cluster[rangeAt];
            info.m_textCount = m_cluster[rangeAt + 1];
        } else {
            // Short form: 0x21 means first text 1 and two texts.
            info.m_firstText = m_cluster[rangeAt] & 0x0F;
            info.m_textCount = m_cluster[rangeAt] >> 4;
        }
        info.m_values.reserve(valueCount);
        for (uint64_t v = valuesAt; v < end; v += info.m_wide ? 4 : 1) {
            uint32_t value = m_cluster[v];
            // Wide values are four bytes, low byte first.
            if (info.m_wide)
                value |= (m_cluster[v + 1] << 8) | (m_cluster[v + 2] << 16)
                    | (static_cast<uint32_t>(m_cluster[v + 3]) << 24);
            info.m_values.push_back(value);
        }
        m_signpostInfos.push_back(std::move(info));
        position = end;
    }
    m_signpostTexts = static_cast<uint32_t>(position);
}

uint32_t OnBStorageRoadName::GetSignpostText(
    uint32_t index, uint8_t& type, uint8_t& subtype, bool& flag, OnBDecodedName& name)
{
    if (!m_hasRecord)
        return kNoRecord;
    name = OnBDecodedName();
    type = 0;
    subtype = 0;
    flag = false;
    if (!HasPart(kSignpostPart)) {
        WK_ASSERTION_FAILED();
        return kSuccess;
    }
    const OnBFormatConfigRoadName& keys = *m_set->GetRoadNameConfig();
    const uint32_t count = m_partCounts[kSignpostPart];
    if (index >= count) {
        WK_ASSERTION_FAILED();
        return kSuccess;
    }
    // Descriptors have a fixed size, so they are indexed directly, unlike the texts.
    const uint32_t descriptor = PartPosition(kSignpostPart) + 1 + index * keys.m_signpostTextDescriptorSize;
    const uint32_t typeWidth = keys.m_signpostTypeWidth;
    uint32_t subtypeWidth = keys.m_signpostSubtypeWidth;
    if (subtypeWidth > 7) {
        WK_ASSERTION_FAILED();
        subtypeWidth = 7;
    }
    flag = (Byte(descriptor) & 1) != 0;
    // Bit 0 is the flag, and the type starts at bit 1.
    type = static_cast<uint8_t>(Bits(descriptor * 8 + 1, typeWidth));
    // The subtype follows the type and may reach into the second byte, so a word is read. With a
    // type width of 4 and a subtype width of 3 it is bits 5 to 7.
    subtype = static_cast<uint8_t>((Word(descriptor) >> (1 + typeWidth)) & Mask(subtypeWidth));
    // Needed before m_signpostTexts is used, which only the decoded chain provides.
    DecodeSignpostChain();
    if (m_signpostInfos.empty())
        return kSuccess; // the chain runs beyond the cluster (reported): no texts after it
    return GetName(OnBStorageRoadNameCache::kSignpostTexts, m_signpostTexts, count, index, name);
}

uint32_t OnBStorageRoadName::GetExitNumber(ZtString& exitNumber)
{
    if (!m_hasRecord)
        return kNoRecord;
    exitNumber = ZtString();
    if (!HasPart(kExitNumberPart)) {
        WK_ASSERTION_FAILED();
        return kSuccess;
    }
    OnBStorageRoadNameCache::Entry& entry = m_cache.GetCurrent();
    if (!entry.m_exitNumberLoaded) {
        // The part is the text itself, without a count byte, and in the coding of ordinary names.
        const uint32_t position = PartPosition(kExitNumberPart);
        if (Available(position) == 0)
            WK_ASSERTION_FAILED();
        else
            entry.m_exitNumber
                = OnBHelper::DecodeString(m_cluster + position, m_descriptor.m_nameCoding, Available(position));
        // Also set when nothing could be read; later calls then return the empty text without
        // another report.
        entry.m_exitNumberLoaded = true;
    }
    exitNumber = entry.m_exitNumber;
    return kSuccess;
}

// Finds an info for the four getters below and decodes the chain if needed. The flag report
// separates callers for which an index past the end is an error from those that may simply probe
// for it. The pointer holds until the next Select clears the list.
uint32_t OnBStorageRoadName::SignpostInfoAt(uint32_t d, bool report, const SignpostInfo*& info)
{
    info = nullptr;
    if (!m_hasRecord)
        return kNoRecord;
    if (d >= GetSignpostInfoCount()) {
        if (report)
            WK_ASSERTION_FAILED();
        return kNoSignpostInfo;
    }
    info = &m_signpostInfos[d];
    return kSuccess;
}

uint32_t OnBStorageRoadName::GetSignpostInfoFlag(uint32_t d, bool& flag)
{
    const SignpostInfo* info = nullptr;
    const uint32_t result = SignpostInfoAt(d, false, info);
    // The output keeps its old value when there is no such info, so the result code has to be
    // looked at.
    if (info != nullptr)
        flag = info->m_flag;
    return result;
}

uint32_t OnBStorageRoadName::GetSignpostInfoRange(uint32_t d, uint8_t& firstText, uint8_t& textCount)
{
    const SignpostInfo* info = nullptr;
    const uint32_t result = SignpostInfoAt(d, false, info);
    if (info != nullptr) {
        firstText = info->m_firstText;
        textCount = info->m_textCount;
    }
    return result;
}

uint32_t OnBStorageRoadName::GetSignpostInfoValues(uint32_t d, std::vector<uint32_t>& values)
{
    // Cleared first, so every failure leaves an empty list.
    values.clear();
    const SignpostInfo* info = nullptr;
    const uint32_t result = SignpostInfoAt(d, true, info);
    if (info != nullptr)
        values = info->m_values;
    return result;
}

uint32_t OnBStorageRoadName::GetSignpostInfoWide(uint32_t d, bool& wide)
{
    const SignpostInfo* info = nullptr;
    const uint32_t result = SignpostInfoAt(d, true, info);
    if (info != nullptr)
        wide = info->m_wide;
    return result;
}
