#include "OrbelGUI/printing/WinVectorSelector.h"

WinVectorSelector::WinVectorSelector(QWidget* page) : QWidget(page)
{
    setObjectName(QStringLiteral("WinVectorSelector"));
}
