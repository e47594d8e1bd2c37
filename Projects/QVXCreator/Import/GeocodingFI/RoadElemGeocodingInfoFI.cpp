#include "Projects/QVXCreator/Import/GeocodingFI/RoadElemGeocodingInfoFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/GDFLookupCaches.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/UtilProcs/Stopwatch.h"

#include <cinttypes>
#include <optional>
#include <string>

namespace {

const uint32_t kWarningCode = 0x10000100;
const uint32_t kRoadElemGeocodingInfoFIProgressCode = 0x10000004;

// Copies at most kMaxNames names of source into target; more are logged with the kind of name.
void TakeNames(const WkArrayExtL<GDFName>* source, WkArrayExtL<GDFName>& target, uint64_t lineId, const char* kind)
{
    if (source == nullptr)
        return;
    const int32_t count = source->GetSize();
    const int32_t kept = count > RoadElemGeocodingInfoFI::kMaxNames ? RoadElemGeocodingInfoFI::kMaxNames : count;
    if (count > kept) {
        if (kind[0] == 'o')
            GetLogger()->Print(kWarningCode, "Warning: LF %" PRIu64 " has %u official names. Truncated to %u!", lineId,
                static_cast<unsigned>(count), static_cast<unsigned>(kept));
        else
            GetLogger()->Print(kWarningCode, "Warning: LF %" PRIu64 " has %u alternate names. Truncated to %u!", lineId,
                static_cast<unsigned>(count), static_cast<unsigned>(kept));
    }
    // Copied in place: an added name was made empty and then assigned.
    for (int32_t i = 0; i < kept; i++)
        target.Emplace(source->GetAt(i));
}

// The range comparison of house number ranges: side, mixing, kind and both numbers.
bool SameRange(const DbHouseNumberRange& a, const DbHouseNumberRange& b)
{
    return a.m_leftSide == b.m_leftSide && a.m_mixed == b.m_mixed && a.m_type == b.m_type
        && DbTextOf(a.m_firstNumber) == DbTextOf(b.m_firstNumber)
        && DbTextOf(a.m_lastNumber) == DbTextOf(b.m_lastNumber);
}

// Counts the failed checks reported while it lives and hands each on to the handler it replaced.
class CountedReports : public AssertionHandler {
public:
    CountedReports()
        : m_previous(SetAssertionHandler(this))
    {
    }
    ~CountedReports() override { SetAssertionHandler(m_previous); }
    CountedReports(const CountedReports&) = delete;
    CountedReports& operator=(const CountedReports&) = delete;

    void Report(const char* file, int32_t line) override
    {
        ++m_count;
        m_previous->Report(file, line);
    }
    int32_t Count() const { return m_count; }

private:
    AssertionHandler* m_previous;
    int32_t m_count = 0;
};

// The name of a line's country code: a copy of the one before when the code is the same. Lines
// come in runs of one country, and the text made for each cost a conversion and an allocation.
GDFName CountryNameOf(const char16_t* code)
{
    if (code == nullptr)
        return GDFName(ZtString());
    thread_local std::u16string lastCode;
    thread_local std::optional<GDFName> lastName;
    if (!lastName || lastCode != code) {
        lastName.emplace(DbTextToZt(code));
        lastCode = code;
    }
    return *lastName;
}

} // namespace

RoadElemGeocodingInfoFI::RoadElemGeocodingInfoFI() = default;

