/*
 * Collects names, speed unit and two flag values of a complex feature, and walks from it up the
 * administrative tree. The accessors call Load first, which passes the codes it does not handle
 * itself to HandleAttribute and ends with OnLoaded, where the collected names are paired. The tree
 * walk uses a second proxy, so the position and cached values of this one stay as they are.
 */
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/ComplexFeatureProxyFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeIdsFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDTA/AttributeAccess/AttributeResolverFDTA.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/HierarchyWalk.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/OfficialCodeHierarchyFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const char* const kComplexFeatureProxyFDTASource = "ComplexFeatureProxyFDTA";

} // namespace

ComplexFeatureProxyFDTA::ComplexFeatureProxyFDTA() = default;

ComplexFeatureProxyFDTA::~ComplexFeatureProxyFDTA() = default;

bool ComplexFeatureProxyFDTA::GetUnitOfMeasurement(GDFName& out)
{
    Load();
    if (m_unitOfMeasurement.IsValid()) {
        out = m_unitOfMeasurement;
        return true;
    }
    GetLogger()->Print(0x10000001, "Cannot find Unit of Measurment on Complex Feature oid(%d)",
        static_cast<int>(m_cursor.currentOid()));
    out = GDFName(ZtString("KPH"));
    return true;
}

bool ComplexFeatureProxyFDTA::IsFlaggedClass4145()
{
    // The class is read straight from the record, so features of other classes are answered
    // without reading their attributes.
    if (m_cursor->m_featureClassCode != 4145)
        return false;
    Load();
    return m_value4F.m_present || (m_valueIT.m_present && m_valueIT.m_value == 1);
}

const OptionalInt& ComplexFeatureProxyFDTA::GetValue4F()
{
    Load();
    return m_value4F;
}

void ComplexFeatureProxyFDTA::Reset()
{
    // Load sets only the values whose codes occur in the new record, so the fields this class adds
    // must be cleared here too; otherwise a "4F" of the previous record would still count as
    // present.
    FeatureProxyFDTA<DbComplexFeature>::Reset();
    m_unitOfMeasurement = GDFName();
    m_value4F.Clear();
    m_valueIT.Clear();
}

void ComplexFeatureProxyFDTA::OnLoaded()
{
    // Pairing has to wait for the end of the load, because a name and its variant can come from
    // different entries.
    MergeTransliteratedNames(m_officialNames);
    MergeTransliteratedNames(m_alternateNames);
}

void ComplexFeatureProxyFDTA::HandleAttribute(const DbFieldEntry* entry)
{
    GDFAttributeType type;
    // The hook receives just the entry, so the code is resolved a second time here.
    AttributeResolverFDTA::GetInstance().GetAttribute(DbTextToZt(entry->m_type), type);
    switch (type.m_id) {
    case kAttributeON:
        AddOfficialName(entry);
        break;
    case kAttributeAN:
        AddAlternateName(entry);
        break;
    case kAttribute4F:
        m_value4F.Set(entry->m_valueInt);
        break;
    case kAttributeIT:
        m_valueIT.Set(entry->m_valueInt);
        break;
    case kAttribute1F:
        // Any value other than 1 or 2 leaves the unit empty, and GetUnitOfMeasurement then logs
        // and answers "KPH".
        if (entry->m_valueInt == 1)
            m_unitOfMeasurement = GDFName(ZtString("KPH"));
        else if (entry->m_valueInt == 2)
            m_unitOfMeasurement = GDFName(ZtString("MPH"));
        break;
    default:
        break;
    }
}

void ComplexFeatureProxyFDTA::GetOfficialCodeHierarchy(OfficialCodeHierarchyFI& hierarchy)
{
    ComplexFeatureProxyFDTA walker;
    walker.MoveTo(m_cursor.currentId());
    VisitedFeatures visited;
    int32_t topClass = 0;
    while (true) {
        const oid_t oid = walker.m_cursor.currentOid();
        if (!visited.Visit(VisitedFeatures::kComplex, oid))
            break;
        GDFName code;
        walker.GetOfficialCode(false, code, false);
        if (!code.IsValid())
            AssertionFailed(kComplexFeatureProxyFDTASource, 150);
        // A level without a valid code is reported but still inserted, so the hierarchy keeps one
        // level per feature visited.
        hierarchy.InsertComplexLevel(static_cast<int32_t>(oid), code);
        // Overwritten at each level, so after the loop it holds the class of the last feature
        // inserted: 1111 when the walk ended at a country.
        topClass = walker.m_cursor->m_featureClassCode;
        const dbArray<DbComplexFeatureUsage>& parents = walker.m_cursor->m_usedInComplexFeature;
        if (parents.empty())
            break;
        if (parents.size() > 1)
            GetLogger()->Print(0x10000001,
                "Error: Administrative Complex Features %d belongs to more thant one other Complex Feature",
                static_cast<int>(oid));
        const dbReference<DbComplexFeature> parent = parents[0].m_complexFeature;
        if (parent.isNull()) {
            WK_ASSERTION_FAILED();
            break;
        }
        walker.MoveTo(parent);
    }
    if (topClass != 1111)
        AssertionFailed(kComplexFeatureProxyFDTASource, 165);
}
