#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/ConfigurationSetContainer.h"

// The configuration sets of the map layers compiled into the program: the default set of each kind
// of layer configuration, and the extension sets that the map configuration adds by supplier, world
// region and export zones. Each accessor answers the set of its name.
namespace MapConfigurationSets {

const ConfigurationSetContainer& MapConfigContentLinesDefault();
const ConfigurationSetContainer& MapConfigClusterLinesDefault();
const ConfigurationSetContainer& MapConfigContentAreasDefault();
const ConfigurationSetContainer& MapConfigClusterAreasDefault();
const ConfigurationSetContainer& MapConfigContent3DDefault();
const ConfigurationSetContainer& MapConfigCluster3DDefault();
const ConfigurationSetContainer& MapConfigContent3DNAVTEQ();
const ConfigurationSetContainer& MapConfigContentLinesNav2L0();
const ConfigurationSetContainer& MapConfigContentLinesNav2L2();
const ConfigurationSetContainer& MapConfigContentLinesLogiballMap();
const ConfigurationSetContainer& MapConfigContentLinesLogiballRouting();
const ConfigurationSetContainer& MapConfigContentLinesHalvaneShape();
const ConfigurationSetContainer& MapConfigContentLinesWRNA();
const ConfigurationSetContainer& MapConfigContentLinesWROC();
const ConfigurationSetContainer& MapConfigContentAreasNav2L0();
const ConfigurationSetContainer& MapConfigContentAreasNav2L2();
const ConfigurationSetContainer& MapConfigContentAreasWRNA();
const ConfigurationSetContainer& MapConfigContentAreasNTWCL();
const ConfigurationSetContainer& MapConfigContentAreasTAWBM();
const ConfigurationSetContainer& MapConfigContentAreasHalvaneShape();
const ConfigurationSetContainer& MapConfigAreasEnablingNav2L0();
const ConfigurationSetContainer& MapConfigAreasEnablingLogiball();
const ConfigurationTextSetContainer& MapConfigContent3DDefaultZtString();

} // namespace MapConfigurationSets
