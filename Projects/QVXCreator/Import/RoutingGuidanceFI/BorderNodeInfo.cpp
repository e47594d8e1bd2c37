/*
 * Defines the virtual destructor out of line and leaves its body defaulted.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/BorderNodeInfo.h"

BorderNodeInfo::~BorderNodeInfo() = default;
