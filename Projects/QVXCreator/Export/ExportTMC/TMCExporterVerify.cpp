// The read-back of a written location table: through its TMC table entry, the location index, the
// block offset array, the blocks, header entries and element records, as a device reads them,
// compared with the records of the cluster database.
#include "Projects/QVXCreator/Export/ExportTMC/TMCExporter.h"

#include "Projects/QVXCreator/Export/ExportTMC/TMCBlockAssembly.h"
#include "Projects/QVXCreator/Export/ExportTMC/TMCLocationTableWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBAreaElementValue.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBLocationElementValue.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCBlockHeaders.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageTMC/OnBTMCBlockOffsetArray.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>

namespace {

const uint32_t kTmcVerifyLog = TMCBlockAssembly::kLogCode;

// One block of the read-back table: its kind, cluster array and header entries.
class TmcVerifyBlock {
public:
    // Makes this object a view of one block. The reader gives the block's offset in the file,
    // while bytes starts at file offset base, so base is subtracted. Nothing is copied: bytes must
    // stay alive and unchanged as long as the block is used. After a false result the members may
    // be partly set and must not be read.
    bool Load(const TMCLocationTableReader& reader, const std::vector<uint8_t>& bytes, uint32_t base, uint32_t block)
    {
        uint32_t offset = 0;
        // The test against base comes first, as the unsigned subtraction would wrap otherwise. The
        // sum is formed in 64 bits so that a damaged size cannot overflow it, and two bytes are
        // the least that the kind byte and the cluster count need.
        if (!reader.GetBlock(block, offset, m_size) || offset < base
            || static_cast<uint64_t>(offset - base) + m_size > bytes.size() || m_size < 2)
            return false;
        m_number = block;
        m_data = bytes.data() + (offset - base);
        // The first byte tells the kind of block; a value that is neither of the two known kinds
        // makes the load fail.
        m_location = m_data[0] == OnBStandardBlockUnitWriter::kLocationBlock;
        if (!m_location && m_data[0] != OnBStandardBlockUnitWriter::kAreaBlock)
            return false;
        // A location block has the kind byte, the count of cluster keys and three bytes for each
        // key before its header entries: with 4 keys they start at 2 + 3 * 4 = 14. An area block
        // has no cluster array, so its entries start at 1.
        m_headersAt = m_location ? 2 + 3 * m_data[1] : 1;
        m_entrySize = m_location ? OnBLocationElementHeaderWriter::kSize : OnBAreaElementHeaderWriter::kSize;
        // At least one whole header entry must fit, because the record offset of the first one is
        // read next.
        if (m_headersAt + m_entrySize > m_size)
            return false;
        // The first entry's record offset marks where the records begin.
        const uint32_t records = RecordOffsetAt(m_data + m_headersAt);
        // Keeps the subtraction below from wrapping and the header entries inside the block.
        if (records < m_headersAt || records > m_size)
            return false;
        // The block stores no element count that is used here; it follows from the space between
        // the headers and the first record. Three times the entry size gives 3 elements.
        m_headers = (records - m_headersAt) / m_entrySize;
        return true;
    }

