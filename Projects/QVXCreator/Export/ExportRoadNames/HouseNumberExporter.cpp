/*
 * Turns the house number ranges of routing edges into a stream of byte records and checks such a
 * stream against the ranges. Both directions walk the ranges in the same order and leave out the
 * same ones, so the filters in EncodeRangeOf and VerifyRange have to agree. A record is tied to
 * its edge by a step counted from the previous edge with records, so edge lists must keep their
 * order and their entries without ranges. EdgeTable serves edges loaded in one pass instead of
 * single reads. Encoding uses scratch buffers of the exporter, so one object cannot encode on two
 * threads at once.
 */
#include "Projects/QVXCreator/Export/ExportRoadNames/HouseNumberExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbHouseNumberRange.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/Common/EntryById.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBAlphaNumericHouseNumberWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBNumberOnlyHouseNumberWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBPointAddressWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/HouseNumberTypes/OnBSingleAlphaNumericHouseNumberWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRoadname/OnBHouseNumberRange.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

const char* const kHouseNumberExporterSource = "HouseNumberExporter";
const uint32_t kNoteCode = 0x10000001;
const uint32_t kHouseNumberExporterErrorCode = 0x10000080;
const uint32_t kLargestLongNumber = 0xFFFFF; // 20 bits of the long form
// Serves as a limit and as a bit mask in EncodeRangeOf, so the value has to stay one less than a
// power of two.
const uint32_t kLargestStep = 255;

// Narrow text for the %s of Print. Callers use c_str() of the temporary inside the same call,
// where it is still alive.
std::string Latin1(const ZtString& text)
{
    const ZtByteArray bytes = text.ToLatin1();
    return std::string(bytes.GetConstData(), static_cast<size_t>(bytes.GetSize()));
}

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& record)
{
    out.insert(out.end(), record.begin(), record.end());
}

// Stored texts reach the exporter as UTF-16 pointers that may be null.
ZtString Text(const char16_t* text)
{
    return DbTextToZt(text);
}

} // namespace

// The answer covers the whole list, since in mode 1 a single point address suppresses the ranges
// of types 1 to 4 in the same list.
bool HouseNumberExporter::HasPointAddresses(const dbArray<DbHouseNumberRange>& ranges)
{
    for (size_t i = 0; i < ranges.size(); i++) {
        const int32_t type = ranges[i].GetType();
        if (type == 5 || type == 6)
            return true;
    }
    return false;
}

// Picks between kinds 1 and 2 of a number record. Without mixed, half the difference is stored: 1
// to 509 stores 254 and is short, 1 to 511 would store 255 and is not. The first number has to lie
// in 0 to 255.
bool HouseNumberExporter::IsShortNumberRange(int32_t first, int32_t last, bool mixed)
{
    // Widened to 64 bits first, because the difference of two int32_t values can overflow 32 bits.
    const int64_t difference = std::llabs(static_cast<int64_t>(last) - first);
    const int64_t stored = mixed ? difference : difference / 2;
    return first >= 0 && first < 256 && stored < 255;
}

// Counts and reports a failed check but does not stop, so one pass can show several differences.
// VerifyEdges judges success by whether the count has grown. The number passed in tells the checks
// apart in the report.
void HouseNumberExporter::Expect(bool equal, int32_t line)
{
    if (equal)
        return;
    m_verificationFailures++;
    AssertionFailed(kHouseNumberExporterSource, line);
}

// --- The road-name block ---

namespace {

// The edge's road name and ranges into to, the ranges with texts of their own.
void TakeNameAndRanges(dbReference<DbRoutingEdge> id, const DbRoutingEdge& edge, HouseNumberExporter::EdgeRanges& to)
{
    to.m_edge = id;
    to.m_roadName = edge.m_roadName;
    const dbArray<DbHouseNumberRange>& ranges = edge.m_houseNumbers;
    to.m_ranges.resize(ranges.size());
    for (size_t r = 0; r < ranges.size(); r++)
        ranges[r].Clone(to.m_ranges[r]);
}

} // namespace

// Uses a cursor of its own, limited to the two fields that TakeNameAndRanges reads.
void HouseNumberExporter::ReadEdges(const DbRoutingCluster& cluster, std::vector<EdgeRanges>& edges)
{
    dbCursor<DbRoutingEdge> records;
    records.setFields("m_roadName,m_houseNumbers");
    ReadEdges(cluster, edges, records);
}

// Fills one entry per edge of the cluster, in cluster order and also for edges without ranges,
// since ExportEdges and VerifyEdges go by position in the list. The caller's cursor must have
// m_roadName and m_houseNumbers among its fields.
void HouseNumberExporter::ReadEdges(
    const DbRoutingCluster& cluster, std::vector<EdgeRanges>& edges, dbCursor<DbRoutingEdge>& records)
{
    edges.clear();
    edges.resize(cluster.m_routingEdges.size());
    for (size_t e = 0; e < cluster.m_routingEdges.size(); e++)
        TakeNameAndRanges(cluster.m_routingEdges[e], *records.at(cluster.m_routingEdges[e]), edges[e]);
}

// Replaces the content of the table with the edges that meet the condition; null or an empty
// string selects without a condition. When nothing is selected the table stays empty.
void HouseNumberExporter::EdgeTable::Load(const char* condition)
{
    *this = EdgeTable();
    dbCursor<DbRoutingEdge> records;
    records.setFields(Fields());
    if (!(condition != nullptr && condition[0] != 0 ? records.select(condition) : records.select()))
        return;
    do {
        Add(records.currentId(), *records);
    } while (records.next() != nullptr);
}

// The fields that Add reads from a record; a field newly used there has to be listed here too.
const char* HouseNumberExporter::EdgeTable::Fields()
{
    return "m_roadName,m_houseNumbers";
}

