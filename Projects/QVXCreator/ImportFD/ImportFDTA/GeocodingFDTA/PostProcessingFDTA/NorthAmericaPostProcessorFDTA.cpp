/*
 * Merges areas of the USA and Canada into their twins. Process collects the order-8 areas below
 * the country, then looks up a twin for each of their children by a hierarchy string built from
 * the child's first two elements and its marked code. When exactly one twin is found, it receives
 * the child's units and the child is then marked anonymous. Two update cursors are used, one
 * walking the areas and one writing the twins.
 */
#include "Projects/QVXCreator/ImportFD/ImportFDTA/GeocodingFDTA/PostProcessingFDTA/NorthAmericaPostProcessorFDTA.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

const char* const kNorthAmericaPostProcessorFDTASource = "NorthAmericaPostProcessorFDTA";

using PostProcessor = AdministrativePostProcessorFI;
using Areas = dbArray<dbReference<DbAdministrative>>;

} // namespace

NorthAmericaPostProcessorFDTA::~NorthAmericaPostProcessorFDTA() = default;

void NorthAmericaPostProcessorFDTA::Process(dbReference<DbAdministrative> country)
{
    Areas order8s;
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    areas.at(country)->CollectOrder8Descendants(order8s);
    dbCursor<DbAdministrative> twins(dbCursorForUpdate);
    for (const dbReference<DbAdministrative>& order8 : order8s) {
        // This is a copy, because the same cursor is moved to the children inside the loop.
        const Areas children = areas.at(order8)->m_childs;
        for (const dbReference<DbAdministrative>& child : children) {
            const DbAdministrative* record = areas.at(child);
            ZtStringArray elements;
            PostProcessor::SplitOfficialCodeHierarchy(DbTextToZt(record->m_officialCodeHierarchy), elements);
            // Only the first two elements go into the search key, but a hierarchy with fewer than
            // three is reported and skipped.
            if (elements.GetSize() < 3) {
                AssertionFailed(kNorthAmericaPostProcessorFDTASource, 93);
                continue;
            }
            const int32_t code = record->GetOfficialCode();
            if (code < 0) {
                AssertionFailed(kNorthAmericaPostProcessorFDTASource, 99);
                continue;
            }
            const Areas found = PostProcessor::FindByHierarchy(
                elements[0] + ZtString(";") + elements[1] + ZtString(";") + PostProcessor::MarkedCode(code));
            if (found.length() > 1)
                AssertionFailed(kNorthAmericaPostProcessorFDTASource, 71);
            // Finding no twin is an ordinary case and passes silently, while several are
            // ambiguous, so they are reported above and nothing is moved.
            if (found.length() != 1)
                continue;
            DbAdministrative* twin = twins.at(found[0]);
            PostProcessor::AddSmallestUnits(*twin, found[0], PostProcessor::UnitsOf(child));
            twins.update();
            // The units are already stored with the twin at this point; the child is fetched again
            // as a writable record for its own update.
            DbAdministrative* childRecord = areas.at(child);
            childRecord->m_isAnonymouse = true;
            childRecord->m_cityCenterValid = false;
            areas.update();
        }
    }
}
