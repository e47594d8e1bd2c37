#include "mobileexport/GUI_MobileDeviceExportDialog.h"

#include "mobileexport/FormWidgets.h"
#include "mobileexport/WinMobileExportDirectoryTrees.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

void Ui_GUI_MobileDeviceExportDialog::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("GUI_MobileDeviceExportDialog"));
    dialog->resize(773, 564);
    dialog->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/kticon.png")));
    dialog->setModal(false);

    auto* outer = new QVBoxLayout(dialog);
    outer->setSpacing(5);
    outer->setContentsMargins(5, 5, 5, 5);
    auto* columns = new QHBoxLayout();
    outer->addLayout(columns);

    // Left column.
    auto* left = new QVBoxLayout();
    columns->addLayout(left);
    auto* nameGrid = new QGridLayout();
    nameGrid->setHorizontalSpacing(3);
    nameGrid->setVerticalSpacing(5);
    filenameLabel = namedFormWidget(new QLabel(dialog), "filenameLabel");
    filenameLineEdit = namedFormWidget(new QLineEdit(dialog), "filenameLineEdit");
    extentionLabel = namedFormWidget(new QLabel(dialog), "extentionLabel");
    label_3 = namedFormWidget(new QLabel(dialog), "label_3");
    exportFormatComboBox = namedFormWidget(new QComboBox(dialog), "exportFormatComboBox");
    exportFormatComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    nameGrid->addWidget(filenameLabel, 0, 0);
    nameGrid->addWidget(filenameLineEdit, 0, 1);
    nameGrid->addWidget(extentionLabel, 0, 2);
    nameGrid->addWidget(label_3, 1, 0);
    nameGrid->addWidget(exportFormatComboBox, 1, 1, 1, 2);
    left->addLayout(nameGrid);

    exportObjectsCheckBox = namedFormWidget(new QCheckBox(dialog), "exportObjectsCheckBox");
    exportObjectsCheckBox->setChecked(true);
    left->addWidget(exportObjectsCheckBox);

    directoryTreeWidget = new WinMobileExportDirectoryTrees(dialog, Qt::WindowFlags());
    directoryTreeWidget->setObjectName(QStringLiteral("directoryTreeWidget"));
    QSizePolicy growing(QSizePolicy::Expanding, QSizePolicy::Expanding);
    growing.setVerticalStretch(1);
    directoryTreeWidget->setSizePolicy(growing);
    left->addWidget(directoryTreeWidget, 1);

    groupBoxStorageOnDevice = namedFormWidget(new QGroupBox(dialog), "groupBoxStorageOnDevice");
    QFont normal = groupBoxStorageOnDevice->font();
    normal.setBold(false);
    groupBoxStorageOnDevice->setFont(normal);
    auto* memoryGrid = new QGridLayout(groupBoxStorageOnDevice);
    memoryGrid->setSpacing(5);
    memoryGrid->setContentsMargins(5, 5, 5, 5);
    deviceMemoryLabel = namedFormWidget(new QLabel(groupBoxStorageOnDevice), "deviceMemoryLabel");
    deviceMemoryValueLabel = namedFormWidget(new QLabel(groupBoxStorageOnDevice), "deviceMemoryValueLabel");
    deviceMemoryValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    storageCardMemoryLabel = namedFormWidget(new QLabel(groupBoxStorageOnDevice), "storageCardMemoryLabel");
    storageCardMemoryLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    storageCardMemoryValueLabel = namedFormWidget(new QLabel(groupBoxStorageOnDevice), "storageCardMemoryValueLabel");
    storageCardMemoryValueLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    memoryGrid->addWidget(deviceMemoryLabel, 0, 0);
    memoryGrid->addWidget(deviceMemoryValueLabel, 0, 1);
    memoryGrid->addWidget(storageCardMemoryLabel, 1, 0);
    memoryGrid->addWidget(storageCardMemoryValueLabel, 1, 1);
    left->addWidget(groupBoxStorageOnDevice);

    optionsGroupBox = namedFormWidget(new QGroupBox(dialog), "optionsGroupBox");
    auto* options = new QVBoxLayout(optionsGroupBox);
    options->setContentsMargins(5, 2, 5, 5);
    auto* resolutionRow = new QHBoxLayout();
    resolutionLabel = namedFormWidget(new QLabel(optionsGroupBox), "resolutionLabel");
    resolutionComboBox = namedFormWidget(new QComboBox(optionsGroupBox), "resolutionComboBox");
    resolutionRow->addWidget(resolutionLabel);
    resolutionRow->addWidget(resolutionComboBox);
    options->addLayout(resolutionRow);
    exportAlongALineGroupBox = namedFormWidget(new QGroupBox(optionsGroupBox), "exportAlongALineGroupBox");
    exportAlongALineGroupBox->setCheckable(true);
    exportAlongALineGroupBox->setChecked(true);
    auto* lineBox = new QVBoxLayout(exportAlongALineGroupBox);
    choosePathLabel = namedFormWidget(new QLabel(exportAlongALineGroupBox), "choosePathLabel");
    chooseLineComboBox = namedFormWidget(new QComboBox(exportAlongALineGroupBox), "chooseLineComboBox");
    label = namedFormWidget(new QLabel(exportAlongALineGroupBox), "label");
    lineBox->addWidget(choosePathLabel);
    lineBox->addWidget(chooseLineComboBox);
    lineBox->addWidget(label);
    auto* sliderRow = new QHBoxLayout();
    tileSizeSlider = namedFormWidget(new QSlider(exportAlongALineGroupBox), "tileSizeSlider");
    tileSizeSlider->setOrientation(Qt::Horizontal);
    tileSizeSlider->setMinimum(100);
    tileSizeSlider->setMaximum(3000);
    tileSizeSlider->setSingleStep(100);
    tileSizeSlider->setPageStep(1000);
    tileSizeSlider->setValue(500);
    tileSizeSlider->setTickPosition(QSlider::TicksBothSides);
    tileSizeSlider->setTickInterval(100);
    tileSizeLabel = namedFormWidget(new QLabel(exportAlongALineGroupBox), "tileSizeLabel");
    sliderRow->addWidget(tileSizeSlider);
    sliderRow->addWidget(tileSizeLabel);
    lineBox->addLayout(sliderRow);
    options->addWidget(exportAlongALineGroupBox);
    left->addWidget(optionsGroupBox);

    line_2 = sunkenFormLine("line_2", QFrame::VLine, dialog);
    columns->addWidget(line_2);

    // Right column.
    auto* right = new QVBoxLayout();
    columns->addLayout(right);
    previewGroupBox = namedFormWidget(new QGroupBox(dialog), "previewGroupBox");
    previewGroupBox->setAlignment(Qt::AlignHCenter);
    auto* preview = new QVBoxLayout(previewGroupBox);
    mapPreviewWidget = namedFormWidget(new QLabel(previewGroupBox), "mapPreviewWidget");
    mapPreviewWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mapPreviewWidget->setMinimumSize(432, 376);
    mapPreviewWidget->setAlignment(Qt::AlignCenter);
    preview->addWidget(mapPreviewWidget);
    preview->addItem(new QSpacerItem(20, 2, QSizePolicy::Minimum, QSizePolicy::Fixed));
    line = sunkenFormLine("line", QFrame::HLine, previewGroupBox);
    preview->addWidget(line);
    auto* colourRow = new QHBoxLayout();
    adjustMapColorsPushButton = namedFormWidget(new QPushButton(previewGroupBox), "adjustMapColorsPushButton");
    originalMapButton = namedFormWidget(new QPushButton(previewGroupBox), "originalMapButton");
    colourRow->addWidget(adjustMapColorsPushButton);
    colourRow->addWidget(originalMapButton);
    colourRow->addStretch();
    preview->addLayout(colourRow);
    right->addWidget(previewGroupBox);

    properyGroupBox = namedFormWidget(new QGroupBox(dialog), "properyGroupBox");
    auto* facts = new QGridLayout(properyGroupBox);
    areaLabel = namedFormWidget(new QLabel(properyGroupBox), "areaLabel");
    areaValueLabel = namedFormWidget(new QLabel(properyGroupBox), "areaValueLabel");
    areaValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kmLabel = namedFormWidget(new QLabel(properyGroupBox), "kmLabel");
    filesizeLabel = namedFormWidget(new QLabel(properyGroupBox), "filesizeLabel");
    filesizeValueLabel = namedFormWidget(new QLabel(properyGroupBox), "filesizeValueLabel");
    filesizeValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mbLabel = namedFormWidget(new QLabel(properyGroupBox), "mbLabel");
    facts->addWidget(areaLabel, 0, 0);
    facts->addWidget(areaValueLabel, 0, 1);
    facts->addWidget(kmLabel, 0, 2);
    facts->addWidget(filesizeLabel, 1, 0);
    facts->addWidget(filesizeValueLabel, 1, 1);
    facts->addWidget(mbLabel, 1, 2);
    right->addWidget(properyGroupBox);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    exportPushButton = namedFormWidget(new QPushButton(dialog), "exportPushButton");
    cancelPushButton = namedFormWidget(new QPushButton(dialog), "cancelPushButton");
    buttons->addWidget(exportPushButton);
    buttons->addWidget(cancelPushButton);
    outer->addLayout(buttons);

    QWidget::setTabOrder(filenameLineEdit, exportFormatComboBox);
    QWidget::setTabOrder(exportFormatComboBox, exportPushButton);
    QWidget::setTabOrder(exportPushButton, exportObjectsCheckBox);
    QWidget::setTabOrder(exportObjectsCheckBox, resolutionComboBox);
    QWidget::setTabOrder(resolutionComboBox, exportAlongALineGroupBox);
    QWidget::setTabOrder(exportAlongALineGroupBox, chooseLineComboBox);
    QWidget::setTabOrder(chooseLineComboBox, tileSizeSlider);
    QWidget::setTabOrder(tileSizeSlider, adjustMapColorsPushButton);
    QWidget::setTabOrder(adjustMapColorsPushButton, originalMapButton);
    QWidget::setTabOrder(originalMapButton, cancelPushButton);

    retranslateUi(dialog);
}