// The country name is made in place: an empty one replaced afterwards cost a construction, an
// assignment and a destruction for each line.
RoadElemGeocodingInfoFI::RoadElemGeocodingInfoFI(FeatureProxyFD<DbLineFeature>& lineFeature, bool skipSmallestUnitPaths)
    : m_countryName(CountryNameOf(lineFeature.m_cursor->m_isoCountryCode))
{
    Stopwatch stopwatch;
    const DbLineFeature& record = *lineFeature.m_cursor;
    const uint64_t lineId = record.m_combinedLineFeatureId;

    TakeNames(lineFeature.GetOfficialNames(), m_officialNames, lineId, "official");
    TakeNames(lineFeature.GetAlternateNames(), m_alternateNames, lineId, "alternate");
    if (const WkArrayExtL<RouteNumberInfo>* routeNumbers = lineFeature.GetRouteNumbers()) {
        WK_ASSERT(routeNumbers->GetSize() <= kMaxNames);
        m_routeNumberInfos.Copy(*routeNumbers);
    }
    lineFeature.GetAdditionalInfo(m_furtherNames);
    if (!skipSmallestUnitPaths)
        lineFeature.GetSmallestUnitPaths(m_smallestUnitPaths, m_supplierUnits);

    ShortenJunctionWordsInList(m_officialNames);
    ShortenJunctionWordsInList(m_alternateNames);
    ShortenJunctionWordsInList(m_furtherNames);

    // An official name that is a further name as well is no official name: the whole list goes.
    bool duplicate = false;
    for (int32_t i = m_officialNames.GetSize() - 1; i >= 0 && !duplicate; i--) {
        const GDFName& official = m_officialNames[i];
        for (int32_t j = 0; j < m_furtherNames.GetSize(); j++) {
            const GDFName& further = m_furtherNames[j];
            if (official.GetLanguageCode() == further.GetLanguageCode() && official.GetText() == further.GetText()) {
                duplicate = true;
                break;
            }
        }
    }
    if (duplicate)
        m_officialNames.RemoveAll();

    const uint32_t elapsed = stopwatch.GetElapsed();
    if (elapsed > 1000)
        GetLogger()->Print(kRoadElemGeocodingInfoFIProgressCode, "RoadElemGeocodingInfo took %u ms", elapsed);
}

RoadElemGeocodingInfoFI::~RoadElemGeocodingInfoFI() = default;

RoadElemGeocodingInfoFI& RoadElemGeocodingInfoFI::operator=(const RoadElemGeocodingInfoFI& other)
{
    if (this == &other)
        return *this;
    m_smallestUnitPaths.Copy(other.m_smallestUnitPaths);
    m_officialNames.Copy(other.m_officialNames);
    m_alternateNames.Copy(other.m_alternateNames);
    m_furtherNames.Copy(other.m_furtherNames);
    m_routeNumberInfos.Copy(other.m_routeNumberInfos);
    m_exitNumber = other.m_exitNumber;
    m_streets.Copy(other.m_streets);
    m_countryName = other.m_countryName;
    m_supplierUnits = other.m_supplierUnits;
    return *this;
}

bool RoadElemGeocodingInfoFI::NamesEqual(const RoadElemGeocodingInfoFI& other) const
{
    return NameListsEqual(m_officialNames, other.m_officialNames)
        && NameListsEqual(m_alternateNames, other.m_alternateNames)
        && RouteNumberInfosEqual(m_routeNumberInfos, other.m_routeNumberInfos)
        && NameListsEqual(m_furtherNames, other.m_furtherNames);
}

bool RoadElemGeocodingInfoFI::operator==(const RoadElemGeocodingInfoFI& other) const
{
    if (!NamesEqual(other) || m_countryName != other.m_countryName || m_houseNumberKind != other.m_houseNumberKind)
        return false;
    if (m_houseNumberRanges.GetSize() != other.m_houseNumberRanges.GetSize())
        return false;
    for (int32_t i = 0; i < m_houseNumberRanges.GetSize(); i++) {
        for (int32_t j = 0; j < other.m_houseNumberRanges.GetSize(); j++) {
            if (!SameRange(m_houseNumberRanges[i], other.m_houseNumberRanges[j]))
                return false;
        }
    }
    return true;
}

bool RoadElemGeocodingInfoFI::IsEqual(const RoadElemGeocodingInfoFI& other) const
{
    if (!NamesEqual(other) || m_countryName != other.m_countryName || m_supplierUnits != other.m_supplierUnits)
        return false;
    if (m_smallestUnitPaths.GetSize() != other.m_smallestUnitPaths.GetSize())
        return false;
    for (int32_t i = 0; i < m_smallestUnitPaths.GetSize(); i++) {
        for (int32_t j = 0; j < other.m_smallestUnitPaths.GetSize(); j++) {
            const WkSmartPtr<SmallestUnitPathFI>& mine = m_smallestUnitPaths[i];
            const WkSmartPtr<SmallestUnitPathFI>& theirs = other.m_smallestUnitPaths[j];
            if (mine == theirs)
                continue;
            if (mine.IsNull() || theirs.IsNull() || !mine->Equals(*theirs))
                return false;
        }
    }
    return true;
}