// Appends one edge to parallel arrays: id, road name and taken flag share an index, while the
// ranges of all edges lie one behind the other in m_ranges. Texts are copied through Keep, so the
// table does not depend on the cursor's current record for them.
void HouseNumberExporter::EdgeTable::Add(dbReference<DbRoutingEdge> edge, const DbRoutingEdge& record)
{
    // There is one element more than there are edges, so the ranges of edge i run from
    // m_firstRanges[i] up to, but not including, m_firstRanges[i + 1]. Edges with 2, 0 and 3
    // ranges give 0, 2, 2, 5.
    if (m_firstRanges.empty())
        m_firstRanges.push_back(0);
    const dbArray<DbHouseNumberRange>& ranges = record.m_houseNumbers;
    m_ids.push_back(edge.getOid());
    m_roadNames.push_back(record.m_roadName);
    m_taken.push_back(false);
    for (size_t r = 0; r < ranges.size(); r++) {
        const DbHouseNumberRange& range = ranges[r];
        m_ranges.push_back(Range { Keep(range.m_firstNumber), Keep(range.m_lastNumber), range.m_type,
            range.m_offsetLengthFromPointA, range.m_refRoutingEdge, range.m_leftSide, range.m_mixed });
    }
    m_firstRanges.push_back(static_cast<uint32_t>(m_ranges.size()));
}

// Copies a text with its closing zero into the current block and returns the copy. Each block is a
// heap array of its own, so growth of m_texts does not move characters, and earlier results stay
// valid for as long as the table holds its blocks.
const char16_t* HouseNumberExporter::EdgeTable::Keep(const char16_t* text)
{
    static constexpr size_t kBlock = 16384;
    const size_t length = DbTextLength(text);
    // The closing zero counts too: a text of 3 characters takes 4 units. A text that does not fit
    // starts a new block and leaves the rest of the old one unused; one of more than 16383
    // characters gets a block of exactly its size.
    if (length + 1 > m_textsLeft) {
        const size_t size = std::max(kBlock, length + 1);
        m_texts.emplace_back(new char16_t[size]);
        m_textsNext = m_texts.back().get();
        m_textsLeft = size;
    }
    char16_t* kept = m_textsNext;
    std::copy(text, text + length, kept);
    kept[length] = 0;
    m_textsNext += length + 1;
    m_textsLeft -= length + 1;
    return kept;
}

// Hands out the ranges of an edge once. The answer is false for an id that is not found and for an
// edge taken before; the target is then left as it was, and the caller has to fill it another way.
bool HouseNumberExporter::EdgeTable::Take(oid_t id, EdgeRanges& to)
{
    const ptrdiff_t found = PlaceById(m_ids, id);
    if (found < 0 || m_taken[static_cast<size_t>(found)])
        return false;
    const size_t place = static_cast<size_t>(found);
    m_taken[place] = true;
    to.m_edge = dbReference<DbRoutingEdge>(id);
    to.m_roadName = m_roadNames[place];
    const uint32_t first = m_firstRanges[place];
    to.m_ranges.resize(m_firstRanges[place + 1] - first);
    for (size_t r = 0; r < to.m_ranges.size(); r++) {
        const Range& kept = m_ranges[first + r];
        DbHouseNumberRange& range = to.m_ranges[r];
        // Starting from a fresh range gives the fields that the table does not keep their default
        // values. A further field needed by the encoder has to be added to Range, to Add and here.
        range = DbHouseNumberRange();
        range.m_leftSide = kept.m_leftSide;
        range.m_mixed = kept.m_mixed;
        range.m_firstNumber = kept.m_firstNumber;
        range.m_lastNumber = kept.m_lastNumber;
        range.m_type = kept.m_type;
        range.m_offsetLengthFromPointA = kept.m_offsetLengthFromPointA;
        range.m_refRoutingEdge = kept.m_refRoutingEdge;
    }
    return true;
}

// Asks the table first and goes to the database just for edges that it does not hand out. The
// cursor still needs the fields named by EdgeTable::Fields for those.
void HouseNumberExporter::ReadEdges(
    const DbRoutingCluster& cluster, std::vector<EdgeRanges>& edges, dbCursor<DbRoutingEdge>& records, EdgeTable& table)
{
    edges.clear();
    edges.resize(cluster.m_routingEdges.size());
    for (size_t e = 0; e < cluster.m_routingEdges.size(); e++) {
        // An edge met again (not in one cluster as a rule) is read anew.
        if (!table.Take(cluster.m_routingEdges[e].getOid(), edges[e]))
            TakeNameAndRanges(cluster.m_routingEdges[e], *records.at(cluster.m_routingEdges[e]), edges[e]);
    }
}

void HouseNumberExporter::ExportRoutingCluster(
    const RegionalSettingsFI& settings, const DbRoutingCluster& cluster, std::vector<uint8_t>& output)
{
    std::vector<EdgeRanges> edges;
    ReadEdges(cluster, edges);
    ExportEdges(settings, edges, output);
}

