#include "mobileexport/WinMobileDeviceExportDialog.h"

#include "app/Prompt.h"
#include "app/VersionControl.h"
#include "geoobjects/xml/XML_File.h"
#include "mobileexport/MapSection.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/WinMobileExportDirectoryTrees.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QStorageInfo>

#include <algorithm>

namespace {

// The format bits in the order the format list shows them.
const int kExportListOrder[]
    = { DeviceKt2Go1, DeviceKt2Go2, DeviceKt2Go3, DeviceVantelTrovel, DeviceRutegoTrovel, DeviceMyGuideBikeTrovel,
          DeviceLowrance, DeviceXplova, DeviceVantelIbex, DeviceGarmin, DeviceMando, DeviceMyNav, DeviceIPhone };
// The order in which a chosen label is mapped back to its bit.
const int kExportLabelMatchOrder[]
    = { DeviceKt2Go1, DeviceKt2Go2, DeviceKt2Go3, DeviceVantelTrovel, DeviceRutegoTrovel, DeviceMyGuideBikeTrovel,
          DeviceXplova, DeviceVantelIbex, DeviceLowrance, DeviceGarmin, DeviceMando, DeviceMyNav, DeviceIPhone };

bool isKt2GoFormat(int bit)
{
    return bit == DeviceKt2Go1 || bit == DeviceKt2Go2 || bit == DeviceKt2Go3;
}

} // namespace

MapExportSource MapExportSource::fromCurrentProduct()
{
    MapExportSource source;
    const Product* product = VersionControl::instance();
    if (!product)
        return source;
    source.dataBasisName = product->dataBasisFolder2D();
    if (const DataBasis2D* basis = product->dataBasis2D(product->dataBasis2DIndex())) {
        source.mapFile = basis->mapFile;
        source.exportMetersPerPixel = basis->exportMetersPerPixel;
        source.exportLevel = basis->exportLevel;
        source.gpsMapExportCopyright = basis->mapExportCopyright;
    } else {
        source.gpsMapExportCopyright = QString::fromLatin1(product->gpsExportCopyright());
    }
    source.backgroundRed = product->backgroundRed();
    source.backgroundGreen = product->backgroundGreen();
    source.backgroundBlue = product->backgroundBlue();
    source.maxExportTiles = product->maxExportTiles();
    if (!product->toolDirectory().isEmpty())
        source.toolFolder = product->dataDirectory() + QLatin1Char('/')
            + QString(product->toolDirectory()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    source.productName = QString::fromLatin1(product->productName());
    return source;
}

WinMobileDeviceExportDialog::WinMobileDeviceExportDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    setObjectName(QStringLiteral("WinMobileDeviceExportDialog"));
    maxCorridorWidth = 10000;
    format = DeviceNone;
    QPixmap transparent(mapPreviewWidget->size());
    transparent.fill(Qt::transparent);
    mapPreviewWidget->setPixmap(transparent);
    mapPreviewWidget->adjustSize();
    tileSizeSlider->setMaximum(maxCorridorWidth);

    // The entry's text, empty for a cleared list.
    connect(exportFormatComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this](int index) { slotFormatComboBoxChanged(exportFormatComboBox->itemText(index)); });
    connect(adjustMapColorsPushButton, &QPushButton::clicked, this, &WinMobileDeviceExportDialog::slotGamma);
    connect(tileSizeSlider, &QSlider::valueChanged, this, &WinMobileDeviceExportDialog::slotTileSizeMoved);
    connect(chooseLineComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
        [this](int index) { slotPathSelect(chooseLineComboBox->itemText(index)); });
    connect(exportAlongALineGroupBox, &QGroupBox::toggled, this, &WinMobileDeviceExportDialog::slotLineExportEnabled);
    connect(exportPushButton, &QPushButton::clicked, this, &WinMobileDeviceExportDialog::slotExportButtonClicked);
    connect(cancelPushButton, &QPushButton::clicked, this, &WinMobileDeviceExportDialog::slotCancelButtonClicked);
    connect(resolutionComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &WinMobileDeviceExportDialog::slotResChanged);
    connect(originalMapButton, &QPushButton::clicked, this, &WinMobileDeviceExportDialog::slotLoadOriginalMap);
    connect(
        exportObjectsCheckBox, &QCheckBox::stateChanged, this, &WinMobileDeviceExportDialog::slotExportObjectsCheckBox);
    // The free memory follows the folder chosen for a folder or a drive.
    connect(directoryTreeWidget, &WinMobileExportDirectoryTrees::pathChanged, this, [this] {
        if (target == TargetPC || target == TargetDeviceDrive)
            showTargetMemory();
    });
}