    uint32_t GetNumber() const { return m_number; }
    bool IsLocationBlock() const { return m_location; }
    uint32_t GetHeaderCount() const { return m_headers; }
    // The two kinds of block have different header layouts, so the kind decides which reader is
    // used. The element must have passed HasElement, as this and the other header getters do not
    // test it.
    uint32_t GetType(uint32_t element) const
    {
        return m_location ? OnBLocationElementHeaderWriter::GetType(Header(element))
                          : OnBAreaElementHeaderWriter::GetType(Header(element));
    }
    // A signed distance in elements, to be added to the element's own number; 0 stands for no
    // neighbour. It has a meaning in location blocks only, and so has GetPrevious.
    int32_t GetNext(uint32_t element) const { return OnBLocationElementHeaderWriter::GetNext(Header(element)); }
    int32_t GetPrevious(uint32_t element) const { return OnBLocationElementHeaderWriter::GetPrevious(Header(element)); }
    uint32_t GetRecordOffset(uint32_t element) const { return RecordOffsetAt(Header(element)); }
    // An offset behind the block is cut to its end. GetAvailable then gives 0, so a decoder that
    // respects the available size reads nothing.
    const uint8_t* GetRecord(uint32_t element) const { return m_data + std::min(GetRecordOffset(element), m_size); }
    size_t GetAvailable(uint32_t element) const { return m_size - std::min(GetRecordOffset(element), m_size); }
    // The code a reference element holds; 0 when the record does not fit.
    uint32_t GetReferenceCode(uint32_t element) const
    {
        // Code 0 as the answer for a record that is too short makes the comparison with the
        // expected code fail instead of reading past the block.
        return GetAvailable(element) >= OnBLocationElementReferenceWriter::kSize
            ? OnBLocationElementReferenceWriter::GetLocationCode(GetRecord(element))
            : 0;
    }
    // The cluster key at index of the cluster array; 0xFFFFFFFF past the array.
    uint32_t GetClusterKey(uint32_t index) const
    {
        // The value for a missing key needs more than 24 bits, so it cannot be mistaken for a key
        // from the array.
        if (!m_location || index >= m_data[1])
            return 0xFFFFFFFF;
        const uint8_t* key = m_data + 2 + 3 * index;
        // Three bytes, lowest first: 01 02 00 gives 1 + 2 * 256 = 513.
        return key[0] | (key[1] << 8) | (key[2] << 16);
    }
    bool HasElement(uint32_t element) const { return element < m_headers; }

private:
    const uint8_t* Header(uint32_t element) const { return m_data + m_headersAt + m_entrySize * element; }
    uint32_t RecordOffsetAt(const uint8_t* header) const
    {
        return m_location ? OnBLocationElementHeaderWriter::GetRecordOffset(header)
                          : OnBAreaElementHeaderWriter::GetRecordOffset(header);
    }

