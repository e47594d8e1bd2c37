/*
 * Names the summary bits for reports; the order must follow the bits that Add sets, or a
 * difference appears under another property's label.
 */
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/EdgeSummary.h"

const char* const EdgeSummary::kLabels[10] = { "Supra Cluster Header: trains", "Supra Cluster Header: ferries",
    "Supra Cluster Header: tollRoads", "Supra Cluster Header: tunnels", "Supra Cluster Header: motorways",
    "Supra Cluster Header: unpaved", "Supra Cluster Header: specialCharge", "Supra Cluster Header: notFullyDigitized",
    "Supra Cluster Header: timeRestricted", "Supra Cluster Header: seasonRestricted" };