WinMobileDeviceExportDialog::~WinMobileDeviceExportDialog() = default;

bool WinMobileDeviceExportDialog::loadSettings(XML_File& settings)
{
    exportFormatComboBox->setCurrentIndex(settings.readInt(QStringLiteral("EXPORTFORMAT"), 0));
    return true;
}

void WinMobileDeviceExportDialog::saveSettings(XML_File& settings)
{
    settings.writeInt(QStringLiteral("EXPORTFORMAT"), exportFormatComboBox->currentIndex());
}

QString WinMobileDeviceExportDialog::formatLabel(int bit) const
{
    switch (bit) {
    case DeviceKt2Go1:
        return tr("Kartello2Go Version 1.x");
    case DeviceKt2Go2:
        return tr("Kartello2Go Version 2.x");
    case DeviceKt2Go3:
        return tr("Kartello2Go Version 3.x");
    case DeviceVantelTrovel:
        return tr("Vantel Trovel PND");
    case DeviceRutegoTrovel:
        return tr("Rutego Trovel PND");
    case DeviceMyGuideBikeTrovel:
        return tr("MyGuide BikeTrovel PND");
    case DeviceXplova:
        return tr("Xplova");
    case DeviceLowrance:
        return tr("Lowrance PND");
    case DeviceGarmin:
        return tr("Garmin GPS");
    case DeviceMando:
        return tr("Mando");
    case DeviceMyNav:
        return tr("MyNav");
    case DeviceVantelIbex:
        return tr("Vantel IBEX");
    case DeviceIPhone:
        return tr("iPhone");
    default:
        return QString();
    }
}

QString WinMobileDeviceExportDialog::formatExtension(int bit)
{
    switch (bit) {
    case DeviceXplova:
        return QStringLiteral(".qvx");
    case DeviceMyNav:
        return QStringLiteral(".bin");
    case DeviceGarmin:
    case DeviceIPhone:
        return QString();
    default:
        return QStringLiteral(".k2g");
    }
}

void WinMobileDeviceExportDialog::fillFormatList(int formats)
{
    exportFormatComboBox->clear();
    exportFormatComboBox->setEnabled(true);
    if (formats & DeviceNone)
        return;
    int highestKt2Go = -1;
    for (int bit : kExportListOrder) {
        if (!(formats & bit))
            continue;
        exportFormatComboBox->addItem(formatLabel(bit));
        if (isKt2GoFormat(bit))
            highestKt2Go = exportFormatComboBox->count() - 1;
        else
            exportFormatComboBox->setEnabled(false);
    }
    // The versions are listed oldest first: the last one listed is the highest.
    if (highestKt2Go >= 0)
        exportFormatComboBox->setCurrentIndex(highestKt2Go);
}

void WinMobileDeviceExportDialog::slotFormatComboBoxChanged(const QString& text)
{
    format = DeviceNone;
    for (int bit : kExportLabelMatchOrder)
        if (text == formatLabel(bit)) {
            format = bit;
            return;
        }
}

void WinMobileDeviceExportDialog::updateSizeInfo(bool keepMemoryInfo)
{
    double area = 0;
    double measure = 0;
    if (!line) {
        area = MobileDeviceExport::areaKm2(section);
        areaLabel->setText(tr("Kartenfläche"));
        measure = exportMetersPerPixel > 0 ? area / exportMetersPerPixel / exportMetersPerPixel * 5.96 : 0;
    } else {
        // Every pixel of the corridor stands for its share of the section.
        const QImage mask = corridorMask.toImage();
        const double pixelMetres = previewImage.width() > 0 ? section.getWidth() / previewImage.width() : 0;
        qint64 inside = 0;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x)
                if (mask.pixel(x, y) != qRgb(255, 255, 255))
                    ++inside;
        area = double(inside) * pixelMetres * pixelMetres / 1000000.0;
        measure = area;
    }
    // Figures for the user: in the user's language ("365,1" in German), as the form's "0000,0" shows.
    areaValueLabel->setText(QLocale().toString(area, 'f', 1));
    estimatedSizeMB = MobileDeviceExport::estimateSize(resolutionComboBox->currentIndex(), measure);
    filesizeValueLabel->setText(QLocale().toString(estimatedSizeMB, 'f', 1));
    if (!keepMemoryInfo)
        updateMemoryInfo();
}

