/*
 * Answers questions about the line record under the cursor, partly straight from the record and
 * partly from segmented attribute values cached by Load. Load hands each field entry to
 * HandleAttribute and ends with OnLoaded; Reset clears what they stored so that the next record
 * starts empty. Smallest unit paths are built from the ids of the related areas, and the last
 * simple result is kept for lines that follow in the same areas. Relationship questions walk the
 * line's usages with a cursor of their own. The two Matches methods combine these answers to
 * compare two lines.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/LineFeatureProxyFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AreaFeatureProxyFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/AttributeCodeFDNT.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/LineRecordValues.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFDNT/RegionalSettingsManagerFDNT.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <memory>
#include <vector>

namespace {

const char* const kLineFeatureProxyFDNTSource = "LineFeatureProxyFDNT";

// Scans the usages in place without reading any relationship record, which makes it a cheap test
// before the walks that do. A line without usages gives false.
bool UsedInRelationship(const DbLineFeature& line, uint16_t code)
{
    for (const DbRelationshipUsage& usage : line.m_usedInRelationship) {
        if (usage.m_relationshipCode == code)
            return true;
    }
    return false;
}

// All four boundary values must be equal exactly; there is no tolerance.
bool SameRect(const dbRectangle& a, const dbRectangle& b)
{
    for (int i = 0; i < 4; i++) {
        if (a.boundary[i] != b.boundary[i])
            return false;
    }
    return true;
}

// An absent value and a value other than 1 both give false, so MatchesForRouting treats a line
// without "+C" and a line with "+C" 0 as alike.
bool IsPlusCOne(const OptionalInt& value)
{
    return value.m_present && value.m_value == 1;
}

// The relationship and the area class by which a line names each kind of its areas.
struct RelatedAreas {
    int32_t relationship;
    int32_t areaClass;
};
// Postal districts and named areas share relationship 1019; only the area class, 3136 or 3120,
// tells them apart.
constexpr RelatedAreas kPostalDistricts { 1019, 3136 };
constexpr RelatedAreas kNamedAreas { 1019, 3120 };
constexpr RelatedAreas kBuiltUpAreas { 1011, 3110 };
constexpr RelatedAreas kOrder8Areas { 1001, 1119 };

void CollectIds(const DbLineFeature& line, RelatedAreas kind, std::vector<int32_t>& out)
{
    AreaFeatureProxyFDNT::CollectRelatedAreaIds(line.m_usedInRelationship, kind.relationship, kind.areaClass, out);
}

} // namespace

LineFeatureProxyFDNT::LineFeatureProxyFDNT() = default;

LineFeatureProxyFDNT::~LineFeatureProxyFDNT() = default;

// Asked once for each proxy. The answer comes from the configuration and not from the record, so
// the Reset below leaves it alone.
bool LineFeatureProxyFDNT::IsNavteqFormat()
{
    if (!m_navteqFormatKnown) {
        m_navteqFormat = DbGDFConfig::IsNavteqFormat();
        m_navteqFormatKnown = true;
    }
    return m_navteqFormat;
}

int32_t LineFeatureProxyFDNT::GetRoadClass()
{
    return m_cursor->m_generalAttributes.m_functionalRoadClass;
}

// The separate flag lets an id of 0 count as known too, so the code is looked up once for each
// record. Reset has to clear the flag, or the next line would keep this line's country.
int32_t LineFeatureProxyFDNT::GetCountryId()
{
    if (!m_countryIdKnown) {
        m_countryId = DbCountryCode::GetIdByISO3Code(m_cursor->m_isoCountryCode);
        m_countryIdKnown = true;
    }
    return m_countryId;
}

// The first test that fits decides, so the order matters. A link outside towns with class 3 gives
// 2 for form of way 2 and 3 for form of way 3; the same link in a town gives 4 in both cases.
int32_t LineFeatureProxyFDNT::GetRoadCategory()
{
    const DbGeneralAttributes& general = m_cursor->m_generalAttributes;
    const int32_t formOfWay = general.m_formOfWay;
    const int32_t frc = general.m_functionalRoadClass;
    const bool urban = general.m_urbanLink;
    // Form of way 1 gives 0 except for a ramp that has additional info; that one falls to the next
    // test and gives 1.
    if (formOfWay == 1 && (!general.m_ramp || general.m_additionalInfo.empty()))
        return 0;
    if (formOfWay == 1 || ((frc == 0 || frc == 1) && formOfWay == 2))
        return 1;
    if (!urban && ((frc >= 2 && frc <= 4 && formOfWay == 2) || ((frc == 0 || frc == 1) && formOfWay != 2)))
        return 2;
    if ((urban && (frc == 0 || frc == 1)) || (!urban && frc >= 2 && frc <= 4))
        return 3;
    if (urban && (frc == 2 || frc == 3))
        return 4;
    // Only urban links get here with class 4, as those outside towns have already returned 2 or 3.
    // They give 5, or 6 when the direction of traffic flow is 4.
    if (frc == 4 && general.m_passengerCarFlow.m_directionOfTrafficFlow != 4)
        return 5;
    return 6;
}

int32_t LineFeatureProxyFDNT::GetRoadType()
{
    const int32_t featureClass = m_cursor->m_featureClassCode;
    if (featureClass == 4130)
        return 7;
    if (featureClass == 10000)
        return m_valueT.m_value;
    if (featureClass != 4110) {
        AssertionFailed(kLineFeatureProxyFDNTSource, 389);
        return 4;
    }
    Load();
    // A "3W" value overrides everything derived from the record below. Values other than 1 and 3
    // are reported and then returned unchanged.
    if (m_value3W.m_present) {
        if (m_value3W.m_value == 1)
            return 17;
        if (m_value3W.m_value == 3)
            return 18;
        AssertionFailed(kLineFeatureProxyFDNTSource, 353);
        return m_value3W.m_value;
    }
    const DbGeneralAttributes& general = m_cursor->m_generalAttributes;
    // Form of way 1 wins over the road class, but the classes up to 3 win over forms 14 and 15:
    // class 3 with form 14 gives 3, class 4 with form 14 gives 5.
    if (general.m_formOfWay == 1)
        return 0;
    if (general.m_functionalRoadClass <= 1)
        return 1;
    if (general.m_functionalRoadClass == 2)
        return 2;
    if (general.m_functionalRoadClass == 3)
        return 3;
    if (general.m_formOfWay == 14)
        return 5;
    if (general.m_formOfWay == 15)
        return 6;
    // What is left, such as class 5 with form of way 3, gives 6 when the direction of traffic flow
    // is 4 and otherwise 4.
    return general.m_passengerCarFlow.m_directionOfTrafficFlow == 4 ? 6 : 4;
}

void LineFeatureProxyFDNT::GetOrder8Areas(AdminUnitRefList& areas)
{
    AreaFeatureProxyFDNT::CollectRelatedAreas(
        m_cursor->m_usedInRelationship, kOrder8Areas.relationship, kOrder8Areas.areaClass, areas);
}

// Compares the two lines' usages by relationship alone; the area class that GetOrder8Areas passes
// plays no part here.
bool LineFeatureProxyFDNT::HasOrder8AreasOf(LineFeatureProxyFDNT& other)
{
    return AreaFeatureProxyFDNT::SameRelatedAreas(
        m_cursor->m_usedInRelationship, other.m_cursor->m_usedInRelationship, kOrder8Areas.relationship);
}

void LineFeatureProxyFDNT::GetBuiltUpAreas(AdminUnitRefList& areas)
{
    AreaFeatureProxyFDNT::CollectRelatedAreas(
        m_cursor->m_usedInRelationship, kBuiltUpAreas.relationship, kBuiltUpAreas.areaClass, areas);
}

// The named areas (with their built-up and order-8 areas), then the built-up and order-8 areas that
// no named area covered, each with the postal districts of the line.
void LineFeatureProxyFDNT::GetSmallestUnitPaths(SmallestUnitPathList& paths, int32_t&)
{
    const DbLineFeature& line = *m_cursor;
    // The areas by their ids first, which a line in the areas of the line before needs alone.
    PathAreas& ids = m_pathAreas;
    // The lists are members reused from line to line, so ids of the line before must go first;
    // clearing a vector keeps its capacity.
    for (std::vector<int32_t>* list : { &ids.postal, &ids.named, &ids.builtUp, &ids.order8 })
        list->clear();
    CollectIds(line, kPostalDistricts, ids.postal);
    CollectIds(line, kNamedAreas, ids.named);
    CollectIds(line, kBuiltUpAreas, ids.builtUp);
    CollectIds(line, kOrder8Areas, ids.order8);
    // Without named and built-up areas the paths are those of the order-8 areas and postal districts
    // alone (bench/region_compile at 10^5, callgrind: the walk's paths 245 -> 222 M instructions;
    // with the areas compared by id before references to them are made, 222 -> 150 M).
    const bool plain = ids.named.empty() && ids.builtUp.empty();
    // The kept paths count only while the database reports the generation they were made under; a
    // different one forces them to be built again.
    const uint64_t generation = ProDatabase::GetGDFDatabase().getGeneration();
    // The id lists must match in order as well: after order-8 areas 12, 15 a line with 15, 12
    // builds its paths anew. A hit appends to the caller's list just as the long way does.
    if (plain && m_lastPaths.valid && m_lastPaths.generation == generation && ids.postal == m_lastPaths.postal
        && ids.order8 == m_lastPaths.order8) {
        for (int32_t i = 0; i < m_lastPaths.paths.GetSize(); i++)
            paths.Add(m_lastPaths.paths[i]);
        return;
    }
    AdminUnitRefList postal;
    AreaFeatureProxyFDNT::AddAreaRefs(ids.postal, postal);
    AdminUnitRefList named;
    AreaFeatureProxyFDNT::AddAreaRefs(ids.named, named);
    AdminUnitRefList builtUp;
    AreaFeatureProxyFDNT::AddAreaRefs(ids.builtUp, builtUp);
    AdminUnitRefList order8;
    AreaFeatureProxyFDNT::AddAreaRefs(ids.order8, order8);
    // The caller's list may already hold paths, so the count and the copy at the end start from
    // this size.
    const int32_t before = paths.GetSize();
    WkArrayExtL<bool> builtUpUsed;
    builtUpUsed.SetSize(builtUp.GetSize());
    for (int32_t i = 0; i < builtUp.GetSize(); i++)
        builtUpUsed[i] = false;
    // Only the named and built-up areas mark the order-8 areas they cover: a line in neither (most
    // lines) needs no flags, which made for every line cost an allocation.
    WkArrayExtL<bool> order8Used;
    if (named.GetSize() > 0 || builtUp.GetSize() > 0) {
        order8Used.SetSize(order8.GetSize());
        for (int32_t i = 0; i < order8.GetSize(); i++)
            order8Used[i] = false;
    }

    if (named.GetSize() > 0) {
        const RegionalSettingsFDNT* settings
            = RegionalSettingsManagerFDNT::GetInstance()->GetCountrySettingsByISO3(DbTextToZt(line.m_isoCountryCode));
        // A country without settings accepts these areas. Where they are not accepted, the skipped
        // area marks nothing as used, so the built-up and order-8 areas it would have covered can
        // still get paths of their own in the loops below.
        const bool acceptsGC = settings == nullptr || settings->AcceptsGCAreas();
        for (int32_t i = 0; i < named.GetSize(); i++) {
            AreaFeatureProxyFDNT area;
            area.MoveTo(dbReference<DbAreaFeature>(named[i]->m_area));
            ZtString type;
            area.GetTextZ(type);
            if (type == "GC" && !acceptsGC)
                continue;
            area.AppendNamedAreaPaths(postal, builtUp, builtUpUsed, order8, order8Used, line, paths);
        }
    }
    // Has to run after the named areas, which set builtUpUsed, and before the order-8 loop,
    // because these paths mark entries in order8Used.
    for (int32_t i = 0; i < builtUp.GetSize(); i++) {
        if (builtUpUsed[i])
            continue;
        UnitArea(builtUp[i]->m_area).AppendBuiltUpPaths(postal, order8, order8Used, line, paths);
    }
    for (int32_t i = 0; i < order8.GetSize(); i++) {
        // The flag list is empty when the line has no named and no built-up areas, so the size is
        // tested before the flag is read.
        if (i < order8Used.GetSize() && order8Used[i])
            continue;
        UnitArea(order8[i]->m_area).AppendOrder8Paths(postal, line, paths);
    }
    // An order-8 area with more than one postal district of the line gives a path for each, and a
    // log line: such a line's paths are made again.
    m_lastPaths.valid = plain && paths.GetSize() - before == order8.GetSize();
    // With two order-8 areas, two added paths are kept for the next line and three are not.
    // Clearing the mark also drops the result of an earlier line, so a line with named or built-up
    // areas ends the reuse.
    if (!m_lastPaths.valid)
        return;
    m_lastPaths.generation = generation;
    m_lastPaths.postal = ids.postal;
    m_lastPaths.order8 = ids.order8;
    m_lastPaths.paths.SetSizeEx(0, -1, -1);
    // Copies only the paths this call added, not those the caller's list held before.
    for (int32_t i = before; i < paths.GetSize(); i++)
        m_lastPaths.paths.Add(paths[i]);
}

// One proxy serves all calls, so the returned reference stands on its area only until a call with
// another id. An id of 0 is moved to each time, as it cannot show that the cursor is already in
// place.
AreaFeatureProxyFDNT& LineFeatureProxyFDNT::UnitArea(int32_t area)
{
    if (!m_unitArea) {
        m_unitArea.reset(new AreaFeatureProxyFDNT());
        // The paths need the area's id alone; its record lists every road element in it.
        m_unitArea->m_cursor.setFields("");
    }
    // Lines taken in the order of their ids mostly lie in the area of the line before: the proxy
    // stays on it, as nothing of it but its id is used (the geocoding import at 10^5 road elements
    // under callgrind: the lines' paths 315 -> 278 M instructions).
    if (area == 0 || m_unitArea->m_cursor.currentOid() != static_cast<oid_t>(area))
        m_unitArea->MoveTo(dbReference<DbAreaFeature>(area));
    return *m_unitArea;
}

// Overwrites out even when the line has no "@X"; the return value tells whether the name is a real
// reference. GetExitNumber reads the same name but leaves its argument alone in that case.
bool LineFeatureProxyFDNT::GetAdditionalName(GDFName& out)
{
    Load();
    out = m_nameAtX;
    return m_nameAtX.IsReference();
}

bool LineFeatureProxyFDNT::IsMotorway()
{
    return m_cursor->m_generalAttributes.m_formOfWay == 1;
}

// Rests on form of way 1 alone; the record's m_freeway flag is answered by IsControlledAccess
// instead.
bool LineFeatureProxyFDNT::IsFreewayOrMotorway()
{
    return IsMotorway();
}

bool LineFeatureProxyFDNT::IsControlledAccess()
{
    return m_cursor->m_generalAttributes.m_freeway;
}

void LineFeatureProxyFDNT::GetComplexFeatures(
    int32_t featureClassCode, WkArrayExtL<dbReference<DbComplexFeature>>& features)
{
    CollectComplexFeatures(*m_cursor, featureClassCode, features);
}

OptionalInt LineFeatureProxyFDNT::GetGradeCategory()
{
    Load();
    return m_value62;
}

bool LineFeatureProxyFDNT::HasEnhancedGeometry()
{
    Load();
    return IsPlusCOne(m_valuePlusC);
}

// The second kind takes precedence, so at most one of the two toll questions is true. A line with
// "TR" in one attribute and "33" 1 with "70" 7 in another sets both flags and counts only as the
// second kind.
bool LineFeatureProxyFDNT::IsTollRoad()
{
    Load();
    return m_tollA && !m_tollB;
}

bool LineFeatureProxyFDNT::IsTollRoadOfSecondKind()
{
    Load();
    return m_tollB;
}

// The cached flags are asked first; relationship records are read only when both say no.
bool LineFeatureProxyFDNT::IsToll()
{
    return IsTollRoad() || IsTollRoadOfSecondKind() || IsTollRelationMember();
}

bool LineFeatureProxyFDNT::IsTollRelationMember()
{
    // Most lines are in no such relationship: they return before their usages are copied and a
    // cursor is made.
    if (!UsedInRelationship(*m_cursor, 9903))
        return false;
    const oid_t own = m_cursor.currentOid();
    const dbArray<DbRelationshipUsage> usages = m_cursor->m_usedInRelationship;
    dbCursor<DbRelationship> relationships(dbCursorViewOnly);
    for (const DbRelationshipUsage& usage : usages) {
        if (usage.m_relationshipCode != 9903)
            continue;
        // This refers to the record the cursor stands on, so it must not be used after the next
        // call of at.
        const dbArray<DbFeaturePart>& parts = relationships.at(usage.m_relationship)->m_partList;
        if (parts.size() != 3)
            AssertionFailed(kLineFeatureProxyFDNTSource, 1125);
        // The third part is read below, so shorter lists are skipped. Longer ones are reported but
        // still examined.
        if (parts.size() < 3)
            continue;
        if (parts[2].m_featureCategory != 2)
            AssertionFailed(kLineFeatureProxyFDNTSource, 1126);
        // The line counts only as the third part; being the first or second part of the
        // relationship is not enough.
        if (parts[2].m_line.getOid() == own)
            return true;
    }
    return false;
}

// A class-7500 feature with "BT" 4 among the lines of a relationship 2200 follows this line when it
// covers the same rectangle; one that lies elsewhere must match another line of the relationship.
bool LineFeatureProxyFDNT::IsFollowedByClass7500()
{
    // As IsTollRelationMember: most lines are in no relationship 2200.
    if (!UsedInRelationship(*m_cursor, 2200))
        return false;
    const dbRectangle ownRect = m_cursor->m_rect;
    const dbArray<DbRelationshipUsage> usages = m_cursor->m_usedInRelationship;
    dbCursor<DbRelationship> relationships(dbCursorViewOnly);
    // A second proxy moves over the other lines, so this one keeps its record and cached values.
    // It is made at the first usage with code 2200 and reused for the rest.
    std::unique_ptr<LineFeatureProxyFDNT> probe;
    for (const DbRelationshipUsage& usage : usages) {
        if (usage.m_relationshipCode != 2200)
            continue;
        if (!probe)
            probe.reset(new LineFeatureProxyFDNT());
        const dbArray<DbFeaturePart> parts = relationships.at(usage.m_relationship)->m_partList;
        bool remembered = false;
        dbRectangle rect;
        for (const DbFeaturePart& part : parts) {
            if (part.m_featureCategory != 2)
                continue;
            const DbLineFeature* line = probe->MoveTo(part.m_line);
            if (line->m_featureClassCode != 7500)
                continue;
            const dbRectangle lineRect = line->m_rect;
            // This loads the segmented attributes of the probed line, which is why the feature
            // class is tested first.
            const OptionalInt* bt = probe->GetValueBT();
            if (!bt->m_present)
                AssertionFailed(kLineFeatureProxyFDNTSource, 531);
            if (bt->m_present && bt->m_value == 4) {
                remembered = true;
                // With several such features in one relationship the last one's rectangle counts.
                rect = lineRect;
            }
        }
        // A relationship without such a feature decides nothing; the next usage is tried.
        if (!remembered)
            continue;
        if (SameRect(rect, ownRect))
            return true;
        // This second pass only checks the data: a missing match is reported, and either way the
        // search goes on with the next relationship.
        bool matched = false;
        for (const DbFeaturePart& part : parts) {
            if (part.m_featureCategory != 2)
                continue;
            const DbLineFeature* line = probe->MoveTo(part.m_line);
            if (line->m_featureClassCode != 7500 && SameRect(line->m_rect, rect)) {
                matched = true;
                break;
            }
        }
        if (!matched)
            AssertionFailed(kLineFeatureProxyFDNTSource, 568);
    }
    return false;
}

// Each text starts from a fresh element; a text that does not parse completely would carry a wrong
// location and is left out after a report.
void LineFeatureProxyFDNT::OnLoaded()
{
    // Load calls this once for each record, and the elements are appended, so Reset must have
    // emptied the list or those of the previous line would stay in it.
    RdsTmcElementsOf(*m_cursor, m_rdsTmcElements);
}

// Works on the record and list it is given and touches no member, so it can serve records other
// than the current one. It adds to out without emptying it.
void LineFeatureProxyFDNT::RdsTmcElementsOf(const DbLineFeature& record, WkArrayExtL<RdsTmcElementFI>& out) const
{
    for (const char16_t* text : record.m_generalAttributes.m_rdsTmc) {
        RdsTmcElementFI element;
        element.m_text = DbTextToZt(text);
        if (!element.Parse()) {
            AssertionFailed("RdsTmcElementFI", 77);
            continue;
        }
        element.m_hasName = false;
        out.Add(element);
    }
}

const WkArrayExtL<RdsTmcElementFI>* LineFeatureProxyFDNT::GetRdsTmcElements(
    ZtString, uint8_t countryCode, uint8_t tableNumber)
{
    Load();
    // The selection is a member that each call fills again, so an earlier result changes with the
    // next call. Nothing matching gives an empty list, not null.
    m_rdsTmcSelection.RemoveAll();
    for (int32_t i = 0; i < m_rdsTmcElements.GetSize(); i++) {
        const RdsTmcElementFI& element = m_rdsTmcElements[i];
        if (element.m_countryCode == countryCode && element.m_tableNumber == tableNumber)
            m_rdsTmcSelection.Add(element);
    }
    return &m_rdsTmcSelection;
}

const WkArrayExtL<RdsTmcElementFI>* LineFeatureProxyFDNT::GetAllRdsTmcElements()
{
    Load();
    return &m_rdsTmcElements;
}

void LineFeatureProxyFDNT::GetAdditionalInfo(WkArrayExtL<GDFName>& out)
{
    const dbArray<dbReference<DbName>> references = m_cursor->m_generalAttributes.m_additionalInfo;
    // Sizes the list to the references exactly, so old entries of the caller are overwritten or
    // cut off and a line without additional info leaves it empty.
    out.SetSize(static_cast<int32_t>(references.size()));
    for (size_t i = 0; i < references.size(); i++)
        out[static_cast<int32_t>(i)] = GDFName(references[i]);
}

bool LineFeatureProxyFDNT::HasPlaceNames()
{
    return false;
}

// A value that HandleAttribute stores must be cleared here, or a line without that entry would
// show the value of the line before. The kept paths and the unit area proxy stay, because both are
// checked against the wanted ids before they are used again.
void LineFeatureProxyFDNT::Reset()
{
    FeatureProxyFDNT<DbLineFeature>::Reset();
    m_countryIdKnown = false;
    m_countryId = 0;
    // Most lines have no "@X": the empty name is not made and assigned again, nor compared with the
    // one held (both imports at 10^5 road elements, callgrind: 42 M instructions of comparisons).
    if (m_nameAtXSet) {
        m_nameAtX = GDFName();
        m_nameAtXSet = false;
    }
    m_csIs2 = false;
    m_rdsTmcElements.RemoveAll();
    m_rdsTmcSelection.RemoveAll();
    m_valueKH.Clear();
    m_value3W.Clear();
    m_valueT.Clear();
    m_valuePlus.Clear();
    m_valueMinus.Clear();
}

// Load has already handled the entry in its own switch when this runs. Codes not listed here are
// ignored, and where a code occurs more than once the last entry wins, except for "CS".
void LineFeatureProxyFDNT::HandleAttribute(const DbFieldEntry* entry)
{
    // Every entry of every line passes here, in the road import and in the geocoding import: one
    // switch on the code's number instead of a text comparison for each code (bench/region_compile
    // at 10^5 road elements, callgrind: this hook 225 -> 40 M instructions, each import 97 M less).
    const int32_t value = entry->m_valueInt;
    switch (AttributeCodeOfFDNT(entry->m_type)) {
    case AttributeCodeFDNT(u'@', u'X'):
        m_nameAtX = GDFName(entry->m_name);
        // Tells Reset that there is a name to drop; without it the name would outlive this line.
        m_nameAtXSet = true;
        break;
    case AttributeCodeFDNT(u'C', u'S'):
        // The flag is only ever set: "CS" 2 followed by "CS" 1 leaves it true.
        if (value == 2)
            m_csIs2 = true;
        break;
    case AttributeCodeFDNT(u'K', u'H'):
        m_valueKH.Set(value);
        break;
    case AttributeCodeFDNT(u'3', u'W'):
        m_value3W.Set(value);
        break;
    case AttributeCodeFDNT(u'>', u'T'):
        m_valueT.Set(value);
        break;
    case AttributeCodeFDNT(u'>', u'+'):
        m_valuePlus.Set(value);
        break;
    case AttributeCodeFDNT(u'>', u'-'):
        m_valueMinus.Set(value);
        break;
    default:
        break;
    }
}

OptionalInt LineFeatureProxyFDNT::GetValueKH()
{
    Load();
    return m_valueKH;
}

OptionalInt LineFeatureProxyFDNT::GetValue3W()
{
    Load();
    return m_value3W;
}

OptionalInt LineFeatureProxyFDNT::GetValueT()
{
    Load();
    return m_valueT;
}

// Returns a pointer into the proxy, unlike GetValueT, which returns a copy: after a Reset and a
// new load the same pointer shows the next line's value.
const OptionalInt* LineFeatureProxyFDNT::GetValuePlus()
{
    Load();
    return &m_valuePlus;
}

const OptionalInt* LineFeatureProxyFDNT::GetValueMinus()
{
    Load();
    return &m_valueMinus;
}

bool LineFeatureProxyFDNT::HasThroughTraffic()
{
    return m_cursor->m_generalAttributes.m_passengerCarFlow.m_throughTraffic;
}

// Forms of way 12 and 13 count as closed even when the traffic flow itself allows through traffic.
bool LineFeatureProxyFDNT::IsOpenForThroughTraffic()
{
    const DbGeneralAttributes& general = m_cursor->m_generalAttributes;
    return general.m_passengerCarFlow.m_throughTraffic && general.m_formOfWay != 12 && general.m_formOfWay != 13;
}

// Plain record fields are compared first, then values that need the attributes loaded, and last
// the class-7500 test, which may read relationships and other lines. Most of the work is thus
// skipped for lines that differ early.
bool LineFeatureProxyFDNT::MatchesAtNode(LineFeatureProxyFDNT& other, oid_t node)
{
    const DbLineFeature& mine = *m_cursor;
    const DbLineFeature& theirs = *other.m_cursor;
    const DbGeneralAttributes& a = mine.m_generalAttributes;
    const DbGeneralAttributes& b = theirs.m_generalAttributes;
    if (mine.m_featureClassCode != theirs.m_featureClassCode || a.m_functionalRoadClass != b.m_functionalRoadClass)
        return false;
    if (a.IsUndividedTwoWay() != b.IsUndividedTwoWay() || a.m_fullyDigitized != b.m_fullyDigitized
        || a.m_paved != b.m_paved)
        return false;
    if (IsTollRoad() != other.IsTollRoad() || IsTollRoadOfSecondKind() != other.IsTollRoadOfSecondKind()
        || IsOpenForThroughTraffic() != other.IsOpenForThroughTraffic())
        return false;
    const bool headToHead = (mine.m_fromPoint.getOid() == node && theirs.m_fromPoint.getOid() == node)
        || (mine.m_toPoint.getOid() == node && theirs.m_toPoint.getOid() == node);
    const DbTrafficFlow otherFlow = headToHead ? b.m_passengerCarFlow.Reversed() : b.m_passengerCarFlow;
    if (a.m_passengerCarFlow != otherFlow)
        return false;
    if (GetRoadType() != other.GetRoadType() || a.m_pedestrians != b.m_pedestrians)
        return false;
    return IsFollowedByClass7500() == other.IsFollowedByClass7500();
}

bool LineFeatureProxyFDNT::MatchesForRouting(LineFeatureProxyFDNT& other)
{
    const DbLineFeature& mine = *m_cursor;
    const DbLineFeature& theirs = *other.m_cursor;
    if (GetRoadCategory() != other.GetRoadCategory()
        || mine.m_generalAttributes.m_laneCategory != theirs.m_generalAttributes.m_laneCategory)
        return false;
    // The members are read directly below, so both proxies must be loaded by hand first.
    Load();
    other.Load();
    // Both absent is a match, but absent against present is not, whatever the value; "+C" below is
    // less strict.
    if (m_value62.m_present != other.m_value62.m_present
        || (m_value62.m_present && m_value62.m_value != other.m_value62.m_value))
        return false;
    if (IsPlusCOne(m_valuePlusC) != IsPlusCOne(other.m_valuePlusC))
        return false;
    const dbArray<DbGeneralSpeedLimit>& myLimits = mine.m_generalAttributes.m_speedLimits;
    const dbArray<DbGeneralSpeedLimit>& theirLimits = theirs.m_generalAttributes.m_speedLimits;
    // Lines that run on from one to the other, such as 1 to 2 and 2 to 3, are compared with false;
    // lines that share a start or an end, such as 1 to 2 and 3 to 2, with true. When both cases
    // apply, this one decides.
    if (mine.m_fromPoint == theirs.m_toPoint || mine.m_toPoint == theirs.m_fromPoint) {
        if (!DbGeneralAttributes::SpeedLimitsEqual(myLimits, theirLimits, false))
            return false;
    } else if (mine.m_fromPoint == theirs.m_fromPoint || mine.m_toPoint == theirs.m_toPoint) {
        if (!DbGeneralAttributes::SpeedLimitsEqual(myLimits, theirLimits, true))
            return false;
    } else {
        // Without a common end point the speed limits are not compared; after the report the last
        // test alone decides.
        AssertionFailed(kLineFeatureProxyFDNTSource, 485);
    }
    // One line in relationship 2110 is enough to prevent a match, even when both are in it.
    return !UsedInRelationship(mine, 2110) && !UsedInRelationship(theirs, 2110);
}

bool LineFeatureProxyFDNT::GetExitNumber(GDFName& name)
{
    // As GetAdditionalName, with name untouched when there is none.
    Load();
    if (!m_nameAtX.IsReference())
        return false;
    name = m_nameAtX;
    return true;
}

bool LineFeatureProxyFDNT::HasSubPostalCodes()
{
    return false;
}

// Has one element for each "12" entry, repeats included.
const WkArrayExtL<uint8_t>* LineFeatureProxyFDNT::GetAdministrativeOrders()
{
    Load();
    return &m_administrativeOrders;
}
