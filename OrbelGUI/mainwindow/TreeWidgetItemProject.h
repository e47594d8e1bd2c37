#pragma once

#include <QTreeWidgetItem>

// A row of the project chooser: a folder or a project file, with the data folder it was found
// below (never set on the top-level rows).
class TreeWidgetItemProject : public QTreeWidgetItem {
public:
    explicit TreeWidgetItemProject(QTreeWidget* tree)
        : QTreeWidgetItem(tree)
    {
    }
    explicit TreeWidgetItemProject(QTreeWidgetItem* parent)
        : QTreeWidgetItem(parent)
    {
    }

    void setFilePath(const QString& path) { file = path; }
    QString filePath() const { return file; }
    void setBasePath(const QString& path) { base = path; }
    QString basePath() const { return base; }
    // A folder row gets the open (or closed) folder icon and is expanded (or collapsed).
    void setFolderExpanded(bool expand);

private:
    QString file = QStringLiteral("");
    QString base;
};