// Replaces output with the records of the edges and an end record, which is there even for an
// empty list. The first record of an edge has the distance from the last edge with records, or
// from the start of the list; further records of that edge have 0. With two ranges on edge 2 and
// one on edge 4, all of them written, the steps are 2, 0, 2.
void HouseNumberExporter::ExportEdges(
    const RegionalSettingsFI& settings, const std::vector<EdgeRanges>& edges, std::vector<uint8_t>& output)
{
    output.clear();
    output.reserve(2000);
    // Counted from edge 0 at first and from the edge last written afterwards, which is why it
    // restarts at 1 below and not at 0.
    uint32_t step = 0;
    for (const EdgeRanges& edge : edges) {
        if (edge.m_ranges.empty()) {
            step++;
            continue;
        }
        // Just the id is set here; the text for a message is made from it if one is printed.
        Owner owner;
        owner.m_edge = edge.m_edge.getOid();
        const bool points = HasPointAddresses(edge.m_ranges);
        // Records are gathered per edge, so that an edge whose ranges were all left out is noticed
        // and counts like an edge without ranges.
        std::vector<uint8_t>& records = m_edgeRecords;
        records.clear();
        uint32_t recordStep = step;
        for (size_t r = 0; r < edge.m_ranges.size(); r++) {
            // The odd-difference correction changes this copy only.
            DbHouseNumberRange range = edge.m_ranges[r];
            // The step goes to the first record really written: a range that is left out passes it
            // on to the next one.
            if (EncodeRangeOf(settings, points, range, recordStep, owner, records))
                recordStep = 0;
        }
        if (records.empty()) {
            step++;
        } else {
            Append(output, records);
            step = 1;
        }
    }
    // VerifyEdges refuses data that does not end with this record.
    OnBHouseNumberRangeWriter::AppendEndRecord(output);
}

// Reads the edges again instead of using the encoded ones, so a mixed flag corrected during
// encoding is not seen here; VerifyNumberRange allows for that.
bool HouseNumberExporter::VerifyRoutingCluster(
    const RegionalSettingsFI& settings, const DbRoutingCluster& cluster, const uint8_t* houseNumbers, uint32_t size)
{
    std::vector<EdgeRanges> edges;
    ReadEdges(cluster, edges);
    return VerifyEdges(settings, edges, houseNumbers, size);
}

// Finds the first record of each edge through a slot table and compares the edge's ranges with the
// records from there on. The answer tells whether this call added any failure to the running
// count.
bool HouseNumberExporter::VerifyEdges(const RegionalSettingsFI& settings, const std::vector<EdgeRanges>& edges,
    const uint8_t* houseNumbers, uint32_t size)
{
    const uint32_t failuresBefore = m_verificationFailures;
    // The walk reads at most the given bytes: the data must end with its end record.
    if (size == 0 || houseNumbers[size - 1] != OnBHouseNumberRange::kEndRecord) {
        Expect(false, 230);
        return false;
    }
    const uint8_t* slots[OnBHouseNumberRange::kSlotCount];
    OnBHouseNumberRange::BuildSlotTable(houseNumbers, m_formatConfig, &OnBHouseNumberRange::GetEdgeStep, slots);
    const uint8_t* end = houseNumbers + size;
    // The slot table has a fixed size, which bounds the edges that can be looked up.
    for (size_t e = 0; e < edges.size() && e < OnBHouseNumberRange::kSlotCount; e++) {
        const dbArray<DbHouseNumberRange>& ranges = edges[e].m_ranges;
        const uint8_t* record = slots[e];
        if (ranges.empty()) {
            // No step may lead to an edge without ranges.
            Expect(record == nullptr, 250);
            continue;
        }
        const bool points = HasPointAddresses(ranges);
        int32_t expectedStep = -1; // the first record's step belongs to the slot walk
        for (size_t r = 0; r < ranges.size(); r++) {
            // Bytes left from the record to the end of the data; 0 for an edge without a record,
            // which VerifyRange reports as missing.
            const uint32_t available = record != nullptr && record < end ? static_cast<uint32_t>(end - record) : 0;
            if (VerifyRange(settings, points, ranges[r], record, available, expectedStep)) {
                // With no bytes left there is no record to step over, so the edge's further ranges
                // are not looked at.
                if (available == 0)
                    break;
                record += OnBHouseNumberRange::GetSize(record, m_formatConfig);
                expectedStep = 0;
            }
        }
    }
    return m_verificationFailures == failuresBefore;
}

// --- The smallest units' street data ---

void HouseNumberExporter::EncodeRanges(const RegionalSettingsFI& settings, dbArray<DbHouseNumberRange>& ranges,
    uint32_t firstStep, const ZtString& name, std::vector<uint8_t>& output)
{
    // Encodes a list and checks the result in the same call. Records are appended to output but
    // read back from its first byte, so output has to be empty on entry. Unlike ExportEdges, this
    // adds no end record.
    const bool points = HasPointAddresses(ranges);
    uint32_t step = firstStep;
    for (size_t i = 0; i < ranges.size(); i++) {
        std::vector<uint8_t> record;
        // The range is the caller's own object: a mixed flag corrected by the encoder stays set,
        // and the check below compares with the corrected value.
        if (EncodeRange(settings, points, ranges[i], step, name, record)) {
            Append(output, record);
            step = 0;
        }
    }
    // Taken after the last append, since a growing vector can move its bytes.
    const uint8_t* record = output.data();
    const uint8_t* end = output.data() + output.size();
    int32_t expectedStep = static_cast<int32_t>(firstStep);
    for (size_t i = 0; i < ranges.size(); i++) {
        // The comparison with end has to come first, as there is no byte to look at behind the
        // last record.
        if (record == end || OnBHouseNumberRange::IsEndRecord(record)) {
            // A range that should have its record finds none: reported there.
            VerifyRange(settings, points, ranges[i], nullptr, 0, expectedStep);
            continue;
        }
        // True means that the range should own this record, even if the two differ, so the walk
        // moves on. A range that was left out keeps the record for the next one.
        if (VerifyRange(settings, points, ranges[i], record, static_cast<uint32_t>(end - record), expectedStep)) {
            record += OnBHouseNumberRange::GetSize(record, m_formatConfig);
            expectedStep = 0;
        }
    }
}

// --- One range ---

