#include "platform/runtime/ProgramStart.h"

#include <QProcess>
#include <QString>
#include <QStringList>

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