bool RoadElemGeocodingInfoFI::SameStoredNaming(
    FeatureProxyFD<DbLineFeature>& lineFeatureA, FeatureProxyFD<DbLineFeature>& lineFeatureB, bool& decided)
{
    decided = false;
    const WkArrayExtL<GDFName>* officialA = lineFeatureA.GetOfficialNames();
    const WkArrayExtL<GDFName>* alternateA = lineFeatureA.GetAlternateNames();
    const WkArrayExtL<RouteNumberInfo>* routeNumbersA = lineFeatureA.GetRouteNumbers();
    const WkArrayExtL<GDFName>* officialB = lineFeatureB.GetOfficialNames();
    const WkArrayExtL<GDFName>* alternateB = lineFeatureB.GetAlternateNames();
    const WkArrayExtL<RouteNumberInfo>* routeNumbersB = lineFeatureB.GetRouteNumbers();
    // Lists the construction cuts (and reports) are left to it.
    for (const auto* list : { officialA, alternateA, officialB, alternateB }) {
        if (list != nullptr && list->GetSize() > kMaxNames)
            return false;
    }
    for (const auto* list : { routeNumbersA, routeNumbersB }) {
        if (list != nullptr && list->GetSize() > kMaxNames)
            return false;
    }
    // The same stored names in the same order: their shortened values are alike as well.
    auto sameReferences = [](const WkArrayExtL<GDFName>* a, const WkArrayExtL<GDFName>* b) {
        const int32_t size = a != nullptr ? a->GetSize() : 0;
        if (size != (b != nullptr ? b->GetSize() : 0))
            return false;
        for (int32_t i = 0; i < size; i++) {
            const GDFName& nameA = (*a)[i];
            const GDFName& nameB = (*b)[i];
            if (!nameA.IsReference() || !nameB.IsReference() || nameA != nameB)
                return false;
        }
        return true;
    };
    if (!sameReferences(officialA, officialB) || !sameReferences(alternateA, alternateB))
        return false;
    WkArrayExtL<GDFName> furtherA;
    WkArrayExtL<GDFName> furtherB;
    lineFeatureA.GetAdditionalInfo(furtherA);
    lineFeatureB.GetAdditionalInfo(furtherB);
    if (!sameReferences(&furtherA, &furtherB))
        return false;
    const bool officialNames = officialA != nullptr && officialA->GetSize() > 0;
    const bool alternateNames = alternateA != nullptr && alternateA->GetSize() > 0;
    // Whether an official name is a further name too needs the texts.
    if (officialNames && furtherA.GetSize() > 0)
        return false;

    const WkArrayExtL<RouteNumberInfo> none;
    const char16_t* countryA = lineFeatureA.m_cursor->m_isoCountryCode;
    const char16_t* countryB = lineFeatureB.m_cursor->m_isoCountryCode;
    const bool sameCountry
        = DbTextOf(countryA) == DbTextOf(countryB) || GDFName(DbTextToZt(countryA)) == GDFName(DbTextToZt(countryB));
    const bool joins = sameCountry
        && RouteNumberInfosEqual(
            routeNumbersA != nullptr ? *routeNumbersA : none, routeNumbersB != nullptr ? *routeNumbersB : none);
    decided = !joins || (!officialNames && !alternateNames);
    return joins;
}

bool RoadElemGeocodingInfoFI::HaveEqualGeocodingInfo(FeatureProxyFD<DbLineFeature>& lineFeatureA,
    FeatureProxyFD<DbLineFeature>& lineFeatureB, SameOrder8Areas sameOrder8Areas)
{
    bool decided = false;
    const bool joins = SameStoredNaming(lineFeatureA, lineFeatureB, decided);
    if (decided)
        return joins;
    if (!joins) {
        const RoadElemGeocodingInfoFI a(lineFeatureA, true);
        const RoadElemGeocodingInfoFI b(lineFeatureB, true);
        if (!a.NamesEqual(b) || a.m_countryName != b.m_countryName)
            return false;
        if (a.m_officialNames.GetSize() == 0 && a.m_alternateNames.GetSize() == 0)
            return true;
    }
    if (sameOrder8Areas != nullptr && sameOrder8Areas(lineFeatureA, lineFeatureB))
        return true;
    AdminUnitRefList areasA;
    AdminUnitRefList areasB;
    lineFeatureA.GetOrder8Areas(areasA);
    lineFeatureB.GetOrder8Areas(areasB);
    if (areasA.GetSize() != areasB.GetSize())
        return false;
    for (int32_t i = 0; i < areasA.GetSize(); i++) {
        bool found = false;
        for (int32_t j = 0; j < areasB.GetSize() && !found; j++)
            found = SameAdminUnit(areasA[i], areasB[j]);
        if (!found)
            return false;
    }
    return true;
}

