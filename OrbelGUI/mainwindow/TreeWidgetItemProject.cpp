/*
 * Keeps a row's icon and its expansion in step; the disk is asked at each call whether the row is
 * a folder.
 */
#include "OrbelGUI/mainwindow/TreeWidgetItemProject.h"

#include <QFileInfo>
#include <QIcon>

void TreeWidgetItemProject::setFolderExpanded(bool expand)
{
    if (QFileInfo(file).isDir())
        setIcon(0,
            QIcon(expand ? QStringLiteral(":/Orbel_Icons/Orbel_Icons/ordner16px.png")
                         : QStringLiteral(":/Orbel_Icons/Orbel_Icons/ordner_zu16px.png")));
    if (treeWidget())
        setExpanded(expand);
}
