/*
 * Keeps one PathMapper by value for as long as the window lives, next to a pointer to the path
 * that the pictures are placed on, and offers the steps of the work as slots. The widgets are
 * public and null until assigned. The mapper, the computed flag and the selected row can only be
 * read from outside, so changes to them go through the dialog.
 */
#pragma once

#include "OrbelGUI/pathtools/PathMapper.h"

#include <QDialog>
#include <QModelIndex>

class Path;
class QCheckBox;
class QPushButton;
class QStandardItemModel;
class QTableView;

// "Georeferenzieren von Bildern": collects picture files, places them on a path by their times,
// writes the positions into the files or creates picture points linked into the line.
class PathMapperDialog : public QDialog {
    Q_OBJECT
public:
    PathMapperDialog(QWidget* parent, Path* path, Qt::WindowFlags flags = Qt::WindowFlags());
    void setPath(Path* path) { mapPath = path; }

    const PathMapper& mapper() const { return picMapper; }
    bool positionsComputed() const { return computed; }
    int selectedPicture() const { return selectedRow; }

    QPushButton* buttonAdd = nullptr;
    QPushButton* buttonDelete = nullptr;
    QPushButton* buttonMap = nullptr;
    QPushButton* buttonSave = nullptr;
    QPushButton* buttonClose = nullptr;
    QPushButton* buttonDetails = nullptr;
    QPushButton* buttonCreatePois = nullptr;
    QCheckBox* checkRelative = nullptr;
    QTableView* fileView = nullptr;
    QStandardItemModel* fileModel = nullptr;
    QTableView* tagView = nullptr;
    QStandardItemModel* tagModel = nullptr;

public slots:
    void addFiles();
    void delFiles();
    void mapFiles();
    void saveFiles();
    void saveSelectedFiles();
    void createPicPois();
    void close();
    void picClicked(const QModelIndex& index);
    void picSelected(const QModelIndex& current, const QModelIndex& previous);

private:
    void refreshFileList();
    void showTags(int row);
    std::vector<int> selectedRows() const;

    PathMapper picMapper;
    Path* mapPath = nullptr; // not owned
    QString lastFolder;
    // -1 is the start value and no row, so a caller of selectedPicture() tests for it before using
    // it as an index.
    int selectedRow = -1;
    bool computed = false;
};