void RoadElemGeocodingInfoFI::ShortenJunctionWords(GDFName& name)
{
    // A stored name is shortened once for all the lines that name it, from the values of its own
    // record: the lines of a street share its stored names (bench/region_compile at 10^5, callgrind:
    // ShortenJunctionWords 296 -> 91 M instructions with each name's values kept, 91 -> 35 M with
    // the shortened names kept). A name whose read reports a failed check is not kept, so that it is
    // read, and reported, at each line as before.
    if (!name.IsReference() || name.IsLoaded() || name.GetNameId().isNull()) {
        name = ShortenedJunctionWords(name);
        return;
    }
    LruCache<GDFName>& names = GDFLookupCaches::Instance().m_storedNames;
    const int32_t key = static_cast<int32_t>(name.GetNameId().getOid());
    // Kept whole: a stored name's kind is 0, as is the kind of every copy of it.
    if (const GDFName* known = names.Find(key)) {
        name = *known;
        return;
    }
    CountedReports reports;
    const GDFName shortened = ShortenedJunctionWords(name);
    if (reports.Count() == 0)
        names.Insert(key, shortened);
    name = shortened;
}

GDFName RoadElemGeocodingInfoFI::ShortenedJunctionWords(const GDFName& name)
{
    // Made once: every name of every line feature passes here.
    static const ZtString junction("ANSCHLUSSSTELLE");
    static const ZtString junctionDot("AS.");
    static const ZtString junctionShort("AS");
    static const ZtString triangle("AUTOBAHNDREIECK");
    static const ZtString triangleShort("AD");
    static const ZtString interchange("AUTOBAHNKREUZ");
    static const ZtString interchangeShort("AK");
    ZtString text = name.GetText();
    // Every word replaced starts with "AN", "AS" or "AU": a text without one of these keeps its
    // characters, and most names have none. The units are read in place: taking each out of the
    // text cost more than the rest of the scan.
    bool mayHold = false;
    const char16_t* units = text.ToUtf16();
    const int32_t length = text.GetLength();
    for (int32_t i = 0; i + 1 < length && !mayHold; i++) {
        if (units[i] == u'A') {
            const char16_t next = units[i + 1];
            mayHold = next == u'N' || next == u'S' || next == u'U';
        }
    }
    if (mayHold) {
        text.Replace(junction, junctionShort);
        text.Replace(junctionDot, junctionShort);
        text.Replace(triangle, triangleShort);
        text.Replace(interchange, interchangeShort);
    }
    return GDFName(text, name.GetLanguageCode(), name.GetTransliteration(), name.GetPhoneme(),
        name.GetPhonemeLanguage(), name.GetKind());
}

bool RoadElemGeocodingInfoFI::ShortenJunctionWordsInList(WkArrayExtL<GDFName>& names)
{
    for (int32_t i = 0; i < names.GetSize(); i++)
        ShortenJunctionWords(names[i]);
    return true;
}

bool RoadElemGeocodingInfoFI::NameListsEqual(const WkArrayExtL<GDFName>& a, const WkArrayExtL<GDFName>& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int32_t i = 0; i < a.GetSize(); i++) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

bool RoadElemGeocodingInfoFI::RouteNumberInfosEqual(
    const WkArrayExtL<RouteNumberInfo>& a, const WkArrayExtL<RouteNumberInfo>& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int32_t i = 0; i < a.GetSize(); i++) {
        if (a[i].m_name != b[i].m_name || a[i].m_additionalName != b[i].m_additionalName)
            return false;
    }
    return true;
}

void RoadElemGeocodingInfoFI::AddId(int32_t id)
{
    if (m_ids.Find(id) < 0)
        m_ids.Add(id);
}

void RoadElemGeocodingInfoFI::AddStreet(dbReference<DbStreet> street)
{
    if (m_streets.Find(street) < 0)
        m_streets.Add(street);
}

void RoadElemGeocodingInfoFI::CopyRouteNumberInfos(const WkArrayExtL<RouteNumberInfo>& routeNumbers)
{
    if (&routeNumbers == &m_routeNumberInfos) {
        WK_ASSERTION_FAILED();
        return;
    }
    m_routeNumberInfos.SetSize(routeNumbers.GetSize());
    for (int32_t i = routeNumbers.GetSize() - 1; i >= 0; i--)
        m_routeNumberInfos[i] = routeNumbers[i];
}
