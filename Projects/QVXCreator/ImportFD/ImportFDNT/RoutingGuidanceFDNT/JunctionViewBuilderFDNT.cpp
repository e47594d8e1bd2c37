#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/JunctionViewBuilderFDNT.h"

JunctionViewBuilderFDNT::~JunctionViewBuilderFDNT() = default;

void JunctionViewBuilderFDNT::Run()
{
}
