#include "Projects/QVXCreator/Import/TmcFI/EdgeTmcCodes.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbLineFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/RdsTmcElementFI.h"
#include "Projects/QVXCreator/Import/TmcFI/RdsTmcFilter.h"

bool VisitEdgeTmcCodes(const dbArray<dbReference<DbGuidanceEdge>>& guidanceEdges, LineFeatureProxyFI& proxy,
    RdsTmcFilter* filter, int32_t nlCountryCode, const EdgeTmcCodeVisitor& visit)
{
    FeatureProxyFD<DbLineFeature>* lines = AsFeatureProxy<DbLineFeature>(&proxy);
    if (lines == nullptr)
        return true;
    dbCursor<DbGuidanceEdge> guidance;
    guidance.setFields("m_lineFeatureList");
    // Where the family takes the codes from a few fields of the line, those alone are read, not the
    // whole line with its segmented attributes. bench/region_compile at 10^5 (callgrind): this walk
    // 176 -> 76 M instructions, the TMC stage 535 -> 435 M.
    const char* const codeFields = proxy.RdsTmcFields();
    dbCursor<DbLineFeature> codeLines;
    if (codeFields != nullptr)
        codeLines.setFields(codeFields);
    for (const dbReference<DbGuidanceEdge>& reference : guidanceEdges) {
        if (reference.isNull())
            continue;
        const dbArray<DbGuidanceLineFeature> features = guidance.at(reference)->m_lineFeatureList;
        for (const DbGuidanceLineFeature& feature : features) {
            const int64_t id = static_cast<int64_t>(feature.m_combinedID);
            WkArrayExtL<RdsTmcElementFI> codes;
            if (codeFields != nullptr) {
                if (!codeLines.selectByKey("m_combinedLineFeatureId", id))
                    continue;
                proxy.RdsTmcElementsOf(*codeLines.get(), codes);
            } else {
                lines->Reset();
                if (!lines->m_cursor.selectByKey("m_combinedLineFeatureId", id))
                    continue;
                // A copy: the filter removes codes, the proxy's list stays as the line feature has it.
                codes.Copy(*proxy.GetAllRdsTmcElements());
            }
            if (filter != nullptr)
                filter->Filter(nlCountryCode, codes);
            if (!visit(feature, codes))
                return false;
        }
    }
    return true;
}