    // Points into the buffer given to Load; not owned.
    const uint8_t* m_data = nullptr;
    uint32_t m_size = 0;
    uint32_t m_number = 0;
    bool m_location = false;
    // Offset of the first header entry from the start of the block.
    uint32_t m_headersAt = 0;
    uint32_t m_entrySize = 0;
    uint32_t m_headers = 0;
};

// Two names are the same only if the language, the transliteration flag, the text and both phoneme
// parts agree; a difference in the phonemes alone already counts as a mismatch.
bool TmcVerifySameName(const OnBTMCName& written, const OnBTMCName& stored)
{
    return written.m_languageCode == stored.m_languageCode && written.m_transliterated == stored.m_transliterated
        && written.m_text == stored.m_text && written.m_phonemeCode == stored.m_phonemeCode
        && written.m_phoneme == stored.m_phoneme;
}

// The supra edges meeting a side's supra nodes, each once, in the order the element builder writes
// them (border edges and edges outside the zones are not written, which changes the count).
std::vector<TMCEdgeInput> TmcVerifyNodeEdges(const std::vector<TMCSupraNodeInput>& nodes)
{
    // The object id decides what is the same edge, and its first appearance fixes its place. Two
    // nodes with the edges 7, 9 and 9, 12 give 7, 9, 12. Border edges and edges outside the zones
    // stay in the list.
    std::vector<TMCEdgeInput> edges;
    for (const TMCSupraNodeInput& node : nodes)
        for (const TMCEdgeInput& edge : node.m_meetingSupraEdges)
            if (std::none_of(edges.begin(), edges.end(),
                    [&edge](const TMCEdgeInput& e) { return e.m_objectId == edge.m_objectId; }))
                edges.push_back(edge);
    return edges;
}

// A mismatch of a check: reported, and the check's result FAILED.
void TmcVerifyFail(bool& ok)
{
    // Only marks the result; the caller decides whether it can go on, so one check may report
    // several mismatches.
    WK_ASSERTION_FAILED();
    ok = false;
}

// Walks the chain from start (a chain start going forward, a chain end going backward) through the
// header entries' offsets and compares each entry reached with the location the database has there.
void TmcVerifyChain(const TMCLocationTableReader& reader, const std::vector<uint8_t>& bytes, uint32_t base,
    const std::vector<TMCChainLocation>& locations, const TMCChainLocation& start, bool forward, bool& ok)
{
    // m_posOff and m_negOff are indexes into locations, negative where there is no neighbour. The
    // two helpers swap them by direction, so the walk below is written once for both.
    const auto ahead = [forward](const TMCChainLocation& l) { return forward ? l.m_posOff : l.m_negOff; };
    const auto behind = [forward](const TMCChainLocation& l) { return forward ? l.m_negOff : l.m_posOff; };
    // Called for every location, but only one without a neighbour behind it starts a walk. A
    // closed ring has no such location, so no walk begins in it, nor does one begin at a start
    // outside the zones.
    if (behind(start) >= 0 || !start.m_inZones)
        return;
    uint32_t block = 0;
    uint32_t element = 0;
    TmcVerifyBlock current;
    // A chain's start is the first element of its block.
    if (!reader.Find(start.m_location.m_code, block, element) || (forward && element != 0)
        || !current.Load(reader, bytes, base, block) || !current.HasElement(element)) {
        TmcVerifyFail(ok);
        return;
    }
    // Neither neighbour exists, so the location is a chain of its own and its entry must say so.
    // This case comes up in both directions.
    if (ahead(start) < 0) {
        if (current.GetType(element) != TMCHeaderElement::kSingle)
            TmcVerifyFail(ok);
        return;
    }
    // The last location reached is the chain's end going forward and its beginning going backward,
    // so the type expected there changes with the direction.
    const uint32_t end = forward ? TMCHeaderElement::kLastOfChain : TMCHeaderElement::kFirstOfChain;
    // The reference that closes a chain part in this direction, and the one that opens the next part.
    const uint32_t leaving = forward ? TMCHeaderElement::kPartEnd : TMCHeaderElement::kContinuation;
    // Going backward, the two reference types swap their roles: a part is left through its opening
    // reference and the part before it is entered at its closing one.
    const uint32_t entering = forward ? TMCHeaderElement::kContinuation : TMCHeaderElement::kPartEnd;
    // c is the location the walk stands on in the database's list, while current and element are
    // the same place in the written data. Both must move together.
    const TMCChainLocation* c = &start;
    while (ahead(*c) >= 0) {
        const TMCChainLocation& n = locations[ahead(*c)];
        // The zone test comes first: a location outside the zones must be a reference of type
        // kOutsideArea even when it is the last of its chain.
        const uint32_t expected = !n.m_inZones ? static_cast<uint32_t>(TMCHeaderElement::kOutsideArea)
            : ahead(n) < 0                     ? end
                                               : static_cast<uint32_t>(TMCHeaderElement::kInside);
        const int32_t step = forward ? current.GetNext(element) : current.GetPrevious(element);
        // Formed in 64 bits with a sign, so a step before the first element shows up as negative.
        // From element 3, a previous step of -1 leads to 2, while -4 is refused. A step of 0 would
        // leave the walk where it is although the database has a neighbour.
        const int64_t reached = static_cast<int64_t>(element) + step;
        if (step == 0 || reached < 0 || !current.HasElement(static_cast<uint32_t>(reached))) {
            TmcVerifyFail(ok);
            return;
        }
        element = static_cast<uint32_t>(reached);
        const uint32_t type = current.GetType(element);
        uint32_t nBlock = 0;
        uint32_t nElement = 0;
        // Types above kOutsideArea are the references that link the parts of a chain lying in
        // different blocks. They hold only the code of the neighbour, so the walk has to find its
        // real entry through the index.
        if (type >= TMCHeaderElement::kOutsideArea && type != TMCHeaderElement::kOutsideArea) {
            if (type != leaving || current.GetReferenceCode(element) != n.m_location.m_code)
                TmcVerifyFail(ok);
            if (!reader.Find(n.m_location.m_code, nBlock, nElement))
                return; // the chain goes on outside the exported area
            // The chain goes on in another block: going forward N follows the part's opening
            // reference to C; going backward N closes its part, the reference to C after it.
            const uint32_t referenceAt = forward ? 0 : nElement + 1;
            // Going forward, the next block starts with the reference to C at element 0 and N at
            // element 1. Going backward, with N at element 5 of its block, the reference to C must
            // be element 6. Load replaces the current block here, so the later tests in this
            // condition already read the new one.
            if ((forward && nElement != 1) || !current.Load(reader, bytes, base, nBlock)
                || !current.HasElement(referenceAt) || !current.HasElement(nElement)
                || current.GetType(referenceAt) != entering
                || current.GetReferenceCode(referenceAt) != c->m_location.m_code) {
                TmcVerifyFail(ok);
                return;
            }
            // The walk goes on at N's own entry, not at the reference, so the type test below sees
            // N itself.
            element = nElement;
        } else if (type == TMCHeaderElement::kOutsideArea) {
            // An entry for a location outside the zones has no element record; the code in its
            // reference is all there is to compare.
            if (current.GetReferenceCode(element) != n.m_location.m_code)
                TmcVerifyFail(ok);
        } else if (!reader.Find(n.m_location.m_code, nBlock, nElement) || nBlock != current.GetNumber()
            || nElement != element) {
            // The index and the chain offsets must agree on one place: the same block and the same
            // element.
            TmcVerifyFail(ok);
        }
        // A wrong type is reported but does not end the walk, because the position is still known.
        if (current.GetType(element) != expected)
            TmcVerifyFail(ok);
        c = &n;
    }
}

} // namespace

