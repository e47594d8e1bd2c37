/*
 * Runs the dialog that places pictures along a path and turns them into picture signs on the map.
 * The picture list lives in the mapper; the file table is rebuilt from it after each change, so a
 * table row and a mapper index are the same number. The usual course is to add files, calculate
 * the positions, then save them into the files or create the signs. A flag records whether the
 * calculation has been run, and it decides whether new signs are linked into the path.
 */
#include "OrbelGUI/pathtools/PathMapperDialog.h"

#include "app/Prompt.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "views/MainWindowServices.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>
#include <set>

namespace {

QTableView* tableView(QWidget* parent, QStandardItemModel* model)
{
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setAlternatingRowColors(true);
    // Single cells are selected, not whole rows, so selectedRows has to gather the rows from them.
    view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    return view;
}

// Cells are read-only because the table shows a copy of the mapper's data, which an edit would not
// reach.
QStandardItem* fixedItem(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

// A created picture point waiting to be linked into the line.
struct PoiRecord {
    int entry;
    // Index of the path point that starts the segment, counted before any picture point was
    // inserted.
    int segment;
    float segmentOffset;
    KtGUID id;
    P2D geo;
    // Not owned by the record; kept so that the path's id can be added to the sign later.
    POI* poi;
};

} // namespace

// The path may be null: the list still works, but nothing is mapped or linked. It is kept as a
// plain pointer and must live as long as the dialog uses it.
PathMapperDialog::PathMapperDialog(QWidget* parent, Path* path, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , mapPath(path)
{
    setWindowTitle(tr("Georeferenzieren von Bildern"));
    resize(500, 450);
    auto* layout = new QVBoxLayout(this);
    // The columns have to exist from the start, as setHeaderData does nothing for a column the
    // model does not have.
    fileModel = new QStandardItemModel(0, 4, this);
    const char* fileHeaders[] = { "Dateiname", "Datum", "Breite", "Länge" };
    for (int i = 0; i < 4; ++i)
        fileModel->setHeaderData(i, Qt::Horizontal, QObject::tr(fileHeaders[i]), Qt::EditRole);
    tagModel = new QStandardItemModel(0, 2, this);
    tagModel->setHeaderData(0, Qt::Horizontal, QObject::tr("Tag Name"), Qt::EditRole);
    tagModel->setHeaderData(1, Qt::Horizontal, QObject::tr("Wert"), Qt::EditRole);

    auto* fileBox = new QGroupBox(this);
    auto* fileGrid = new QGridLayout(fileBox);
    fileView = tableView(fileBox, fileModel);
    fileGrid->addWidget(fileView, 0, 0);
    layout->addWidget(fileBox);
    checkRelative = new QCheckBox(tr("Bezüglich ausgewähltem Punkt geotaggen"), this);
    layout->addWidget(checkRelative);
    auto* buttonBox = new QGroupBox(this);
    auto* grid = new QGridLayout(buttonBox);
    buttonAdd = new QPushButton(tr("Hinzufügen"), buttonBox);
    buttonMap = new QPushButton(tr("Positionen berechnen"), buttonBox);
    buttonCreatePois = new QPushButton(tr("Bildschilder erzeugen"), buttonBox);
    buttonDetails = new QPushButton(tr("Datei-Details"), buttonBox);
    buttonDetails->setCheckable(true);
    buttonDelete = new QPushButton(tr("Löschen"), buttonBox);
    buttonSave = new QPushButton(tr("Bilder Abspeichern"), buttonBox);
    buttonClose = new QPushButton(tr("Schließen"), buttonBox);
    grid->addWidget(buttonAdd, 0, 0);
    grid->addWidget(buttonMap, 0, 1);
    grid->addWidget(buttonCreatePois, 0, 2);
    grid->addWidget(buttonDetails, 0, 3);
    grid->addWidget(buttonDelete, 1, 0);
    grid->addWidget(buttonSave, 1, 1);
    grid->addWidget(buttonClose, 1, 3);
    layout->addWidget(buttonBox);
    tagView = tableView(this, tagModel);
    // Matches the unchecked details button, whose toggled signal shows and hides the view from
    // here on.
    tagView->hide();
    layout->addWidget(tagView);

    connect(fileView, &QTableView::clicked, this, &PathMapperDialog::picClicked);
    connect(fileView, &QTableView::activated, this, &PathMapperDialog::picClicked);
    connect(buttonAdd, &QPushButton::clicked, this, &PathMapperDialog::addFiles);
    connect(buttonDelete, &QPushButton::clicked, this, &PathMapperDialog::delFiles);
    connect(buttonMap, &QPushButton::clicked, this, &PathMapperDialog::mapFiles);
    connect(buttonSave, &QPushButton::clicked, this, &PathMapperDialog::saveFiles);
    connect(buttonClose, &QPushButton::clicked, this, &PathMapperDialog::close);
    connect(buttonCreatePois, &QPushButton::clicked, this, &PathMapperDialog::createPicPois);
    connect(buttonDetails, &QPushButton::toggled, tagView, &QWidget::setVisible);
}

void PathMapperDialog::addFiles()
{
    const QStringList files = promptOpenFileNames(this, tr("Wählen Sie die gewünschten Bilder"), lastFolder,
        QStringLiteral("Bilder (*.tif *.tiff *.jpg *.jpeg)"));
    for (int i = 0; i < files.size(); ++i) {
        picMapper.addFile(files[i]);
        // The folder of the first file becomes the start folder of the next file dialog.
        if (i == 0) {
            QString name;
            PathMapper::splitFilePath(files[i], lastFolder, name);
        }
    }
    if (!files.isEmpty()) {
        // Needed before any mapping, which expects the pictures in ascending time.
        picMapper.sortByTime();
        refreshFileList();
    }
    // Newly added pictures have no segment yet, so createPicPois has to offer the calculation
    // again.
    computed = false;
}

std::vector<int> PathMapperDialog::selectedRows() const
{
    // The set reduces several selected cells of a row to one entry and returns the rows in
    // ascending order.
    std::set<int> rows;
    for (const QModelIndex& index : fileView->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    return std::vector<int>(rows.begin(), rows.end());
}

void PathMapperDialog::delFiles()
{
    // Paths are collected before anything is removed, because each removal shifts the indexes of
    // the entries behind it.
    QStringList paths;
    for (int row : selectedRows())
        if (row < picMapper.count())
            paths << picMapper.entry(row).path;
    for (const QString& path : paths)
        picMapper.removeFile(path);
    refreshFileList();
}

void PathMapperDialog::mapFiles()
{
    if (mapPath) {
        // Relative mapping needs exactly one selected path point and a clicked picture; if either
        // is lacking, the earlier placement stays.
        if (!checkRelative->isChecked())
            picMapper.mapWholePath(mapPath);
        else if (mapPath->selectedPointCount() == 1 && selectedRow >= 0)
            picMapper.mapRelativeToPoint(mapPath, mapPath->currentPointIndex(), selectedRow);
        refreshFileList();
    }
    computed = true;
}

void PathMapperDialog::saveFiles()
{
    // The mapper may ask, file by file, whether existing GPS coordinates are to be overwritten.
    picMapper.saveAll();
}
void PathMapperDialog::saveSelectedFiles()
{
    picMapper.saveSelected(selectedRows());
}
void PathMapperDialog::close()
{
    done(0);
}

void PathMapperDialog::picClicked(const QModelIndex& index)
{
    // An invalid index has row -1 and is dropped here, before it could reach the mapper.
    if (index.row() < 0 || index.row() >= picMapper.count())
        return;
    selectedRow = index.row();
    showTags(selectedRow);
}

void PathMapperDialog::picSelected(const QModelIndex& current, const QModelIndex&)
{
    picClicked(current);
}

void PathMapperDialog::refreshFileList()
{
    fileModel->removeRows(0, fileModel->rowCount());
    for (int i = 0; i < picMapper.count(); ++i) {
        const PicFileEntry& e = picMapper.entry(i);
        auto* date = fixedItem(QString());
        // Stored as a date value and not as text, so the view formats it by its locale.
        date->setData(e.time, Qt::DisplayRole);
        fileModel->appendRow(
            { fixedItem(e.name), date, fixedItem(picMapper.latitudeText(i)), fixedItem(picMapper.longitudeText(i)) });
    }
    // The columns as wide as their texts: the date and the positions are read whole or not at all.
    fileView->resizeColumnsToContents();
    // The rows were rebuilt and an old number could now mean another picture, so relative mapping
    // needs a new click.
    selectedRow = -1;
}

void PathMapperDialog::showTags(int row)
{
    tagModel->removeRows(0, tagModel->rowCount());
    const ExifData& exif = *picMapper.entry(row).exif;
    // The order must follow the list numbers of ExifData, since the loop uses them as index into
    // this array.
    const char* listNames[] = { "IFD0", "IFD1", "Exif", "Gps", "Unknown" };
    for (int list = 0; list < ExifData::ListCount; ++list) {
        if (exif.count(list) == 0)
            continue;
        // Each list that has tags starts with a row holding its name and an empty value.
        tagModel->appendRow({ fixedItem(QString::fromLatin1(listNames[list])), fixedItem(QString()) });
        for (int i = 0; i < exif.count(list); ++i)
            tagModel->appendRow({ fixedItem(QString::fromStdString(exif.tagName(list, i))),
                fixedItem(QString::fromStdString(exif.tagText(list, i))) });
    }
    tagView->resizeColumnsToContents();
}

// First settles which positions to use, then creates a sign for each picture that has one, and
// last links the signs into the path if the positions were calculated from it.
void PathMapperDialog::createPicPois()
{
    if (picMapper.count() == 0)
        return;
    // Using the existing values leaves the flag unset, which turns off both the segment check and
    // the linking below.
    if (!computed) {
        const int answer = promptChoice(PromptIcon::Question, this, tr("Bildpositionen noch nicht berechnet"),
            tr("Die Positionen der Bilder wurden noch nicht berechnet. Soll dies nachgeholt\nwerden, oder sollen die "
               "eventuell in den Bilddateien bereits vorhandenen\nPositionen verwendet werden? In letzterem Fall "
               "werden die Bildpunkte\nnicht mit der Linie verknüpft werden!"),
            { tr("Bildpositionen berechnen"), tr("Vorhandene Werte nutzen"), tr("Abbrechen") }, 0, 2);
        if (answer == 2)
            return;
        if (answer == 0)
            mapFiles();
    }
    std::vector<PoiRecord> records;
    for (int i = 0; i < picMapper.count(); ++i) {
        const PicFileEntry& e = picMapper.entry(i);
        // Both coordinates are required. After a calculation, pictures it left out are skipped
        // too, even if their file brought coordinates along.
        if (e.longitude.ref == 'I' || e.latitude.ref == 'I' || (computed && e.segment < 0))
            continue;
        // Turns value and letter back into signed degrees, longitude as x and latitude as y: 8.5 W
        // becomes -8.5.
        const P2D geo(e.longitude.ref == 'W' ? -e.longitude.value : e.longitude.value,
            e.latitude.ref == 'S' ? -e.latitude.value : e.latitude.value);
        auto* poi = new POI(0, 0);
        poi->setName(e.name);
        poi->setPicFileName(2, e.path);
        poi->setLink(e.path);
        poi->setGeoPosition(geo);
        // Without main window services or an object window the sign goes straight to the object
        // manager.
        ObjectWindowLink* objects = mainWindowServices() ? mainWindowServices()->objectWindow() : nullptr;
        if (objects)
            objects->addNewObject(poi);
        else
            GeoObjectManager::instance()->addObject(poi);
        records.push_back({ i, e.segment, e.segmentOffset, poi->id, geo, poi });
    }
    if (computed && mapPath) {
        // Sorts the records by segment and then by time within it. The bound is written as w + 1 <
        // size because size() - 1 would wrap round for an empty list.
        for (size_t w = 0; w + 1 < records.size(); ++w)
            for (size_t later = w + 1; later < records.size(); ++later) {
                const PoiRecord& a = records[later];
                const PoiRecord& b = records[w];
                if (a.segment < b.segment || (a.segment == b.segment && a.segmentOffset < b.segmentOffset))
                    std::swap(records[w], records[later]);
            }
        // Inserting from the back keeps the segment indexes of the remaining records valid. Two
        // pictures in segment 2 at 5 and 20 seconds: the later one goes to index 3 first, then the
        // earlier one takes index 3 and moves it to 4.
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            const PathPoint* a = mapPath->pointAt(it->segment);
            // For a second picture in the same segment this is the picture point inserted just
            // before, so the interpolation runs up to that one.
            const PathPoint* b = mapPath->pointAt(it->segment + 1);
            // If either end is missing, the sign stays but gets no point in the path.
            if (!a || !b)
                continue;
            P2D m;
            CoordManager::instance()->geoToMap(it->geo, m);
            const double da = (m - a->position()).length();
            const double db = (m - b->position()).length();
            PathPoint point;
            // The share comes from the map distances: da = 3 and db = 1 give 0.75. If both ends
            // coincide with the picture the sum is 0, and the share is set to 0 instead of
            // dividing.
            point.interpolate(*a, *b, da + db > 0 ? da / (da + db) : 0.0);
            // Set after the interpolation, so the point sits exactly on the picture's position.
            point.setPosition(m);
            // The link runs both ways: the point holds the sign's id, and the sign gets the path's
            // id if the path has one.
            point.setLinkID(it->id.toUInt64());
            mapPath->insertPointAfter(it->segment, point);
            if (!mapPath->id.isNull())
                it->poi->addLinkedId(mapPath->id);
        }
    }
    // Counts the signs created, including those that were not linked into the path.
    const int created = static_cast<int>(records.size());
    const QString text = created == 1
        ? tr("Das Bild-Schild wurde erzeugt.")
        : QString::asprintf(tr("%d Bild-Schilder wurden erzeugt.").toUtf8().constData(), created);
    promptMessage(PromptIcon::Information, this, tr("Erzeugung von Bild-POIs für die Schilder"), text, QMessageBox::Ok);
}
