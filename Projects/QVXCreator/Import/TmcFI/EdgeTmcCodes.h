#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>
#include <functional>

class DbGuidanceEdge;
struct DbGuidanceLineFeature;
class LineFeatureProxyFI;
class RdsTmcElementFI;
class RdsTmcFilter;

// Called with a line feature entry of a guidance edge and the RDS-TMC codes of that line feature;
// false stops the walk.
using EdgeTmcCodeVisitor
    = std::function<bool(const DbGuidanceLineFeature& feature, const WkArrayExtL<RdsTmcElementFI>& codes)>;

// Walks the line features behind a routing edge (the entries of its guidance edges' line feature
// lists, in order; null guidance edges and line features the proxy does not find are passed over)
// and hands each one's RDS-TMC codes to visit, less the codes of other location table versions than
// the configured one when there is a filter. False when visit stopped the walk.
bool VisitEdgeTmcCodes(const dbArray<dbReference<DbGuidanceEdge>>& guidanceEdges, LineFeatureProxyFI& proxy,
    RdsTmcFilter* filter, int32_t nlCountryCode, const EdgeTmcCodeVisitor& visit);
