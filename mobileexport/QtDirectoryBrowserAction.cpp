#include "mobileexport/QtDirectoryBrowserAction.h"

QtDirectoryBrowserAction::QtDirectoryBrowserAction(const QString& title, QObject* parent, int column)
    : QAction(title, parent)
    , columnIndex(column)
{
    connect(this, &QAction::toggled, this, &QtDirectoryBrowserAction::actionToggled);
}

void QtDirectoryBrowserAction::actionToggled(bool checked)
{
    emit dbToggled(columnIndex, checked);
}