ZtString HouseNumberExporter::Owner::Text() const
{
    // A given text wins; otherwise the edge id is put into a phrase. Owner keeps just a pointer to
    // the text, which therefore has to outlive it.
    return m_text != nullptr ? *m_text : ZtString("on RoutingEdge (oid=%1).").Argument(m_edge);
}

// Encodes one range with the caller's name for it in log messages. The range is not const because
// an odd difference without mixed sets its mixed flag.
bool HouseNumberExporter::EncodeRange(const RegionalSettingsFI& settings, bool hasPointAddresses,
    DbHouseNumberRange& range, uint32_t step, const ZtString& name, std::vector<uint8_t>& output)
{
    Owner owner;
    owner.m_text = &name;
    return EncodeRangeOf(settings, hasPointAddresses, range, step, owner, output);
}

// Filters the range by mode and type, encodes it into a scratch record and appends that to output.
// The answer tells whether a record was added, which the callers need to keep their step right.
bool HouseNumberExporter::EncodeRangeOf(const RegionalSettingsFI& settings, bool hasPointAddresses,
    DbHouseNumberRange& range, uint32_t step, const Owner& owner, std::vector<uint8_t>& output)
{
    const int32_t mode = settings.GetHouseNumberMode();
    const int32_t type = range.GetType();
    // Type 0 has no record form. It is reported here and passed over without a report in
    // VerifyRange.
    if (type == 0) {
        AssertionFailed(kHouseNumberExporterSource, 321);
        return false;
    }
    // Mode 0 keeps types 1 to 4 and drops point addresses, mode 2 keeps both. In mode 1 point
    // addresses are written, and types 1 to 4 only where the list has no point address.
    if (type <= 4 && !(mode == 0 || mode == 2 || !hasPointAddresses))
        return false;
    if (type >= 5 && !(mode == 1 || mode == 2))
        return false;
    // A step that is too large loses the bits above the lowest eight: 300 is reported and goes out
    // as 44.
    if (step > kLargestStep) {
        AssertionFailed(kHouseNumberExporterSource, 330);
        step &= kLargestStep;
    }
    // Whatever a failing encoder has put into this buffer never reaches output, because the append
    // below depends on written. Output must be a different vector, as this one is cleared here.
    std::vector<uint8_t>& record = m_rangeRecord;
    record.clear();
    bool written = false;
    switch (type) {
    case 1:
        written = EncodeNumberRange(range, step, owner, record);
        break;
    case 2:
        written = EncodeSingleAlphaNumeric(range, Text(range.m_firstNumber), step, record);
        break;
    case 3: {
        Split split;
        // A range that cannot be split is logged and left out. VerifyRange repeats the split in
        // order to leave out the same ranges.
        if (!SplitNumericRange(Text(range.m_firstNumber), Text(range.m_lastNumber), split)) {
            GetLogger()->PrintW(kHouseNumberExporterErrorCode,
                u"Invalid HouseNumber Range will be ignored: Type Alpanumeric, First %s, Last %s",
                Text(range.m_firstNumber).ToUtf16(), Text(range.m_lastNumber).ToUtf16());
            return false;
        }
        written = EncodeAlphaNumericRange(range, split, range.m_mixed, step, record);
        break;
    }
    case 4: {
        // The range's own mixed flag is not used for type 4: a record with a split is marked
        // mixed, and VerifyRange expects that.
        Split split;
        // Two equal texts have no part that varies: the range is the one number.
        if (SplitCharacterRange(Text(range.m_firstNumber), Text(range.m_lastNumber), split))
            written = EncodeAlphaNumericRange(range, split, true, step, record);
        else
            written = EncodeSingleAlphaNumeric(range, Text(range.m_firstNumber), step, record);
        break;
    }
    // Types from 5 up; the kind of the record is the type itself.
    default:
        written = EncodePointAddress(range, step, record);
        break;
    }
    if (written)
        Append(output, record);
    return written;
}

// Writes the short or the long number form. It always returns true, so each range of type 1 that
// passes the filters gets a record.
bool HouseNumberExporter::EncodeNumberRange(
    DbHouseNumberRange& range, uint32_t step, const Owner& owner, std::vector<uint8_t>& out)
{
    const int32_t first = DbHouseNumberRange::ParseNumber(range.m_firstNumber);
    const int32_t last = DbHouseNumberRange::ParseNumber(range.m_lastNumber);
    const uint32_t difference = static_cast<uint32_t>(std::llabs(static_cast<int64_t>(last) - first));
    bool mixed = range.m_mixed;
    // Half of an odd difference would lose the last number: 10 to 15 would store 2 and lead back
    // to 14. Marked mixed, it stores 5. The flag is set in the range as well, where the caller can
    // see it.
    if (!mixed && (difference & 1) != 0) {
        GetLogger()->Print(kNoteCode, "House number with non mixed mode, but odd. %s.", Latin1(owner.Text()).c_str());
        GetLogger()->Print(
            kHouseNumberExporterErrorCode, "ERROR: Mixed mode turned on for house number to avoid assertion.");
        mixed = true;
        range.m_mixed = true;
    }
    // The form is chosen after the correction: a range made mixed keeps its whole difference, which
    // may no longer fit the short form's byte.
    OnBNumberOnlyHouseNumberWriter writer(out, m_formatConfig);
    // For example 1 to 510 without mixed has the difference 509. Halved to 254 it would pass as
    // short, but made mixed it takes the long form.
    writer.SetKind(IsShortNumberRange(first, last, mixed) ? 1 : 2);
    // Equal numbers count as not ascending; VerifyNumberRange makes the same comparison.
    writer.SetAscending(first < last);
    writer.SetMixed(mixed);
    writer.SetLeftSide(range.m_leftSide);
    writer.SetEdgeStep(step);
    uint32_t stored = static_cast<uint32_t>(first);
    // 1048575 itself is noted in the log and kept; a larger number is also reported and clamped to
    // it. A negative number is not touched here, and VerifyNumberRange expects its lowest 20 bits.
    if (first >= 0 && stored >= kLargestLongNumber) {
        GetLogger()->Print(kNoteCode, "Housenumber bigger 20 Bit %s.", Latin1(owner.Text()).c_str());
        if (stored > kLargestLongNumber)
            AssertionFailed(kHouseNumberExporterSource, 448);
        stored = kLargestLongNumber;
    }
    writer.SetFirstNumber(stored);
    // 10 to 20 stores 5 without mixed and 10 with it.
    writer.SetDifference(mixed ? difference : difference / 2);
    return true;
}