uint8_t TMCExporter::CheckedTable(uint8_t countryCode, const OnBTMCTableEntry& entry) const
{
    // France's light entry shares the data of its main table.
    return countryCode == kFrance && entry.m_accessType == CA_LIGHT ? kFranceMainTable : entry.m_locationTableNumber;
}

// Gives the file's bytes from the table's first block to the end of its offset array, with base as
// the file offset of the first byte. Offsets from the table are turned into positions in bytes by
// subtracting base. The file position is restored on the way out, so further tables can be written
// after a check.
bool TMCExporter::ReadBack(const OnBTMCTableEntry& entry, std::vector<uint8_t>& bytes, uint32_t& base)
{
    bytes.clear();
    base = 0;
    // An entry without an offset array has no data to lead to, which is an error for anyone who
    // asks for a check.
    if (m_file == nullptr || entry.m_offsetArraySize == 0) {
        WK_ASSERTION_FAILED();
        return false;
    }
    // Remembers where writing stopped; it is also the upper limit for what may be read.
    uint64_t end = 0;
    if (m_file->GetPosition(end) != 0)
        return false;
    // The offset array is read first, as only it tells where the table's first block lies. It must
    // have at least 6 bytes, because the base is taken from bytes 2 to 5.
    std::vector<uint8_t> array(entry.m_offsetArraySize);
    uint32_t read = 0;
    bool ok = m_file->Seek(entry.m_offsetArrayOffset, FILE_BEGIN) == 0
        && m_file->Read(array.data(), static_cast<uint32_t>(array.size()), &read) == 0 && read == array.size()
        && array.size() >= 6;
    if (ok) {
        base = OnBByteOrder::ReadU32(array.data() + 2);
        // This is the end offset in the file, not a length; formed in 64 bits so that the sum
        // cannot wrap.
        const uint64_t size = static_cast<uint64_t>(entry.m_offsetArrayOffset) + entry.m_offsetArraySize;
        // With the array at 1000, 50 bytes long, and the first block at 200, the end is 1050 and
        // 850 bytes are read. A base behind the array would make that length wrap, and an end
        // behind the write position would lead past the data written.
        ok = base <= entry.m_offsetArrayOffset && size <= end;
        if (ok) {
            bytes.resize(static_cast<size_t>(size - base));
            ok = m_file->Seek(base, FILE_BEGIN) == 0
                && m_file->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &read) == 0 && read == bytes.size();
        }
    }
    // Writing goes on where it stood.
    if (m_file->Seek(static_cast<int64_t>(end), FILE_BEGIN) != 0)
        ok = false;
    if (!ok)
        WK_ASSERTION_FAILED();
    return ok;
}