void Ui_GUI_MobileDeviceExportDialog::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("GUI_MobileDeviceExportDialog", text); };
    dialog->setWindowTitle(tr("Kartenexport"));
    filenameLabel->setText(tr("Dateiname:"));
    extentionLabel->setText(tr(".k2g"));
    label_3->setText(tr("Exportformat:"));
    exportObjectsCheckBox->setText(tr("alle Objekte auf dem Kartenausschnitt mitexportieren"));
    groupBoxStorageOnDevice->setTitle(tr("Freier Speicher auf dem mobilen Gerät"));
    deviceMemoryLabel->setText(tr("Auf Gerät: (Datenspeicher)"));
    deviceMemoryValueLabel->setText(tr("000"));
    storageCardMemoryLabel->setText(tr("Auf Speicherkarte(n):"));
    storageCardMemoryValueLabel->setText(tr("000"));
    optionsGroupBox->setTitle(tr("Erweiterte Einstellungen"));
    resolutionLabel->setText(tr("Kartenauflösung:"));
    resolutionComboBox->clear();
    resolutionComboBox->addItems({ tr("100%"), tr("50%"), tr("25%"), tr("12%") });
    exportAlongALineGroupBox->setTitle(tr("Entlang einer Linie exportieren"));
    choosePathLabel->setText(tr("Wählen Sie eine Linie:"));
    label->setText(tr("Stellen Sie hier den Exportbereich ein:"));
    tileSizeLabel->setText(tr("m"));
    previewGroupBox->setTitle(tr("Ihr Kartenausschnitt"));
    adjustMapColorsPushButton->setText(tr("Farben der Karte anpassen"));
    originalMapButton->setText(tr("Karte zurücksetzen"));
    properyGroupBox->setTitle(tr("Informationen zum Kartenausschnitt"));
    areaLabel->setText(tr("Kartenfläche:"));
    areaValueLabel->setText(tr("0000,0"));
    kmLabel->setText(tr("km²"));
    filesizeLabel->setText(tr("geschätzte Dateigröße:"));
    filesizeValueLabel->setText(tr("000"));
    mbLabel->setText(tr("MB"));
    exportPushButton->setText(tr("Exportieren"));
    cancelPushButton->setText(tr("Abbrechen"));
}
