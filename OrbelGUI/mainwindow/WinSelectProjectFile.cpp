#include "OrbelGUI/mainwindow/WinSelectProjectFile.h"

#include <QTreeWidget>
#include <QVBoxLayout>

WinSelectProjectFile::WinSelectProjectFile(QWidget* mainWindow) : QDialog(mainWindow)
{
    setObjectName(QStringLiteral("WinSelectProjectFile"));
    tree = new QTreeWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree);
}

void WinSelectProjectFile::showChooser()
{
    tree->clear();
    exec();
}