bool TMCExporter::CheckChains(uint8_t countryCode, const OnBTMCTableEntry& entry)
{
    std::vector<TMCChainLocation> locations;
    // Reads the records anew, for callers that have only the entry; ExportLocationTable calls
    // CheckChainsOf with the list it built from.
    Reader().ReadLocations(countryCode, CheckedTable(countryCode, entry), locations);
    return CheckChainsOf(entry, locations);
}

bool TMCExporter::CheckChainsOf(const OnBTMCTableEntry& entry, const std::vector<TMCChainLocation>& locations)
{
    std::vector<uint8_t> bytes;
    uint32_t base = 0;
    if (!ReadBack(entry, bytes, base))
        return false;
    const TMCLocationTableReader reader(bytes, base, entry);
    // Stays true only if no walk reports a mismatch. The walks do not depend on each other, so all
    // of them are run even after a failure.
    bool ok = true;
    // Forward from each chain start by the next offsets, then backward from each chain end by the
    // previous offsets.
    for (const bool forward : { true, false })
        for (const TMCChainLocation& start : locations)
            TmcVerifyChain(reader, bytes, base, locations, start, forward, ok);
    return ok;
}

bool TMCExporter::CheckLocationEntries(uint8_t countryCode, const OnBTMCTableEntry& entry)
{
    // The number is resolved once and handed on, so the records read and the numbers in the log
    // messages belong together.
    const uint8_t tableNumber = CheckedTable(countryCode, entry);
    std::vector<TMCChainLocation> locations;
    Reader().ReadLocations(countryCode, tableNumber, locations);
    return CheckLocationEntriesOf(countryCode, tableNumber, entry, locations);
}

