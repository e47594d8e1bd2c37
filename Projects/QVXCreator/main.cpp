#include "Projects/QVXCreator/Driver/QVXCreatorMain.h"

int main(int argc, char** argv)
{
    return RunQVXCreatorCustomerApp(argc, argv);
}