// Writes one text as a record of kind 3; type 4 ranges without a split come here too. The answer
// is false when the writer does not finish the record, and EncodeRangeOf then drops it.
bool HouseNumberExporter::EncodeSingleAlphaNumeric(
    const DbHouseNumberRange& range, const ZtString& text, uint32_t step, std::vector<uint8_t>& out)
{
    OnBSingleAlphaNumericHouseNumberWriter writer(out, m_formatConfig);
    writer.SetKind(3);
    writer.SetLeftSide(range.m_leftSide);
    writer.SetEdgeStep(step);
    writer.SetNumber(text);
    return writer.FinishLength();
}

// Stores one number whole and, for the other, just the differing part with its place. "10a" to
// "12a" as type 3 is stored as "10a", position 0, length 2 and "12". Mixed is a parameter of its
// own because type 4 sets it regardless of the range.
bool HouseNumberExporter::EncodeAlphaNumericRange(
    const DbHouseNumberRange& range, const Split& split, bool mixed, uint32_t step, std::vector<uint8_t>& out)
{
    OnBAlphaNumericHouseNumberWriter writer(out, m_formatConfig);
    writer.SetKind(4);
    writer.SetLeftSide(range.m_leftSide);
    writer.SetAscending(split.ascending);
    writer.SetMixed(mixed);
    writer.SetEdgeStep(step);
    writer.SetPair(split.position, split.length);
    writer.SetTexts(split.first, split.replacement);
    return writer.FinishLength();
}

bool HouseNumberExporter::EncodePointAddress(const DbHouseNumberRange& range, uint32_t step, std::vector<uint8_t>& out)
{
    OnBPointAddressWriter writer(out, m_formatConfig);
    writer.SetKind(static_cast<uint32_t>(range.GetType()));
    writer.SetLeftSide(range.m_leftSide);
    writer.SetEdgeStep(step);
    writer.SetOffsetFromPointA(range.m_offsetLengthFromPointA);
    // The edge is set only when the range refers to one; VerifyPointAddress also checks that it is
    // absent otherwise.
    if (!range.m_refRoutingEdge.isNull())
        writer.SetRoutingEdge(DbRoutingEdge::GetTargetId(range.m_refRoutingEdge));
    writer.SetTexts(Text(range.m_firstNumber), Text(range.m_lastNumber));
    return writer.FinishLength();
}

// --- Verification ---

bool HouseNumberExporter::VerifyRange(const RegionalSettingsFI& settings, bool hasPointAddresses,
    const DbHouseNumberRange& range, const uint8_t* record, uint32_t available, int32_t expectedStep)
{
    // The answer is true when the range should have a record, whether or not that record matches;
    // the callers then step over it. The filters mirror EncodeRangeOf and have to change together
    // with it, or ranges would be compared with the records of their neighbours.
    const int32_t mode = settings.GetHouseNumberMode();
    const int32_t type = range.GetType();
    if (type == 0)
        return false;
    if (type <= 4 && !(mode == 0 || mode == 2 || !hasPointAddresses))
        return false;
    if (type >= 5 && !(mode == 1 || mode == 2))
        return false;
    // Computed anew from the texts and not taken from the record, so the stored parts can be
    // checked against it.
    Split split;
    const bool numericSplit
        = type == 3 && SplitNumericRange(Text(range.m_firstNumber), Text(range.m_lastNumber), split);
    if (type == 3 && !numericSplit)
        return false;
    // A record must be there, whole, before any field is read.
    if (record == nullptr || available == 0 || OnBHouseNumberRange::IsEndRecord(record)
        || OnBHouseNumberRange::GetSize(record, m_formatConfig) > available) {
        // Returning true marks the range as one that should have had a record, in contrast to a
        // range that was left out.
        Expect(false, 129);
        return true;
    }
    switch (type) {
    case 1:
        VerifyNumberRange(range, record, expectedStep);
        break;
    case 2:
        VerifySingleAlphaNumeric(Text(range.m_firstNumber), range, record, expectedStep);
        break;
    case 3:
        VerifyAlphaNumericRange(range, split, range.m_mixed, record, expectedStep);
        break;
    case 4:
        // The same choice as in the encoder: without a split the record has to be that of a single
        // number.
        if (SplitCharacterRange(Text(range.m_firstNumber), Text(range.m_lastNumber), split))
            VerifyAlphaNumericRange(range, split, true, record, expectedStep);
        else
            VerifySingleAlphaNumeric(Text(range.m_firstNumber), range, record, expectedStep);
        break;
    default:
        VerifyPointAddress(range, record, expectedStep);
        break;
    }
    return true;
}

