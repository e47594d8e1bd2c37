#include "Projects/QVXCreator/Driver/QVXCreatorMain.h"

#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Driver/CompilerAssertionHandler.h"
#include "Projects/QVXCreator/Driver/QVXCreatorApp.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/WkCommon/BinUtils/PathNames.h"
#include "Projects/WkCommon/UtilProcs/InterruptCleanup.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "ZtString/ZtString.h"

#include <vector>

namespace {

const uint32_t kQVXCreatorMainUserCode = 0x10001000;
// The console also shows the stage timers, the stages' milestones and progress lines (0x2), so that
// a long run tells how far it is.
const uint32_t kQVXCreatorMainConsoleCode = 0x10001002;
// The longest silence of a progress line while a loop runs.
const uint32_t kQVXCreatorMainProgressInterval = 5000;

} // namespace

int ExitStatusOf(int32_t result)
{
    if (result != 0 && (result & 0xFF) == 0)
        return 1;
    return result;
}

int RunQVXCreatorCustomerApp(int argc, char** argv)
{
    // Before anything opens a database.
    dbDatabase::leaveOutMemoryStatistics();
    dbDatabase::sortLargerRunsInMemory();
    CompilerAssertionHandler assertions;
    Logger* logger = GetLogger();
    logger->SetMasks(kQVXCreatorMainConsoleCode, kQVXCreatorMainUserCode);
    logger->Open(nullptr, ZtString(""));
    ProgressXlog::SetMaximumInterval(kQVXCreatorMainProgressInterval);
    // An interrupted run removes its temporary files (the private cluster database, a QVX file
    // being written) before it ends.
    InterruptCleanup::Install();

    std::vector<ZtString> arguments;
    for (int i = 1; i < argc; i++)
        arguments.push_back(PathFromNative(argv[i])); // a file name may be no UTF-8
    if (arguments.empty()
        || (arguments.size() == 1
            && (QVXCreatorApp::IsSwitch(arguments[0], "-help") || QVXCreatorApp::IsSwitch(arguments[0], "-?")))) {
        QVXCreatorApp::PrintUsage();
        return 0;
    }

    int32_t result = 0;
    {
        QVXCreatorApp app(arguments.data(), static_cast<int32_t>(arguments.size()));
        result = app.GetResult();
        if (result == 0) {
            app.ApplyOptions();
            result = app.Run();
            app.Cleanup();
        }
    }
    // Failed checks are told, each with its input line as it happened and counted here; they do not
    // change the run's result (the run went on after each, and what it wrote was verified).
    assertions.PrintCounts();
    const int status = ExitStatusOf(result);
    if (status != result)
        logger->Print(kQVXCreatorMainUserCode, "Result code %d is reported as exit status %d.", result, status);
    return status;
}
