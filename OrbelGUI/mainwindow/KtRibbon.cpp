#include "OrbelGUI/mainwindow/KtRibbon.h"

KtRibbon::KtRibbon(QWidget* parent)
    : QTabWidget(parent)
{
}

KtRibbon::~KtRibbon() = default;

QFont KtRibbon::compactFont()
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    return font;
}
