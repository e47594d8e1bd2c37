#include "OrbelGUI/mainwindow/WinEditBookmarks.h"

#include "app/UserDatabase.h"

#include <QListWidget>
#include <QPushButton>

WinEditBookmarks::WinEditBookmarks(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    connect(buttonDel, &QPushButton::clicked, this, &WinEditBookmarks::slotDelete);
    connect(buttonClose, &QPushButton::clicked, this, &WinEditBookmarks::slotClose);
    connect(buttonSelect, &QPushButton::clicked, this, &WinEditBookmarks::slotSelect);
    connect(listWidget, &QListWidget::itemSelectionChanged, this, &WinEditBookmarks::updateList);
}

WinEditBookmarks::~WinEditBookmarks() = default;

void WinEditBookmarks::fillList()
{
    show();
    bookmarkRecords = UserDatabase::instance()->bookmarks();
    listWidget->clear();
    for (const auto& record : bookmarkRecords) {
        const QString icon = record->target == 1 ? QStringLiteral(":/Orbel_Icons/Orbel_Icons/2D_modus 32.png")
                                                 : QStringLiteral(":/Orbel_Icons/Orbel_Icons/3D_modus_32.png");
        listWidget->addItem(new QListWidgetItem(QIcon(icon), record->name()));
    }
    if (listWidget->count() > 0)
        listWidget->setCurrentRow(0);
    updateList();
}

BookmarkRecord* WinEditBookmarks::currentRecord() const
{
    const int row = listWidget->currentRow();
    if (row < 0 || row >= static_cast<int>(bookmarkRecords.size()))
        return nullptr;
    return bookmarkRecords[static_cast<size_t>(row)].get();
}

void WinEditBookmarks::slotDelete()
{
    if (BookmarkRecord* record = currentRecord()) {
        UserDatabase::instance()->deleteBookmark(*record);
        fillList();
    }
    updateList();
}

void WinEditBookmarks::slotClose()
{
    hide();
}

void WinEditBookmarks::slotSelect()
{
    if (BookmarkRecord* record = currentRecord())
        emit sigLookAtBookmark(record);
    hide();
}

void WinEditBookmarks::updateList()
{
    const bool selected = !listWidget->selectedItems().isEmpty();
    buttonDel->setEnabled(selected);
    buttonSelect->setEnabled(selected);
}
