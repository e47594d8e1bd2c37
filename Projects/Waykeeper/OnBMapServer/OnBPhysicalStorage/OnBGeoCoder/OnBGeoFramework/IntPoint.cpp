#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/IntPoint.h"
