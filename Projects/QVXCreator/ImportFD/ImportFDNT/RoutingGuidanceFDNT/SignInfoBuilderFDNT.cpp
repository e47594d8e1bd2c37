#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/SignInfoBuilderFDNT.h"

SignInfoBuilderFDNT::~SignInfoBuilderFDNT() = default;

void SignInfoBuilderFDNT::Run()
{
}
