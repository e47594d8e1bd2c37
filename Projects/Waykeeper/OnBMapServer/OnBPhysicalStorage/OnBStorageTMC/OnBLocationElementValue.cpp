/*
 * Builds a TMC location record from its data struct and reads it back, either field by field or as
 * a whole. A fixed header holds flags, chain counters and the entry counts of ten arrays; the
 * arrays, optional codes and names follow without stored offsets. Every position after the header
 * is therefore summed from the counts and flags, with the same tables serving writer and reader.
 * Append checks its result through the reader class. Decode relies on GetSize to establish that
 * the record fits before it touches the entries.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBLocationElementValue.h"

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

typedef OnBLocationElementData LocData;

// Bit position and width of each count inside the 80 bits of bytes 5..14 (A, B, E, F, C, D, G, H,
// I, J); the two chain counters sit at bits 10 and 30.
const uint32_t kLocValueCountShift[LocData::kArrayCount] = { 0, 20, 52, 56, 40, 46, 60, 64, 68, 74 };
// Together with the two 10-bit chain counters these widths fill the 80 bits exactly. The three
// tables are indexed by the array enum, so a change to its order or to one width has to be carried
// through all of them.
const uint32_t kLocValueCountWidth[LocData::kArrayCount] = { 10, 10, 4, 4, 6, 6, 4, 4, 6, 6 };
const uint32_t kLocValueEntrySize[LocData::kArrayCount] = { 3, 3, 4, 4, 3, 3, 4, 4, 3, 3 };

// Writes value into the bits from shift of the 80-bit field at bytes 5..14 (fields never cross
// byte 9/10); a value wider than its field is reported and cut.
void LocValueSetField(uint8_t* record, uint32_t shift, uint32_t width, uint32_t value)
{
    const uint32_t mask = (1u << width) - 1;
    WK_ASSERT(value <= mask);
    // The 80 bits are handled as two words of 40, each fitting a uint64_t. The 6-bit field at
    // shift 46 lies in the word at byte 10 from bit 6, so it covers the top two bits of byte 10
    // and the low four of byte 11.
    uint8_t* word = record + (shift < 40 ? 5 : 10);
    const uint32_t at = shift % 40;
    uint64_t bits = 0;
    for (int i = 0; i < 5; i++)
        bits |= static_cast<uint64_t>(word[i]) << (8 * i);
    // Clearing only this field keeps its neighbours in the same word and lets a value be
    // overwritten.
    bits &= ~(static_cast<uint64_t>(mask) << at);
    bits |= static_cast<uint64_t>(value & mask) << at;
    for (int i = 0; i < 5; i++)
        word[i] = static_cast<uint8_t>(bits >> (8 * i));
}

uint32_t LocValueGetField(const uint8_t* record, uint32_t shift, uint32_t width)
{
    const uint8_t* word = record + (shift < 40 ? 5 : 10);
    uint64_t bits = 0;
    for (int i = 0; i < 5; i++)
        bits |= static_cast<uint64_t>(word[i]) << (8 * i);
    return static_cast<uint32_t>((bits >> (shift % 40)) & ((1u << width) - 1));
}

// Maps an array number to its edge vector, or gives null for the junction arrays; callers use that
// null to tell the two entry kinds apart. Being a template, it yields a const pointer for const
// data when writing and a mutable one when decoding.
template<class Data> auto LocValueEdges(Data& d, uint32_t array) -> decltype(&d.m_edgesToNext)
{
    switch (array) {
    case LocData::kA:
        return &d.m_edgesFromPrevious;
    case LocData::kB:
        return &d.m_edgesToNext;
    case LocData::kC:
        return &d.m_supraEdgesFromPrevious;
    case LocData::kD:
        return &d.m_supraEdgesToNext;
    case LocData::kI:
        return &d.m_posSupraNodeEdges;
    case LocData::kJ:
        return &d.m_negSupraNodeEdges;
    default:
        return nullptr;
    }
}

// Counterpart for the four junction arrays. Callers dereference the result unchecked, so each
// array number must be handled by exactly one of the two functions.
template<class Data> auto LocValueJunctions(Data& d, uint32_t array) -> decltype(&d.m_posJunctionEdges)
{
    switch (array) {
    case LocData::kE:
        return &d.m_posJunctionEdges;
    case LocData::kF:
        return &d.m_negJunctionEdges;
    case LocData::kG:
        return &d.m_posSupraJunctionEdges;
    case LocData::kH:
        return &d.m_negSupraJunctionEdges;
    default:
        return nullptr;
    }
}

// Gives the number of entries that will really be written. An array with a 4-bit count holds at
// most 15, so of 16 junctions the last is reported and dropped.
uint32_t LocValueStoredCount(const LocData& d, uint32_t array)
{
    const size_t size = LocValueEdges(d, array) ? LocValueEdges(d, array)->size() : LocValueJunctions(d, array)->size();
    const uint32_t max = (1u << kLocValueCountWidth[array]) - 1;
    WK_ASSERT(size <= max);
    return size > max ? max : static_cast<uint32_t>(size);
}

} // namespace

void OnBLocationElementValueWriter::Append(
    std::vector<uint8_t>& out, const OnBLocationElementData& data, uint32_t phonemeCoding)
{
    const size_t start = out.size();
    // The zero fill matters because the bit fields are merged into existing bytes, and header
    // bytes that are not set below stay 0.
    out.resize(start + kHeaderSize, 0);
    uint8_t* r = out.data() + start;
    BitMaskAccessor::Set16Bit(r, 0, data.m_linearReferenceDistance);
    // Bit 2, value 4, is left clear: it announces a second name block, which GetSize can step over
    // but which is not produced here.
    const uint32_t flags = (data.m_someLeftOut ? 1u : 0u) | (data.m_hasName ? 2u : 0u)
        | (data.m_routingLeftOut ? 8u : 0u) | (data.m_junctionLeftOut ? 16u : 0u) | (data.m_supraLeftOut ? 32u : 0u)
        | (data.m_hasAdministrativeArea ? 64u : 0u) | (data.m_urban ? 128u : 0u);
    r[2] = static_cast<uint8_t>(flags);
    uint32_t counts[LocData::kArrayCount];
    for (uint32_t a = 0; a < LocData::kArrayCount; a++) {
        counts[a] = LocValueStoredCount(data, a);
        LocValueSetField(r, kLocValueCountShift[a], kLocValueCountWidth[a], counts[a]);
    }
    // Last use of r: the push_back calls below may move the vector's storage.
    LocValueSetField(r, 10, 10, data.m_previousChainCounter);
    LocValueSetField(r, 30, 10, data.m_nextChainCounter);

    for (uint32_t a = 0; a < LocData::kArrayCount; a++) {
        if (const std::vector<OnBTMCEdgeEntry>* edges = LocValueEdges(data, a)) {
            // Loops to the stored count, not the vector's size, so that the entries match the
            // header even when an array was cut.
            for (uint32_t k = 0; k < counts[a]; k++) {
                const OnBTMCEdgeEntry& e = (*edges)[k];
                out.push_back(static_cast<uint8_t>((e.m_bit0 ? 1 : 0) | (e.m_bit1 ? 2 : 0)));
                out.push_back(e.m_clusterIndex);
                out.push_back(e.m_edgeNumber);
            }
        } else {
            const std::vector<OnBTMCJunctionEntry>& junctions = *LocValueJunctions(data, a);
            for (uint32_t k = 0; k < counts[a]; k++) {
                const OnBTMCJunctionEntry& j = junctions[k];
                WK_ASSERT(j.m_type == 1 || j.m_type == 2);
                out.push_back(j.m_rampNumber);
                // The type takes one bit: 1 is stored as 0 and 2 as 1. Any other type would read
                // back as 1.
                out.push_back(static_cast<uint8_t>((j.m_directionAB ? 1 : 0) | (j.m_type == 2 ? 2 : 0)));
                out.push_back(j.m_clusterIndex);
                out.push_back(j.m_edgeNumber);
            }
        }
    }
    // The order of these optional parts is fixed: location code, area code, name. The reader finds
    // each of them by adding up those before it.
    if (data.m_someLeftOut) {
        out.resize(out.size() + 2);
        OnBByteOrder::WriteU16(&out[out.size() - 2], data.m_locationCode);
    }
    if (data.m_hasAdministrativeArea) {
        out.resize(out.size() + 2);
        OnBByteOrder::WriteU16(&out[out.size() - 2], data.m_administrativeAreaCode);
    }
    if (data.m_hasName)
        OnBTMCNameBlock::Append(out, data.m_name, phonemeCoding);

    // The check covers the size, flags, chain counters and counts; it does not compare the
    // entries, codes or name.
    const OnBLocationElementValue back(out.data() + start, out.size() - start, phonemeCoding);
    WK_ASSERT(back.GetSize() == out.size() - start);
    WK_ASSERT(back.GetFlags() == flags);
    WK_ASSERT(back.GetPreviousChainCounter() == (data.m_previousChainCounter & 0x3FF));
    WK_ASSERT(back.GetNextChainCounter() == (data.m_nextChainCounter & 0x3FF));
    for (uint32_t a = 0; a < LocData::kArrayCount; a++)
        WK_ASSERT(back.GetCount(static_cast<LocData::Array>(a)) == counts[a]);
}

// Overwrites the first two bytes of a finished record, so the distance can be filled in later
// without moving anything. A distance above 65535 does not read back equal and is reported.
void OnBLocationElementValueWriter::SetLinearReferenceDistance(uint8_t* record, uint32_t distance)
{
    BitMaskAccessor::Set16Bit(record, 0, distance);
    WK_ASSERT(OnBByteOrder::ReadU16(record) == distance);
}

// Keeps a pointer to the record, so the buffer has to outlive this object. A null or too short
// record sets m_available to 0, which makes the getters return 0 and Decode return false.
OnBLocationElementValue::OnBLocationElementValue(
    const uint8_t* record, size_t available, uint32_t phonemeCoding, bool hasExtraText, uint32_t extraCoding)
    : m_record(record)
    , m_available(record == nullptr || available < OnBLocationElementValueWriter::kHeaderSize ? 0 : available)
    , m_phonemeCoding(phonemeCoding)
    , m_hasExtraText(hasExtraText)
    , m_extraCoding(extraCoding)
{
    if (m_available == 0)
        WK_ASSERTION_FAILED();
}

uint32_t OnBLocationElementValue::GetCount(OnBLocationElementData::Array array) const
{
    // The range check also protects the lookup in the width and shift tables.
    if (m_available == 0 || array >= LocData::kArrayCount)
        return 0;
    return LocValueGetField(m_record, kLocValueCountShift[array], kLocValueCountWidth[array]);
}

uint32_t OnBLocationElementValue::GetEntryOffset(OnBLocationElementData::Array array, uint32_t k) const
{
    WK_ASSERT(k < GetCount(array));
    uint32_t at = OnBLocationElementValueWriter::kHeaderSize;
    // Arrays lie in enum order. With 2 entries in A and 1 in B, entry 1 of E is at header size + 2
    // * 3 + 1 * 3 + 1 * 4, that is header size + 13. The sum is not compared with the available
    // bytes, so GetSize has to succeed first.
    for (uint32_t a = 0; a < static_cast<uint32_t>(array); a++)
        at += GetCount(static_cast<LocData::Array>(a)) * kLocValueEntrySize[a];
    return at + k * kLocValueEntrySize[array];
}

uint32_t OnBLocationElementValue::GetLinearReferenceDistance() const
{
    return m_available == 0 ? 0 : OnBByteOrder::ReadU16(m_record);
}

uint32_t OnBLocationElementValue::GetFlags() const
{
    return m_available == 0 ? 0 : m_record[2];
}

uint32_t OnBLocationElementValue::GetPreviousChainCounter() const
{
    return m_available == 0 ? 0 : LocValueGetField(m_record, 10, 10);
}

uint32_t OnBLocationElementValue::GetNextChainCounter() const
{
    return m_available == 0 ? 0 : LocValueGetField(m_record, 30, 10);
}

uint32_t OnBLocationElementValue::ArraysEnd() const
{
    uint32_t at = OnBLocationElementValueWriter::kHeaderSize;
    for (uint32_t a = 0; a < LocData::kArrayCount; a++)
        at += GetCount(static_cast<LocData::Array>(a)) * kLocValueEntrySize[a];
    return at;
}

uint32_t OnBLocationElementValue::GetNameOffset() const
{
    const uint32_t flags = GetFlags();
    // 0 can stand for "no name" because a real name always lies behind the header.
    if ((flags & 2) == 0)
        return 0;
    return ArraysEnd() + ((flags & 1) ? 2 : 0) + ((flags & 64) ? 2 : 0);
}

// Walks the whole record and gives its length, or 0 if it is unusable or runs past the available
// bytes.
uint32_t OnBLocationElementValue::GetSize() const
{
    if (m_available == 0)
        return 0;
    const uint32_t flags = GetFlags();
    uint32_t at = ArraysEnd() + ((flags & 1) ? 2 : 0) + ((flags & 64) ? 2 : 0);
    // Up to two name blocks can follow, announced by flag values 2 and 4.
    for (uint32_t block = 0; block < 2; block++) {
        if ((flags & (2u << block)) == 0)
            continue;
        // Stops here if the counts already lead to or past the end, before a name is read from
        // there.
        if (at >= m_available) {
            WK_ASSERTION_FAILED();
            return 0;
        }
        // The name itself is thrown away; the block is read only to learn its length.
        OnBTMCName name;
        const uint32_t used = OnBTMCNameBlock::Read(
            m_record + at, m_available - at, m_phonemeCoding, m_hasExtraText, m_extraCoding, name);
        if (used == 0)
            return 0;
        at += used;
    }
    // Needed for records without a name, where nothing has yet compared the arrays and codes with
    // the available size.
    if (at > m_available) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    return at;
}

bool OnBLocationElementValue::Decode(OnBLocationElementData& out) const
{
    out = OnBLocationElementData();
    // Every later read depends on this check, as the loops below do no bounds checks of their own.
    // On failure the caller gets false and a default-constructed struct.
    const uint32_t size = GetSize();
    if (size == 0)
        return false;
    const uint32_t flags = GetFlags();
    out.m_linearReferenceDistance = static_cast<uint16_t>(GetLinearReferenceDistance());
    out.m_someLeftOut = (flags & 1) != 0;
    out.m_hasName = (flags & 2) != 0;
    out.m_routingLeftOut = (flags & 8) != 0;
    out.m_junctionLeftOut = (flags & 16) != 0;
    out.m_supraLeftOut = (flags & 32) != 0;
    out.m_hasAdministrativeArea = (flags & 64) != 0;
    out.m_urban = (flags & 128) != 0;
    out.m_previousChainCounter = GetPreviousChainCounter();
    out.m_nextChainCounter = GetNextChainCounter();
    for (uint32_t a = 0; a < LocData::kArrayCount; a++) {
        const LocData::Array array = static_cast<LocData::Array>(a);
        for (uint32_t k = 0; k < GetCount(array); k++) {
            const uint8_t* e = m_record + GetEntryOffset(array, k);
            if (LocValueEdges(out, a)) {
                OnBTMCEdgeEntry entry;
                entry.m_bit0 = (e[0] & 1) != 0;
                entry.m_bit1 = (e[0] & 2) != 0;
                entry.m_clusterIndex = e[1];
                entry.m_edgeNumber = e[2];
                LocValueEdges(out, a)->push_back(entry);
            } else {
                OnBTMCJunctionEntry entry;
                entry.m_rampNumber = e[0];
                entry.m_directionAB = (e[1] & 1) != 0;
                // Reverses the one-bit form used by Append, so the type always comes out as 1 or
                // 2.
                entry.m_type = (e[1] & 2) ? 2 : 1;
                entry.m_clusterIndex = e[2];
                entry.m_edgeNumber = e[3];
                LocValueJunctions(out, a)->push_back(entry);
            }
        }
    }
    // Steps over the optional codes in the order Append writes them; a code that is absent takes
    // no space.
    uint32_t at = ArraysEnd();
    if (out.m_someLeftOut) {
        out.m_locationCode = OnBByteOrder::ReadU16(m_record + at);
        at += 2;
    }
    if (out.m_hasAdministrativeArea) {
        out.m_administrativeAreaCode = OnBByteOrder::ReadU16(m_record + at);
        at += 2;
    }
    // The result can be ignored because GetSize has already read this block successfully with the
    // same arguments. A second name block counts towards the size but is not decoded.
    if (out.m_hasName)
        OnBTMCNameBlock::Read(
            m_record + at, m_available - at, m_phonemeCoding, m_hasExtraText, m_extraCoding, out.m_name);
    return true;
}