// Recomputes the stored fields from the range and compares each with the record. A negative
// expectedStep leaves the step unchecked.
void HouseNumberExporter::VerifyNumberRange(
    const DbHouseNumberRange& range, const uint8_t* record, int32_t expectedStep)
{
    OnBFormatConfigSet& set = m_formatConfig;
    const uint32_t kind = OnBHouseNumberRange::GetKind(record, set);
    Expect(kind == 1 || kind == 2, 455);
    const int32_t first = DbHouseNumberRange::ParseNumber(range.m_firstNumber);
    const int32_t last = DbHouseNumberRange::ParseNumber(range.m_lastNumber);
    const uint32_t difference = static_cast<uint32_t>(std::llabs(static_cast<int64_t>(last) - first));
    const bool recordMixed = OnBHouseNumberRange::IsMixed(record, set);
    Expect(OnBHouseNumberRange::IsLeftSide(record, set) == range.m_leftSide, 459);
    Expect(OnBHouseNumberRange::IsAscending(record, set) == (first < last), 465);
    // The encoder may have corrected a copy, so the range can still say not mixed while its record
    // is mixed. That is logged and accepted for an odd difference such as 10 to 15. The reverse, a
    // mixed range with a record that is not, fails.
    if (recordMixed != range.m_mixed) {
        if (recordMixed && (difference & 1) != 0)
            GetLogger()->Print(
                kHouseNumberExporterErrorCode, "ERROR: House number exported with mixed mode changed to 'TRUE'.");
        else
            Expect(false, 470);
    }
    if (expectedStep >= 0)
        Expect(OnBHouseNumberRange::GetEdgeStep(record, set) == static_cast<uint32_t>(expectedStep), 480);
    // Follows the limit in EncodeNumberRange: 2000000 is expected as 1048575. For -1 the lowest 20
    // bits are expected, which is 1048575 as well.
    const uint32_t firstStored = first < 0 ? static_cast<uint32_t>(first) & kLargestLongNumber
                                           : std::min<uint32_t>(static_cast<uint32_t>(first), kLargestLongNumber);
    Expect(OnBHouseNumberRange::GetFirstNumber(record, set) == firstStored, 495);
    // The flag of the record decides about halving, not that of the range, so a corrected range is
    // compared with its whole difference.
    Expect(OnBHouseNumberRange::GetDifference(record, set) == (recordMixed ? difference : difference / 2), 508);
}

// Besides the matching text, the record must have no second text and no pair, which a single
// number does not need.
void HouseNumberExporter::VerifySingleAlphaNumeric(
    const ZtString& text, const DbHouseNumberRange& range, const uint8_t* record, int32_t expectedStep)
{
    OnBFormatConfigSet& set = m_formatConfig;
    uint32_t position = 0, length = 0;
    Expect(OnBHouseNumberRange::GetKind(record, set) == 3, 540);
    Expect(OnBHouseNumberRange::IsLeftSide(record, set) == range.m_leftSide, 544);
    if (expectedStep >= 0)
        Expect(OnBHouseNumberRange::GetEdgeStep(record, set) == static_cast<uint32_t>(expectedStep), 548);
    Expect(OnBHouseNumberRange::GetText(record, set, 0) == text, 552);
    Expect(!OnBHouseNumberRange::HasSecondText(record, set), 554);
    Expect(!OnBHouseNumberRange::GetPair(record, set, position, length), 556);
}

// Checks the record against the split computed from the range, then puts both numbers together
// from the record alone. The second step also shows a split that does not lead back to the texts
// of the range.
void HouseNumberExporter::VerifyAlphaNumericRange(
    const DbHouseNumberRange& range, const Split& split, bool mixed, const uint8_t* record, int32_t expectedStep)
{
    OnBFormatConfigSet& set = m_formatConfig;
    uint32_t position = 0, length = 0;
    Expect(OnBHouseNumberRange::GetKind(record, set) == 4, 597);
    Expect(OnBHouseNumberRange::IsLeftSide(record, set) == range.m_leftSide, 600);
    if (expectedStep >= 0)
        Expect(OnBHouseNumberRange::GetEdgeStep(record, set) == static_cast<uint32_t>(expectedStep), 603);
    const ZtString first = OnBHouseNumberRange::GetText(record, set, 0);
    const ZtString replacement = OnBHouseNumberRange::GetText(record, set, 1);
    Expect(first == split.first, 606);
    Expect(replacement == split.replacement, 608);
    Expect(OnBHouseNumberRange::GetPair(record, set, position, length) && position == split.position
            && length == split.length,
        612);
    Expect(OnBHouseNumberRange::IsAscending(record, set) == split.ascending, 616);
    Expect(OnBHouseNumberRange::IsMixed(record, set) == mixed, 620);
    // The record gives back both numbers of the range; which of them it stores whole depends on
    // the split, the ascending flag tells their order.
    if (static_cast<int32_t>(position + length) <= first.GetLength()) {
        // "10a" with position 0, length 2 and replacement "12" gives "" + "12" + "a" = "12a". For
        // a range from "12a" to "10a" the record has the same parts with the ascending flag off,
        // so the two texts match in reverse.
        const ZtString other = first.Left(static_cast<int32_t>(position)) + replacement
            + first.Mid(static_cast<int32_t>(position + length));
        const ZtString rangeFirst = Text(range.m_firstNumber);
        const ZtString rangeLast = Text(range.m_lastNumber);
        Expect((first == rangeFirst && other == rangeLast) || (first == rangeLast && other == rangeFirst), 689);
    } else {
        // A pair that reaches past the end of the first text cannot be put together and counts as
        // a failure.
        Expect(false, 689);
    }
}

