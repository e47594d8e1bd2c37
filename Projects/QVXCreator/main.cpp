/*
 * Deals with huge heap pages first, then returns the application's result.
 */
#include "Projects/QVXCreator/Driver/QVXCreatorMain.h"
#include "Projects/WkCommon/UtilProcs/HeapHugePages.h"

int main(int argc, char** argv)
{
    HeapHugePages::RestartWithHugePages(argv);
    return RunQVXCreatorCustomerApp(argc, argv);
}
