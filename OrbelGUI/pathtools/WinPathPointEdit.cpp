/*
 * Shows a path's points as table rows and carries edits and row selections back to the path.
 * setPath decides the columns and builds the cells; afterwards slotUpdatePath rewrites single rows
 * or, for a negative index, the whole table. Edits go to the path from slotItemChanged, selections
 * from slotSelectionChanged. Two flags keep these directions apart: updating silences the table's
 * handlers while code writes cells, and selecting silences slotUpdatePath while the table's
 * selection is being written to the path. The path is not owned, so slotDeletingPath has to drop
 * it in time.
 */
#include "OrbelGUI/pathtools/WinPathPointEdit.h"

#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTableWidget>

#include <algorithm>

namespace {
QString number(double value)
{
    // Six significant digits: 1234.567 reads 1234.57, and 1234567 reads 1.23457e+06.
    return QString::number(value, 'g', 6);
}

// Guards a flag for a scope.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag)
        : flag(flag)
    {
        flag = true;
    }
    // Clears the flag instead of restoring its former value, so two guards on one flag must not
    // nest: the inner one would end the protection of the outer. updateRow takes none and leaves
    // it to its callers.
    ~FlagGuard() { flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& flag;
};
} // namespace

void Ui_PathPointEdit::setupUi(QWidget* widget)
{
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("PathPointEdit"));
    widget->resize(258, 515);
    widget->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/kticon.png")));
    horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    tableWidget = new QTableWidget(widget);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    horizontalLayout->addWidget(tableWidget);
    retranslateUi(widget);
    QMetaObject::connectSlotsByName(widget);
}

void Ui_PathPointEdit::retranslateUi(QWidget* widget)
{
    widget->setWindowTitle(QCoreApplication::translate("PathPointEdit", "Linienpunkte editieren"));
}

