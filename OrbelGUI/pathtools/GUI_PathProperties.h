/*
 * Holds the pointers to the widgets, layouts and the action of the form, and the two methods that
 * create and label them. The pointers are null until setupUi() has run. Qt's parent chain owns the
 * objects, so this class deletes nothing, and the pointers must not be used after the widget is
 * gone.
 */
#pragma once

// Forward declarations are enough for pointers and keep the Qt headers out of here; code that
// calls into a member includes that member's header itself.
class QAction;
class QColorPickFrame;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class WinLockButton;

// The form of the line page: "Allgemeines" (name, link, lock, counts and lengths) and
// "Darstellung" (colours, transparency, width, the defaults button). The second tab is current.
class Ui_GUI_PathProperties {
public:
    QAction* actionPOIonLine = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QTabWidget* pathTab = nullptr;

    QWidget* tabGeneral = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* line1 = nullptr;
    QLabel* textLabel1 = nullptr;
    QLabel* typeLabel = nullptr;
    QLabel* typeValueLabel = nullptr;
    WinLockButton* lockButton = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameLineEdit = nullptr;
    QLabel* linkLabel = nullptr;
    QLineEdit* linkLineEdit = nullptr;
    QPushButton* linkPushButton = nullptr;
    QPushButton* pushButton12 = nullptr;
    QFrame* line2 = nullptr;
    QLabel* txtWerte = nullptr;
    // Filled as a grid of caption, number and unit, one line for each value.
    QGridLayout* valuesLayout = nullptr;
    QLabel* countWaypointsLabel = nullptr;
    QLabel* countWaypointValue = nullptr;
    QLabel* pathLengthLabel = nullptr;
    QLabel* pathLengthValue = nullptr;
    QLabel* pathLengthUnit = nullptr;
    QLabel* label = nullptr;
    QLabel* selectionLengthValue = nullptr;
    QLabel* selectionLengthUnit = nullptr;

    QWidget* tabAppearance = nullptr;
    QVBoxLayout* vboxLayout = nullptr;
    QFrame* line3 = nullptr;
    QLabel* txtHintergrund = nullptr;
    QLabel* pathTransparencyLabel = nullptr;
    QSpinBox* transparencySpinBox = nullptr;
    QLabel* pathcolorLabel = nullptr;
    QColorPickFrame* pathColorPickFrame = nullptr;
    QLabel* txtBreite = nullptr;
    QSlider* sliderPathWidth = nullptr;
    QFrame* line3_2 = nullptr;
    QLabel* txtPunkte = nullptr;
    QLabel* waypointColorLabel = nullptr;
    QColorPickFrame* waypointColorPickFrame = nullptr;
    QLabel* markingColorLabel = nullptr;
    QColorPickFrame* markingColorPickFrame = nullptr;
    QFrame* line3_2_2_2 = nullptr;
    QLabel* textLabel1_2 = nullptr;
    QPushButton* bDefStandard = nullptr;

    // Sets all the pointers above and ends with a call to retranslateUi(), so a separate first
    // call isn't needed.
    void setupUi(QWidget* widget);
    // Requires setupUi() to have run, as it uses the pointers without a null check.
    void retranslateUi(QWidget* widget);
};
