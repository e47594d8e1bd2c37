#include "Projects/QVXCreator/Import/RoutingGuidanceFD/StraightOnBuilderFD.h"

StraightOnBuilderFD::~StraightOnBuilderFD() = default;

void StraightOnBuilderFD::Run()
{
}