// Starts from the database, not from the file: each location in the zones is looked up in the
// index, its record decoded and compared field by field. The list must hold the records of the
// table that the entry's data come from. A name has to be present exactly when the location has no
// name reference.
bool TMCExporter::CheckLocationEntriesOf(uint8_t countryCode, uint8_t tableNumber, const OnBTMCTableEntry& entry,
    const std::vector<TMCChainLocation>& locations)
{
    std::vector<uint8_t> bytes;
    uint32_t base = 0;
    if (!ReadBack(entry, bytes, base))
        return false;
    const TMCLocationTableReader reader(bytes, base, entry);
    const uint32_t coding = PhonemeCoding();
    const bool extra = HasExtraText();
    const uint32_t extraCoding = ExtraTextCoding();
    bool ok = true;

    for (const TMCChainLocation& chainLocation : locations) {
        // A location outside the zones has no record of its own, at most a reference in a chain,
        // so it is not looked up.
        if (!chainLocation.m_inZones)
            continue;
        const TMCLocationInput& l = chainLocation.m_location;
        uint32_t blockNumber = 0;
        uint32_t element = 0;
        // Made anew for each location, as neighbours in the list may lie in different blocks. The
        // types from kOutsideArea upward are references without a location record and are refused
        // before decoding.
        TmcVerifyBlock block;
        if (!reader.Find(l.m_code, blockNumber, element) || !block.Load(reader, bytes, base, blockNumber)
            || !block.IsLocationBlock() || !block.HasElement(element)
            || block.GetType(element) >= TMCHeaderElement::kOutsideArea) {
            TmcVerifyFail(ok);
            continue;
        }
        // The available size reaches to the end of the block, not to the end of this record,
        // because a linear reference lies at a distance behind the record's start.
        const OnBLocationElementValue value(
            block.GetRecord(element), block.GetAvailable(element), coding, extra, extraCoding);
        OnBLocationElementData data;
        if (!value.Decode(data)) {
            TmcVerifyFail(ok);
            continue;
        }
        // Names.
        if (data.m_hasName == l.m_hasNameReference || (data.m_hasName && !TmcVerifySameName(data.m_name, l.m_name)))
            TmcVerifyFail(ok);
        // The left-out flags and the location code they bring.
        const bool anyLeftOut = data.m_routingLeftOut || data.m_junctionLeftOut || data.m_supraLeftOut;
        // The summary flag must be set exactly when one of the three kinds is marked. The location
        // code is compared only then, as an unmarked element carries none.
        if (data.m_someLeftOut != anyLeftOut || (data.m_someLeftOut && data.m_locationCode != l.m_code))
            TmcVerifyFail(ok);
        // The linear reference's record, by the element's distance.
        if (l.m_linearReferenceId != 0) {
            const size_t available = block.GetAvailable(element);
            OnBTMCName first;
            OnBTMCName second;
            // Counted in bytes from the start of the element's record; 0 means that there is no
            // linear reference.
            const uint32_t distance = data.m_linearReferenceDistance;
            const uint32_t firstSize = distance == 0 || distance >= available
                ? 0
                : OnBTMCNameBlock::Read(
                    block.GetRecord(element) + distance, available - distance, coding, extra, extraCoding, first);
            // The second name follows the first directly: with distance 40 and a first name of 12
            // bytes it starts at 52. A size of 0 stands for a name that could not be read, and if
            // the first one fails the second is not tried.
            const uint32_t secondSize = firstSize == 0
                ? 0
                : OnBTMCNameBlock::Read(block.GetRecord(element) + distance + firstSize,
                    available - distance - firstSize, coding, extra, extraCoding, second);
            if (secondSize == 0 || !TmcVerifySameName(first, l.m_linearFirstName)
                || !TmcVerifySameName(second, l.m_linearSecondName))
                TmcVerifyFail(ok);
        } else if (data.m_linearReferenceDistance != 0) {
            // A distance without a linear reference in the database would lead a device to a
            // foreign record.
            TmcVerifyFail(ok);
        }

        // The edge arrays, entry by entry where nothing of the kind was left out and the counts agree.
        const auto capped = [&l](size_t count, const char* format) {
            // Counts up to 1023 are kept. For 1500 edges the warning is logged and 1023 is
            // returned, so the first 1023 edges are compared with what was written.
            if (count <= 1023)
                return static_cast<uint32_t>(count);
            GetLogger()->Print(kTmcVerifyLog, format, static_cast<int>(l.m_code), static_cast<int>(count));
            return 1023u;
        };
        const uint32_t previousCount
            = capped(l.m_edgesFromPrevious.size(), "Warning: LocationId %d are cutted with a previousCounter %d ");
        const uint32_t nextCount
            = capped(l.m_edgesToNext.size(), "Warning: LocationId %d are cutted with a nextCounter %d ");
        // The two chain counters are passed through for the warning only; their results are not
        // used.
        capped(l.m_nextChainCounter, "Warning: LocationId %d are cutted with a nextChainCounter %d ");
        capped(l.m_previousChainCounter, "Warning: LocationId %d are cutted with a posChainCounter %d ");

        // The written entry holds an index into its block's cluster array, which means nothing
        // outside the block. It is therefore turned back into the key before it is compared with
        // the database.
        const auto sameEdge = [&block](const OnBTMCEdgeEntry& written, const TMCEdgeInput& stored, bool withBits) {
            // An edge without an object id has no target, so it is reported and never counts as
            // equal.
            if (stored.m_objectId == 0) {
                WK_ASSERTION_FAILED();
                return false;
            }
            // The edge number is only the low 8 bits of the target id, so it is compared together
            // with the cluster key. The two bits are left out where the caller says that they
            // carry no meaning.
            return written.m_edgeNumber == stored.m_edgeNumber
                && block.GetClusterKey(written.m_clusterIndex) == stored.m_clusterKey
                && (!withBits || (written.m_bit0 == stored.m_bit0 && written.m_bit1 == stored.m_bit1));
        };
        const auto sameJunction = [&block](const OnBTMCJunctionEntry& written, const TMCJunctionInput& stored) {
            if (stored.m_objectId == 0) {
                WK_ASSERTION_FAILED();
                return false;
            }
            // Of the type, only whether it is 2 or not is compared: stored types 1 and 3 match the
            // same written entry, 2 matches only 2.
            return written.m_rampNumber == stored.m_rampNumber && written.m_directionAB == stored.m_directionAB
                && (written.m_type == 2) == (stored.m_type == 2) && written.m_edgeNumber == stored.m_edgeNumber
                && block.GetClusterKey(written.m_clusterIndex) == stored.m_clusterKey;
        };
        // Once an edge has been left out, the positions of the written and the stored list no
        // longer correspond, so the whole kind is passed over.
        if (!data.m_routingLeftOut) {
            if (data.m_edgesFromPrevious.size() == previousCount)
                for (uint32_t k = 0; k < previousCount; k++)
                    if (!sameEdge(data.m_edgesFromPrevious[k], l.m_edgesFromPrevious[k], true)) {
                        GetLogger()->Print(kTmcVerifyLog,
                            "privious Edge with index %d from LocationId %d with countryCode %d and "
                            "locationTableNumber %d ",
                            static_cast<int>(k), static_cast<int>(l.m_code), static_cast<int>(countryCode),
                            static_cast<int>(tableNumber));
                        TmcVerifyFail(ok);
                    }
            if (data.m_edgesToNext.size() == nextCount)
                for (uint32_t k = 0; k < nextCount; k++)
                    if (!sameEdge(data.m_edgesToNext[k], l.m_edgesToNext[k], true)) {
                        GetLogger()->Print(kTmcVerifyLog,
                            "next Edge with index %d from LocationId %d with countryCode %d and locationTableNumber "
                            "%d ",
                            static_cast<int>(k), static_cast<int>(l.m_code), static_cast<int>(countryCode),
                            static_cast<int>(tableNumber));
                        TmcVerifyFail(ok);
                    }
        }
        // Lists of different length are not compared entry by entry, for the same reason: a
        // missing entry would shift all that follow.
        const auto compareJunctions
            = [&](const std::vector<OnBTMCJunctionEntry>& written, const std::vector<TMCJunctionInput>& stored) {
                  if (written.size() == stored.size())
                      for (size_t k = 0; k < stored.size(); k++)
                          if (!sameJunction(written[k], stored[k]))
                              TmcVerifyFail(ok);
              };
        // withBits is true for the supra edges along the chain and false for those meeting at
        // supra nodes.
        const auto compareEdges
            = [&](const std::vector<OnBTMCEdgeEntry>& written, const std::vector<TMCEdgeInput>& stored, bool withBits) {
                  if (written.size() == stored.size())
                      for (size_t k = 0; k < stored.size(); k++)
                          if (!sameEdge(written[k], stored[k], withBits))
                              TmcVerifyFail(ok);
              };
        if (!data.m_junctionLeftOut) {
            compareJunctions(data.m_posJunctionEdges, l.m_posJunctionEdges);
            compareJunctions(data.m_negJunctionEdges, l.m_negJunctionEdges);
        }
        // The supra kinds share one flag, so a single edge left out of any of them takes all six
        // lists out of the comparison.
        if (!data.m_supraLeftOut) {
            compareEdges(data.m_supraEdgesFromPrevious, l.m_supraEdgesFromPrevious, true);
            compareEdges(data.m_supraEdgesToNext, l.m_supraEdgesToNext, true);
            compareJunctions(data.m_posSupraJunctionEdges, l.m_posSupraJunctionEdges);
            compareJunctions(data.m_negSupraJunctionEdges, l.m_negSupraJunctionEdges);
            compareEdges(data.m_posSupraNodeEdges, TmcVerifyNodeEdges(l.m_posSupraNodes), false);
            compareEdges(data.m_negSupraNodeEdges, TmcVerifyNodeEdges(l.m_negSupraNodes), false);
        }
    }
    return ok;
}

