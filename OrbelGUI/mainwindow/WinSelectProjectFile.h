#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class ProjectBrowser;
class QFrame;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTreeWidget;
class TreeWidgetItemProject;

// The form of "Projekt auswählen".
class Ui_GUI_SelectProjectFile {
public:
    QSplitter* splitter = nullptr;
    QTreeWidget* twProjectTree = nullptr;
    QFrame* frBrowser = nullptr;
    QPushButton* pbOpen = nullptr;
    QPushButton* pbCancel = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// The chooser of the tour projects that come with the data: the folders "Projekte/Touren" below
// the data folders as a tree, the description page of the selected project beside it; "Öffnen" or a
// double click opens the project through the main window's loader and closes the chooser.
class WinSelectProjectFile : public QDialog, public Ui_GUI_SelectProjectFile {
    Q_OBJECT
public:
    explicit WinSelectProjectFile(QWidget* mainWindow);

    // The data folder of the active region and the further data folders that browse lists.
    void setDataFolders(const QString& regionFolder, const QStringList& furtherFolders);
    // Opens a project file; true on success. Without one nothing opens.
    void setProjectLoader(std::function<bool(const QString&)> loader) { projectLoader = std::move(loader); }

    // Refills the tree and runs the dialog modally; the result of exec.
    int browse();
    // Adds the folder (below base unless absolute) below the parent row, recursively.
    void addFolder(TreeWidgetItemProject* parent, const QString& folder, const QString& base);
    ProjectBrowser* projectBrowser() const { return browser; }

public slots:
    void slotOpen();

private slots:
    void slotItemSelectionChanged();

private:
    ProjectBrowser* browser = nullptr; // a child of the scroll area
    QScrollArea* scrollArea = nullptr; // a child of frBrowser
    QString region;
    QStringList further;
    std::function<bool(const QString&)> projectLoader;
};