WinPathPointEdit::WinPathPointEdit(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , placeholder(QStringLiteral("---"))
{
    // -1 marks a kind without a column. The handlers connected below compare against it, so it is
    // set before them.
    std::fill(std::begin(columnIndex), std::end(columnIndex), -1);
    setupUi(this);
    connect(tableWidget, &QTableWidget::itemChanged, this, &WinPathPointEdit::slotItemChanged);
    connect(tableWidget, &QTableWidget::itemSelectionChanged, this, &WinPathPointEdit::slotSelectionChanged);
}

QString WinPathPointEdit::optionalText(int kind, int row) const
{
    // The row must name an existing point: setPath counts up to pointCount, and updateRow tests
    // the point first. kind is a ColumnKind value; the coordinate kinds reach the default and give
    // an empty text.
    const PathPoint* p = currentPath->pointAt(row);
    switch (kind) {
    case Height:
        return p->hasHeight() ? number(p->height()) : placeholder;
    case Time:
        // slotItemChanged parses this same date format, so the two have to change together.
        return p->dateTime().isNull() ? placeholder : p->dateTime().toString(Qt::TextDate);
    case Gradient:
        return p->hasInclination() ? number(p->inclination()) : placeholder;
    case Speed:
        return p->hasSpeed() ? number(p->speed()) : placeholder;
    case Pulse:
        return p->hasPulse() ? number(p->pulse()) : placeholder;
    case Power:
        return p->hasWatt() ? number(p->watt()) : placeholder;
    case Cadence:
        return p->hasRpm() ? number(p->rpm()) : placeholder;
    default:
        return QString();
    }
}

void WinPathPointEdit::setCoordinateFlags(QTableWidgetItem* item) const
{
    // Selectable also when editable: a cell that is not can never show its point's selection.
    item->setFlags(
        currentPath->isLocked() ? Qt::ItemIsSelectable : Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
}

void WinPathPointEdit::setPath(Path* path, bool force)
{
    if (!path) {
        currentPath = nullptr;
        return;
    }
    if (path == currentPath && !force)
        return;
    currentPath = path;
    // present[k] belongs to the kind Height + k, so these lines, the titles below and the enum
    // must keep one order. Columns are chosen only here: a value kind that appears later needs a
    // call with force.
    present[0] = path->anyPointHasHeight();
    present[1] = path->anyPointHasTime();
    present[2] = path->anyPointHasInclination();
    present[3] = path->anyPointHasSpeed();
    present[4] = path->anyPointHasPulse();
    present[5] = path->anyPointHasWatt();
    present[6] = path->anyPointHasRpm();
    std::fill(std::begin(columnIndex), std::end(columnIndex), -1);
    CoordManager* coords = CoordManager::instance();
    QStringList headers { coords->firstAxisLabel(), coords->secondAxisLabel() };
    columnIndex[FirstCoord] = 0;
    columnIndex[SecondCoord] = 1;
    columnCount = 2;
    static const char* const titles[optionalKinds]
        = { "Höhe", "Zeit", "Steigung", "Geschwindigkeit", "Puls", "Leistung", "Trittfrequenz" };
    for (int k = 0; k < optionalKinds; ++k)
        if (present[k]) {
            // Kinds in use are packed without gaps after the coordinates. With only height and
            // pulse, k = 0 gets column 2, k = 4 gets column 3, and columnCount ends at 4.
            columnIndex[Height + k] = columnCount++;
            headers << QCoreApplication::translate("WinPathPointEdit", titles[k]);
        }
    tableWidget->clear();
    tableWidget->setColumnCount(columnCount);
    tableWidget->setHorizontalHeaderLabels(headers);
    const int rows = path->pointCount();
    tableWidget->setRowCount(rows);
    const FlagGuard guard(updating);
    const QSignalBlocker quiet(tableWidget); // a full build writes every cell: no per-cell signals
    for (int row = 0; row < rows; ++row) {
        const P2D geo = path->pointAt(row)->geoPosition();
        QString first, second;
        coords->formatPosition(geo.x, geo.y, first, second, false);
        for (const auto& [column, text] : { std::pair { 0, first }, std::pair { 1, second } }) {
            auto* item = new QTableWidgetItem(text);
            if (path->isLocked())
                item->setFlags(Qt::ItemIsSelectable);
            tableWidget->setItem(row, column, item);
        }
        for (int k = 0; k < optionalKinds; ++k)
            if (present[k]) {
                auto* item = new QTableWidgetItem(optionalText(Height + k, row));
                item->setFlags(Qt::ItemIsSelectable);
                tableWidget->setItem(row, columnIndex[Height + k], item);
            }
    }
}

void WinPathPointEdit::updateRow(int row)
{
    // Callers hold the updating flag, since setText and setFlags below raise itemChanged.
    if (!currentPath)
        return;
    // Rows are added one at a time at the end; updateAllRows counts upward, so a missing row is
    // the next one.
    if (row >= tableWidget->rowCount())
        tableWidget->insertRow(row);
    const PathPoint* point = currentPath->pointAt(row);
    if (!point)
        return;
    QString first, second;
    CoordManager::instance()->formatPosition(point->geoPosition().x, point->geoPosition().y, first, second, false);
    for (const auto& [column, text] : { std::pair { 0, first }, std::pair { 1, second } }) {
        QTableWidgetItem* item = tableWidget->item(row, column);
        if (!item) {
            item = new QTableWidgetItem;
            tableWidget->setItem(row, column, item);
        }
        item->setText(text);
        setCoordinateFlags(item);
    }
    for (int k = 0; k < optionalKinds; ++k) {
        const int column = columnIndex[Height + k];
        if (column < 0)
            continue;
        if (QTableWidgetItem* item = tableWidget->item(row, column))
            item->setText(optionalText(Height + k, row));
        else
            tableWidget->setItem(row, column, new QTableWidgetItem(optionalText(Height + k, row)));
    }
}

void WinPathPointEdit::updateAllRows()
{
    if (!currentPath)
        return;
    const FlagGuard guard(updating);
    const int rows = currentPath->pointCount();
    // Texts and new rows come first, then the selection marks, then surplus rows go from the
    // bottom. With 3 points and 5 rows, row 4 is removed, then row 3. The guard keeps the removal
    // of a selected row from changing the path's selection.
    for (int row = 0; row < rows; ++row)
        updateRow(row);
    for (int row = 0; row < rows; ++row)
        updateRowSelection(row);
    while (tableWidget->rowCount() > rows)
        tableWidget->removeRow(tableWidget->rowCount() - 1);
}

void WinPathPointEdit::updateRowSelection(int row)
{
    const PathPoint* point = currentPath ? currentPath->pointAt(row) : nullptr;
    if (!point)
        return;
    for (int column = 0; column < columnCount; ++column)
        if (QTableWidgetItem* item = tableWidget->item(row, column))
            item->setSelected(point->isSelected());
}

void WinPathPointEdit::updateSelection(int first, int last)
{
    if (!currentPath)
        return;
    for (int row = first; row <= last; ++row)
        updateRowSelection(row);
}

void WinPathPointEdit::slotUpdatePath(int index)
{
    if (!currentPath || selecting)
        return;
    // Returns before the guard below, because updateAllRows sets and clears the same flag itself.
    if (index < 0) {
        updateAllRows();
        return;
    }
    const FlagGuard guard(updating);
    updateRow(index);
    // Only one row has a new text, but other points may have been selected or deselected along
    // with it, so all marks are renewed.
    updateSelection(0, currentPath->pointCount() - 1);
}

void WinPathPointEdit::slotOptionsChanged()
{
    updateAllRows();
}

void WinPathPointEdit::slotItemChanged(QTableWidgetItem* item)
{
    if (!currentPath || updating || !item)
        return;
    const int row = item->row();
    const int column = item->column();
    PathPoint* point = currentPath->pointAt(row);
    if (!point)
        return;
    CoordManager* coords = CoordManager::instance();
    QString first, second;
    // The parser wants both coordinates. The untouched one comes from the point in display form,
    // the edited one from the cell.
    coords->formatPosition(point->geoPosition().x, point->geoPosition().y, first, second, false);
    if (column == 0)
        first = item->text();
    else if (column == 1)
        second = item->text();
    double lon = 0, lat = 0;
    if (!coords->parseCoordinates(first, second, lon, lat)) {
        // Putting the old text back raises itemChanged again, which the guard keeps from being
        // taken as an edit.
        const FlagGuard guard(updating);
        updateRow(row);
        return;
    }
    P2D map;
    // The path is moved in map coordinates, so the parsed longitude and latitude are converted
    // first.
    coords->geoToMap(P2D(lon, lat), map);
    currentPath->movePointUndoable(row, map);
    if (columnIndex[Height] >= 0 && column == columnIndex[Height]) {
        bool ok = false;
        const float height = item->text().toFloat(&ok);
        if (ok) {
            point->setHeight(height);
        } else {
            const FlagGuard guard(updating);
            item->setText(number(point->height()));
        }
    }
    if (columnIndex[Time] >= 0 && column == columnIndex[Time]) {
        const QDateTime time = QDateTime::fromString(item->text(), Qt::TextDate);
        if (time.isValid()) {
            point->setDateTime(time);
        } else {
            const FlagGuard guard(updating);
            item->setText(point->dateTime().toString(Qt::TextDate));
        }
    }
    emit sigUpdateView();
}

void WinPathPointEdit::slotSelectionChanged()
{
    if (updating || !currentPath)
        return;
    // The ranges are read before the path is touched. Two ranges can cover the same row, for
    // example when separate cells of it are marked; its point is then selected twice.
    const QList<QTableWidgetSelectionRange> ranges = tableWidget->selectedRanges();
    {
        const FlagGuard guard(selecting);
        currentPath->clearPointSelection();
        for (const QTableWidgetSelectionRange& range : ranges)
            for (int row = range.topRow(); row <= range.bottomRow(); ++row)
                currentPath->selectPoint(row, false);
    }
    // Sent after the inner scope has ended, so receivers find selecting already false.
    emit sigUpdateView();
}

void WinPathPointEdit::slotDeletingPath(Path* path)
{
    // The pointer is only compared. The table keeps its rows, and the handlers return early until
    // setPath binds a path again.
    if (path == currentPath)
        currentPath = nullptr;
}

void WinPathPointEdit::updateLockState()
{
    if (!currentPath)
        return;
    // setFlags raises itemChanged like a text change.
    const FlagGuard guard(updating);
    for (int row = 0; row < tableWidget->rowCount(); ++row)
        for (int column : { 0, 1 })
            if (QTableWidgetItem* item = tableWidget->item(row, column))
                setCoordinateFlags(item);
}

void WinPathPointEdit::closeEvent(QCloseEvent* event)
{
    emit sigWidgetClosed();
    event->accept();
}

void WinPathPointEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // close rather than hide, so that closeEvent runs and sigWidgetClosed is sent.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
