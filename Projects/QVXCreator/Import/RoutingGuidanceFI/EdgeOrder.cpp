#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeOrder.h"

EdgeOrder::EdgeOrder() = default;

EdgeOrder::~EdgeOrder() = default;

void EdgeOrder::Run()
{
}
