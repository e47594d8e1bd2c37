#include "platform/runtime/ProgramStart.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace platform {

bool startDetached(const std::string& program, const std::vector<std::string>& arguments)
{
    if (program.empty())
        return false;
    QStringList list;
    for (const std::string& a : arguments)
        list << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program), list);
}

}  // namespace platform

namespace platform {

ProgramRun runAndWait(const std::string& program, const std::vector<std::string>& arguments, int timeoutMs,
                      const std::string& workingFolder)
{
    ProgramRun run;
    if (program.empty())
        return run;
    QStringList list;
    for (const std::string& a : arguments)
        list << QString::fromStdString(a);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    if (!workingFolder.empty())
        process.setWorkingDirectory(QString::fromStdString(workingFolder));
    process.start(QString::fromStdString(program), list);
    if (!process.waitForStarted(std::min(timeoutMs, 30000)))
        return run;
    run.started = true;
    if (!process.waitForFinished(timeoutMs)) {
        run.timedOut = true;
        process.kill();
        process.waitForFinished(5000);
        return run;
    }
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.exitCode = process.exitCode();
    return run;
}

}  // namespace platform
