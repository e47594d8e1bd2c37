#include "Projects/QVXCreator/Driver/QVXCreatorMain.h"

#include "Projects/QVXCreator/Driver/CompilerAssertionHandler.h"
#include "Projects/QVXCreator/Driver/QVXCreatorApp.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "ZtString/ZtString.h"

#include <vector>

namespace {

const uint32_t kQVXCreatorMainUserCode = 0x10001000;

} // namespace

int ExitStatusOf(int32_t result)
{
    if (result != 0 && (result & 0xFF) == 0)
        return 1;
    return result;
}

int RunQVXCreatorCustomerApp(int argc, char** argv)
{
    CompilerAssertionHandler assertions;
    Logger* logger = GetLogger();
    logger->SetMasks(kQVXCreatorMainUserCode, kQVXCreatorMainUserCode);
    logger->Open(nullptr, ZtString(""));

    std::vector<ZtString> arguments;
    for (int i = 1; i < argc; i++)
        arguments.push_back(ZtString::FromUtf8(argv[i]));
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
    // A failed check may have left corrupt output behind: such a run is no success.
    if (result == 0 && assertions.GetCount() > 0) {
        logger->Print(kQVXCreatorMainUserCode, "ERROR: %u failed checks were reported during the run.", assertions.GetCount());
        result = QVXCreatorApp::ResultFailedChecks;
    }
    const int status = ExitStatusOf(result);
    if (status != result)
        logger->Print(kQVXCreatorMainUserCode, "Result code %d is reported as exit status %d.", result, status);
    return status;
}
