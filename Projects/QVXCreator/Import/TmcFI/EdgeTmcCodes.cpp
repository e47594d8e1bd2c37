#include "Projects/QVXCreator/Import/TmcFI/EdgeTmcCodes.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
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
    for (const dbReference<DbGuidanceEdge>& reference : guidanceEdges) {
        if (reference.isNull())
            continue;
        const dbArray<DbGuidanceLineFeature> features = guidance.at(reference)->m_lineFeatureList;
        for (const DbGuidanceLineFeature& feature : features) {
            lines->Reset();
            if (!lines->m_cursor.selectByKey("m_combinedLineFeatureId", static_cast<int64_t>(feature.m_combinedID)))
                continue;
            // A copy: the filter removes codes, the proxy's list stays as the line feature has it.
            WkArrayExtL<RdsTmcElementFI> codes;
            codes.Copy(*proxy.GetAllRdsTmcElements());
            if (filter != nullptr)
                filter->Filter(nlCountryCode, codes);
            if (!visit(feature, codes))
                return false;
        }
    }
    return true;
}
