#include "OrbelGUI/mainwindow/WinSelectProjectFile.h"

#include "OrbelGUI/mainwindow/ProjectBrowser.h"
#include "OrbelGUI/mainwindow/TreeWidgetItemProject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString toursFolder = QStringLiteral("Projekte/Touren");
}

void Ui_GUI_SelectProjectFile::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("GUI_SelectProjectFile"));
    dialog->resize(950, 600);
    dialog->setMinimumSize(950, 600);
    dialog->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/tourenvorschlaege.png")));
    auto* layout = new QVBoxLayout(dialog);
    layout->setObjectName(QStringLiteral("vboxLayout"));
    splitter = new QSplitter(Qt::Horizontal, dialog);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setOpaqueResize(true);
    splitter->setChildrenCollapsible(false);
    twProjectTree = new QTreeWidget(splitter);
    twProjectTree->setObjectName(QStringLiteral("twProjectTree"));
    twProjectTree->setMinimumWidth(150);
    twProjectTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    twProjectTree->setDragDropMode(QAbstractItemView::NoDragDrop);
    twProjectTree->setProperty("showDropIndicator", false);
    twProjectTree->setAnimated(true);
    twProjectTree->setColumnCount(1);
    frBrowser = new QFrame(splitter);
    frBrowser->setObjectName(QStringLiteral("frBrowser"));
    frBrowser->setMinimumWidth(630);
    frBrowser->setFrameShape(QFrame::StyledPanel);
    frBrowser->setFrameShadow(QFrame::Raised);
    layout->addWidget(splitter);
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("hboxLayout"));
    buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pbOpen = new QPushButton(dialog);
    pbOpen->setObjectName(QStringLiteral("pbOpen"));
    pbCancel = new QPushButton(dialog);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    buttons->addWidget(pbOpen);
    buttons->addWidget(pbCancel);
    layout->addLayout(buttons);
    retranslateUi(dialog);
    QObject::connect(pbCancel, &QPushButton::clicked, dialog, &QDialog::close);
}

void Ui_GUI_SelectProjectFile::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("GUI_SelectProjectFile", "Projekt auswählen"));
    twProjectTree->setHeaderLabels({ QCoreApplication::translate("GUI_SelectProjectFile", "Name") });
    pbOpen->setText(QCoreApplication::translate("GUI_SelectProjectFile", "Öffnen"));
    pbCancel->setText(QCoreApplication::translate("GUI_SelectProjectFile", "Schließen"));
}

WinSelectProjectFile::WinSelectProjectFile(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowMaximizeButtonHint)
{
    setupUi(this);
    connect(pbOpen, &QPushButton::clicked, this, &WinSelectProjectFile::slotOpen);
    connect(twProjectTree, &QTreeWidget::itemSelectionChanged, this, &WinSelectProjectFile::slotItemSelectionChanged);
    connect(twProjectTree, &QTreeWidget::itemDoubleClicked, this, &WinSelectProjectFile::slotOpen);
    auto* grid = new QGridLayout(frBrowser);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    scrollArea = new QScrollArea(frBrowser);
    grid->addWidget(scrollArea);
    browser = new ProjectBrowser(scrollArea);
    scrollArea->setWidget(browser);
    browser->resize(frBrowser->size());
}

void WinSelectProjectFile::setDataFolders(const QString& regionFolder, const QStringList& furtherFolders)
{
    region = regionFolder;
    further = furtherFolders;
}

int WinSelectProjectFile::browse()
{
    setEnabled(true);
    twProjectTree->clear();
    auto* first = new TreeWidgetItemProject(twProjectTree);
    first->setText(0, region.split(QLatin1Char('/')).last());
    first->setFilePath(region);
    first->setFolderExpanded(true);
    addFolder(first, toursFolder, region);
    for (const QString& folder : further) {
        auto* row = new TreeWidgetItemProject(twProjectTree);
        row->setText(0, folder);
        row->setFilePath(folder);
        row->setFolderExpanded(true);
        addFolder(row, toursFolder, folder);
    }
    pbOpen->setEnabled(false);
    return exec();
}

void WinSelectProjectFile::addFolder(TreeWidgetItemProject* parent, const QString& folder, const QString& base)
{
    const QString path = QFileInfo(folder).isAbsolute() ? folder : base + QLatin1Char('/') + folder;
    const QDir dir(path);
    if (!dir.exists())
        return;
    for (const QFileInfo& entry :
        dir.entryInfoList(QDir::AllDirs | QDir::Files | QDir::Drives | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.isDir()) {
            auto* row = parent ? new TreeWidgetItemProject(parent) : new TreeWidgetItemProject(twProjectTree);
            row->setText(0, entry.fileName());
            row->setFilePath(entry.absoluteFilePath());
            row->setBasePath(base);
            row->setFolderExpanded(true);
            addFolder(row, entry.absoluteFilePath(), base);
        } else if (entry.completeSuffix() == QLatin1String("yqt")) {
            auto* row = parent ? new TreeWidgetItemProject(parent) : new TreeWidgetItemProject(twProjectTree);
            row->setText(0, entry.fileName());
            row->setFilePath(entry.absoluteFilePath());
            row->setBasePath(base);
            row->setIcon(0, QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/file.bmp")));
        }
    }
}

void WinSelectProjectFile::slotItemSelectionChanged()
{
    pbOpen->setEnabled(false);
    auto* row = static_cast<TreeWidgetItemProject*>(twProjectTree->currentItem());
    if (!row)
        return;
    QFile file(row->filePath());
    if (QFileInfo(row->filePath()).isDir() || !file.open(QIODevice::ReadOnly)) {
        browser->loadDescription(QString(), QString());
    } else {
        const QString text = QString::fromLatin1(file.readAll());
        file.close();
        const int start = text.indexOf(QLatin1String("<Link>"));
        const int end = text.indexOf(QLatin1String("</Link>"));
        const QString link = start >= 0 && end > start ? text.mid(start + 6, end - start - 6) : QString();
        if (browser->loadDescription(row->basePath(), link))
            pbOpen->setEnabled(true);
    }
    scrollArea->ensureVisible(0, 0, 50, 50);
}

void WinSelectProjectFile::slotOpen()
{
    auto* row = static_cast<TreeWidgetItemProject*>(twProjectTree->currentItem());
    if (!row || !QFileInfo(row->filePath()).isFile())
        return;
    setEnabled(false);
    if (projectLoader && projectLoader(row->filePath())) {
        close();
        return;
    }
    setEnabled(true);
}