// Looks up every area the database has for the table and compares its name and parent. No zone
// filter applies here, so an area that the index does not know is a mismatch.
bool TMCExporter::CheckAreaEntries(uint8_t countryCode, const OnBTMCTableEntry& entry)
{
    std::vector<uint8_t> bytes;
    uint32_t base = 0;
    if (!ReadBack(entry, bytes, base))
        return false;
    const uint8_t tableNumber = CheckedTable(countryCode, entry);
    std::vector<TMCAreaInput> areas;
    Reader().ReadAreas(countryCode, tableNumber, areas);
    const TMCLocationTableReader reader(bytes, base, entry);
    const uint32_t coding = PhonemeCoding();
    const bool extra = HasExtraText();
    const uint32_t extraCoding = ExtraTextCoding();
    bool ok = true;

    for (const TMCAreaInput& area : areas) {
        uint32_t blockNumber = 0;
        uint32_t element = 0;
        TmcVerifyBlock block;
        if (!reader.Find(area.m_code, blockNumber, element) || !block.Load(reader, bytes, base, blockNumber)) {
            TmcVerifyFail(ok);
            continue;
        }
        // Locations and areas share one index of codes. If a code leads to a location block, the
        // area cannot be reached, which is accepted only for the duplicates named below.
        if (block.IsLocationBlock()) {
            // The known duplicate codes of the Italian and Hungarian tables stand for locations.
            const bool knownDuplicate = tableNumber == 1
                && ((countryCode == 5 && (area.m_code == 13365 || area.m_code == 13169))
                    || (countryCode == 11 && area.m_code == 924));
            if (knownDuplicate)
                GetLogger()->Print(kTmcVerifyLog,
                    "Warning: AreaId %d (CC %d; LTN %d) not found in QVX because there exists an LocationId with the "
                    "same code (AreaId must be unique for Locations and Areas) ",
                    static_cast<int>(area.m_code), static_cast<int>(countryCode), static_cast<int>(tableNumber));
            else
                TmcVerifyFail(ok);
            continue;
        }
        OnBAreaElementData data;
        // HasElement must come first, as the record is found through the element's header entry.
        // Read gives 0 for a record that does not decode.
        if (!block.HasElement(element)
            || OnBAreaElementValueWriter::Read(
                   block.GetRecord(element), block.GetAvailable(element), coding, extra, extraCoding, data)
                == 0
            || !TmcVerifySameName(data.m_name, area.m_name)) {
            TmcVerifyFail(ok);
            continue;
        }
        // The parent is stored in one of two forms: short, as an element number in the area's own
        // block, or long, as the parent's location code.
        bool parentOk = true;
        if (!area.m_hasParent) {
            // An area without a parent uses the short form with 0xFF in place of an element
            // number.
            parentOk = data.m_shortParent && data.m_parentElement == 0xFF;
        } else if (data.m_shortParent) {
            uint32_t parentBlock = 0;
            uint32_t parentElement = 0;
            // The short form holds only within one block. For a parent that is element 3 of block
            // 8, the area must lie in block 8 as well and store 3.
            parentOk = reader.Find(area.m_parentCode, parentBlock, parentElement) && parentBlock == blockNumber
                && parentElement == data.m_parentElement;
        } else {
            // The long form needs no lookup, as the code itself is stored and can be compared
            // directly.
            parentOk = data.m_parentCode == area.m_parentCode;
        }
        if (!parentOk)
            TmcVerifyFail(ok);
    }
    return ok;
}