void HouseNumberExporter::VerifyPointAddress(
    const DbHouseNumberRange& range, const uint8_t* record, int32_t expectedStep)
{
    OnBFormatConfigSet& set = m_formatConfig;
    Expect(OnBHouseNumberRange::GetKind(record, set) == static_cast<uint32_t>(range.GetType()), 936);
    Expect(OnBHouseNumberRange::IsLeftSide(record, set) == range.m_leftSide, 938);
    if (expectedStep >= 0)
        Expect(OnBHouseNumberRange::GetEdgeStep(record, set) == static_cast<uint32_t>(expectedStep), 940);
    uint32_t outputId = 0;
    const bool hasEdge = OnBHouseNumberRange::GetRoutingEdge(record, set, outputId);
    // An edge on one side only fails here, and the ids are then not compared.
    Expect(hasEdge == !range.m_refRoutingEdge.isNull(), 942);
    if (hasEdge && !range.m_refRoutingEdge.isNull())
        Expect(outputId == DbRoutingEdge::GetTargetId(range.m_refRoutingEdge), 944);
    Expect(OnBHouseNumberRange::GetText(record, set, 0) == Text(range.m_firstNumber), 946);
    Expect(OnBHouseNumberRange::GetText(record, set, 1) == Text(range.m_lastNumber), 947);
    // Only the lowest 16 bits of the offset are expected in the record: 65537 is compared as 1.
    Expect(OnBHouseNumberRange::GetOffsetFromPointA(record, set)
            == (static_cast<uint32_t>(range.m_offsetLengthFromPointA) & 0xFFFF),
        949);
}

// --- Splits ---

int32_t HouseNumberExporter::CharacterClass(ZtChar c)
{
    if (c.IsDigit())
        return ClassDigit;
    if (c.IsLetter())
        return ClassLetter;
    // Blanks, hyphens and slashes belong here.
    return ClassOther;
}

// Gives the lengths of the common start and the common end without counting a character twice: the
// suffix stops where the prefix ends in either text. "1221" and "121" give prefix 2 and suffix 1.
// Without that limit the suffix would be 2, more than the one character left of "121".
void HouseNumberExporter::CommonPrefixAndSuffix(
    const ZtString& first, const ZtString& last, int32_t& prefix, int32_t& suffix)
{
    const int32_t lengthF = first.GetLength();
    const int32_t lengthL = last.GetLength();
    const int32_t shorter = std::min(lengthF, lengthL);
    prefix = 0;
    while (prefix < shorter && first.GetAt(prefix) == last.GetAt(prefix))
        prefix++;
    suffix = 0;
    while (suffix < shorter && lengthF - 1 - suffix >= prefix && lengthL - 1 - suffix >= prefix
        && first.GetAt(lengthF - 1 - suffix) == last.GetAt(lengthL - 1 - suffix))
        suffix++;
}

// Splits by comparing characters, for type 4. A split holds one text whole and the replacement for
// split.length characters at split.position in it. When the answer is false, the callers treat the
// first text as a single number.
bool HouseNumberExporter::SplitCharacterRange(const ZtString& firstText, const ZtString& lastText, Split& split)
{
    ZtString first = firstText;
    ZtString last = lastText;
    split = Split();
    // Texts of equal length keep their order, and just the flag tells the direction. "10a" to
    // "10c" gives "10a", position 2, length 1 and "c"; "10c" to "10a" gives "10c", the replacement
    // "a" and ascending false.
    if (first.GetLength() == last.GetLength()) {
        const int32_t length = first.GetLength();
        int32_t position = 0;
        while (position < length && first.GetAt(position) == last.GetAt(position))
            position++;
        if (position == length)
            return false; // equal texts: nothing varies
        int32_t end = position;
        while (end < length && first.GetAt(end) != last.GetAt(end))
            end++;
        split.first = first;
        split.ascending = first.GetAt(position).Unicode() < last.GetAt(position).Unicode();
        split.position = static_cast<uint32_t>(position);
        split.length = static_cast<uint32_t>(end - position);
        split.replacement = last.Mid(position, end - position);
        return true;
    }
    // The lengths differ from here on. The shorter text is put first, so "10a" to "10" is handled
    // as "10" with "a" added at position 2, length 0, and is marked descending.
    if (first.StartsWith(last, ZtString::CaseSensitive)) {
        std::swap(first, last);
        split.ascending = false;
    }
    if (last.StartsWith(first, ZtString::CaseSensitive)) {
        if (first.GetLength() >= last.GetLength())
            AssertionFailed(kHouseNumberExporterSource, 746);
        split.first = first;
        split.position = static_cast<uint32_t>(first.GetLength());
        split.length = 0;
        split.replacement = last.Mid(first.GetLength());
        return true;
    }
    int32_t prefix = 0, suffix = 0;
    CommonPrefixAndSuffix(first, last, prefix, suffix);
    // Neither text starts with the other at this point, so both have a character at the index
    // prefix, which is read next.
    if (prefix >= first.GetLength() || prefix >= last.GetLength()) {
        AssertionFailed(kHouseNumberExporterSource, 757);
        return false;
    }
    // The order goes by the first differing character and not by value. "9a" to "10a" is swapped
    // because '9' is above '1', which gives "10a", position 0, length 2, replacement "9" and
    // ascending false.
    if (first.GetAt(prefix).Unicode() > last.GetAt(prefix).Unicode()) {
        std::swap(first, last);
        split.ascending = false;
    }
    const int32_t length = first.GetLength() - suffix - prefix;
    // Not reached as long as CommonPrefixAndSuffix keeps prefix and suffix from overlapping.
    if (length < 0) {
        AssertionFailed(kHouseNumberExporterSource, 769);
        return false;
    }
    split.first = first;
    split.position = static_cast<uint32_t>(prefix);
    split.length = static_cast<uint32_t>(length);
    split.replacement = last.Mid(prefix, last.GetLength() - suffix - prefix);
    return true;
}

