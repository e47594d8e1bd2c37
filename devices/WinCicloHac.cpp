#include "devices/WinCicloHac.h"

#include "app/Prompt.h"

WinCicloHac::WinCicloHac()
{
    setObjectName(QStringLiteral("WinCicloHac"));
}

int WinCicloHac::run()
{
    return promptExecDialog(this);
}
