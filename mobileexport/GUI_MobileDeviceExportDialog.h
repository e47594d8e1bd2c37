#pragma once

class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class WinMobileExportDirectoryTrees;

// The form of the device export dialog: file name and format, the target folder tree, the device's
// free memory and the advanced settings on the left; the preview with the area and size estimate on
// the right; the buttons below. Texts are translated in the context "GUI_MobileDeviceExportDialog".
class Ui_GUI_MobileDeviceExportDialog {
public:
    QLabel* filenameLabel = nullptr;
    QLineEdit* filenameLineEdit = nullptr;
    QLabel* extentionLabel = nullptr;
    QLabel* label_3 = nullptr;
    QComboBox* exportFormatComboBox = nullptr;
    QCheckBox* exportObjectsCheckBox = nullptr;
    WinMobileExportDirectoryTrees* directoryTreeWidget = nullptr;
    QGroupBox* groupBoxStorageOnDevice = nullptr;
    QLabel* deviceMemoryLabel = nullptr;
    QLabel* deviceMemoryValueLabel = nullptr;
    QLabel* storageCardMemoryLabel = nullptr;
    QLabel* storageCardMemoryValueLabel = nullptr;
    QGroupBox* optionsGroupBox = nullptr;
    QLabel* resolutionLabel = nullptr;
    QComboBox* resolutionComboBox = nullptr;
    QGroupBox* exportAlongALineGroupBox = nullptr;
    QLabel* choosePathLabel = nullptr;
    QComboBox* chooseLineComboBox = nullptr;
    QLabel* label = nullptr;
    QSlider* tileSizeSlider = nullptr;
    QLabel* tileSizeLabel = nullptr;
    QFrame* line_2 = nullptr;
    QGroupBox* previewGroupBox = nullptr;
    QLabel* mapPreviewWidget = nullptr;
    QFrame* line = nullptr;
    QPushButton* adjustMapColorsPushButton = nullptr;
    QPushButton* originalMapButton = nullptr;
    QGroupBox* properyGroupBox = nullptr;
    QLabel* areaLabel = nullptr;
    QLabel* areaValueLabel = nullptr;
    QLabel* kmLabel = nullptr;
    QLabel* filesizeLabel = nullptr;
    QLabel* filesizeValueLabel = nullptr;
    QLabel* mbLabel = nullptr;
    QPushButton* exportPushButton = nullptr;
    QPushButton* cancelPushButton = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};