namespace {

// Whether every character of text is of the class; an empty text is.
bool AllOfClass(const ZtString& text, int32_t characterClass)
{
    for (int32_t i = 0; i < text.GetLength(); i++) {
        if (HouseNumberExporter::CharacterClass(text.GetAt(i)) != characterClass)
            return false;
    }
    return true;
}

// The decimal value of a middle; an empty one counts 0. False when it is no number.
bool MiddleValue(const ZtString& middle, int64_t& value)
{
    value = 0;
    if (middle.IsEmpty())
        return true;
    for (int32_t i = 0; i < middle.GetLength(); i++) {
        const char16_t unit = middle.GetAt(i).Unicode();
        if (unit < u'0' || unit > u'9')
            return false;
        value = value * 10 + (unit - u'0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is;
        // anything above 2147483647 is refused.
        if (value > INT32_MAX)
            return false;
    }
    return true;
}

} // namespace

// Splits a type 3 range around a varying number. "10a" to "12a" gives "10a", position 0, length 2
// and the replacement "12". Unless one text starts with the other, the varying parts must be
// digits up to 2147483647: "10a" to "10c" varies in letters, gets false and is left out by the
// encoder.
bool HouseNumberExporter::SplitNumericRange(const ZtString& firstText, const ZtString& lastText, Split& split)
{
    ZtString first = firstText;
    ZtString last = lastText;
    split = Split();
    bool swapped = false;
    if (first.StartsWith(last, ZtString::CaseSensitive)) {
        std::swap(first, last);
        swapped = true;
    }
    // A text that continues the other one is accepted without a test for digits: "5" to "5a" gives
    // position 1, length 0 and "a". "12" to "1" was swapped above and becomes "1" with "2" added,
    // descending. Equal texts end here too, with an empty replacement.
    if (last.StartsWith(first, ZtString::CaseSensitive)) {
        split.first = first;
        split.position = static_cast<uint32_t>(first.GetLength());
        split.length = 0;
        split.replacement = last.Mid(first.GetLength());
        split.ascending = !swapped;
        return true;
    }

    int32_t prefixLength = 0, suffixLength = 0;
    CommonPrefixAndSuffix(first, last, prefixLength, suffixLength);
    ZtString prefix = first.Left(prefixLength);
    ZtString suffix = first.Right(suffixLength);
    // One middle can be empty: "1a" and "12a" share "1" and "a", which leaves nothing and "2".
    ZtString middleF = first.Mid(prefixLength, first.GetLength() - prefixLength - suffixLength);
    ZtString middleL = last.Mid(prefixLength, last.GetLength() - prefixLength - suffixLength);

    // The class the two middles share.
    int32_t middleClass = ClassOther;
    // An empty middle has no class of its own and takes that of the other. Middles of mixed
    // classes are reported here but not refused; that is left to MiddleValue below.
    if (middleF.IsEmpty()) {
        middleClass = middleL.IsEmpty() ? ClassOther : CharacterClass(middleL.GetAt(0));
        if (!AllOfClass(middleL, middleClass))
            AssertionFailed(kHouseNumberExporterSource, 985);
    } else if (middleL.IsEmpty()) {
        middleClass = CharacterClass(middleF.GetAt(0));
        if (!AllOfClass(middleF, middleClass))
            AssertionFailed(kHouseNumberExporterSource, 1001);
    } else {
        middleClass = CharacterClass(middleF.GetAt(0));
        if (!AllOfClass(middleF, middleClass))
            AssertionFailed(kHouseNumberExporterSource, 1011);
        if (!AllOfClass(middleL, CharacterClass(middleL.GetAt(0))))
            AssertionFailed(kHouseNumberExporterSource, 1015);
        if (CharacterClass(middleL.GetAt(0)) != middleClass)
            AssertionFailed(kHouseNumberExporterSource, 1017);
    }

    // Digits or letters next to the middles belong to the varying part: "10a".."12a" varies in
    // "10".."12", not in "0".."2".
    if (middleClass == ClassDigit || middleClass == ClassLetter) {
        // Walking backwards and prepending keeps the characters in order: "12" in front of the
        // middle "3" makes it "23" and then "123".
        for (int32_t i = prefix.GetLength() - 1; i >= 0; i--) {
            const ZtChar c = prefix.GetAt(i);
            if (CharacterClass(c) != middleClass)
                continue;
            prefix.Remove(i, 1);
            middleF.Prepend(c);
            middleL.Prepend(c);
        }
        for (int32_t i = 0; i < suffix.GetLength(); i++) {
            const ZtChar c = suffix.GetAt(i);
            if (CharacterClass(c) != middleClass)
                continue;
            suffix.Remove(i, 1);
            middleF.Append(c);
            middleL.Append(c);
        }
    }
    if (middleF.IsEmpty() && middleL.IsEmpty())
        AssertionFailed(kHouseNumberExporterSource, 816);
    int64_t valueF = 0, valueL = 0;
    if (!MiddleValue(middleF, valueF) || !MiddleValue(middleL, valueL))
        return false;
    split.ascending = true;
    // The text with the smaller number becomes the whole one, so "12a" to "10a" is stored as "10a"
    // with the replacement "12" and ascending false. Equal values count as ascending.
    if (valueL < valueF) {
        std::swap(first, last);
        split.ascending = false;
    }
    // What is left of prefix and suffix is common to both texts, so these values hold whether or
    // not the texts were swapped. For "1a" and "12a" the position is 0, the length 1 and the
    // replacement length 2.
    const int32_t position = prefix.GetLength();
    const int32_t length = first.GetLength() - suffix.GetLength() - position;
    const int32_t replacementLength = last.GetLength() - suffix.GetLength() - position;
    if (length < 0 || replacementLength < 0) {
        AssertionFailed(kHouseNumberExporterSource, 1030);
        return false;
    }
    split.first = first;
    split.position = static_cast<uint32_t>(position);
    split.length = static_cast<uint32_t>(length);
    split.replacement = last.Mid(position, replacementLength);
    return true;
}