void WinMobileDeviceExportDialog::updateMemoryInfo()
{
    if (target == TargetPC || target == TargetDeviceDrive) {
        showTargetMemory();
    } else {
        deviceMemoryValueLabel->setText(exporter.deviceFreeSpaceText());
        storageCardMemoryValueLabel->setText(exporter.deviceCapacityText());
    }
    refreshTree();
}

void WinMobileDeviceExportDialog::showTargetMemory()
{
    QString folder = treeTargetPath().trimmed();
    QStorageInfo disk;
    while (!folder.isEmpty()) {
        if (QFileInfo(folder).isDir()) {
            disk.setPath(folder);
            break;
        }
        const QString above = QFileInfo(folder).absolutePath();
        if (above == folder)
            break;
        folder = above;
    }
    if (!disk.isValid() || !disk.isReady()) {
        deviceMemoryValueLabel->clear();
        storageCardMemoryValueLabel->clear();
        return;
    }
    const QString free = RapiHelper::formatSize(quint64(std::max<qint64>(disk.bytesAvailable(), 0)));
    deviceMemoryValueLabel->setText(free);
    storageCardMemoryValueLabel->setText(QDir::toNativeSeparators(disk.rootPath()) + QStringLiteral(": ") + free);
}

void WinMobileDeviceExportDialog::slotExportButtonClicked()
{
    auto warn = [this](const QString& text) {
        promptMessage(PromptIcon::Warning, this, tr("Warnung"), text, QMessageBox::Ok);
    };
    if (filenameLineEdit->text().isEmpty()) {
        warn(tr("Bitte geben Sie einen korrekten Dateinamen für den Kartenausschnitt an."));
        filenameLineEdit->setFocus();
        return;
    }
    if (treeEnabled() && treeTargetPath().isEmpty()) {
        warn(tr("Bitte wählen Sie ein zulässiges Zielverzeichnis für die Kartendatei aus."));
        directoryTreeWidget->setFocus();
        return;
    }
    if (format == DeviceNone) {
        warn(tr("Es ist kein Exportformat ausgewählt."));
        return;
    }
    if (estimatedSizeMB > 1024 && format < DeviceVantelTrovel) {
        warn(tr("Kartenausschnitte von mehr als 1024 MB Größe können von Kartello2Go nicht verwaltet werden. "
                "Bitte reduzieren Sie die Größe des Kartenausschnitts."));
        return;
    }
    accept();
}

void WinMobileDeviceExportDialog::slotCancelButtonClicked()
{
    reject();
}

void WinMobileDeviceExportDialog::slotResChanged(int)
{
    updateSizeInfo(false);
}

MapExportSource WinMobileDeviceExportDialog::currentSource() const
{
    return exportHost ? exportHost->mapSource() : MapExportSource::fromCurrentProduct();
}

// The target folder widget. Its modes: 5 a folder tree of the PC, 6 one of the Windows CE device
// below the base path (both empty the target path), 16 and 22 no tree, only the target path.
void WinMobileDeviceExportDialog::setTreeMode(int mode)
{
    directoryTreeWidget->configure(mode);
}

void WinMobileDeviceExportDialog::setTreeBasePath(const QString& path)
{
    directoryTreeWidget->setDevicePath(path);
}

void WinMobileDeviceExportDialog::setTreeTargetPath(const QString& path)
{
    directoryTreeWidget->setPathLabel(path);
}

QString WinMobileDeviceExportDialog::treeTargetPath() const
{
    return directoryTreeWidget->selectedPath();
}

void WinMobileDeviceExportDialog::clearTree()
{
    directoryTreeWidget->clearTree();
}

void WinMobileDeviceExportDialog::refreshTree()
{
    directoryTreeWidget->refreshTree();
}

bool WinMobileDeviceExportDialog::treeEnabled() const
{
    return directoryTreeWidget->isEnabled();
}

void WinMobileDeviceExportDialog::setTreeEnabled(bool enabled)
{
    directoryTreeWidget->setEnabled(enabled);
}
