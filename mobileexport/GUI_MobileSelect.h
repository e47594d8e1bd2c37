/*
 * Holds the widget pointers of the chooser, all null until setupUi has run. The widgets belong to
 * the form passed to setupUi, so the pointers must not be deleted and must not be used once that
 * form is gone. The tables in the source file refer to these members by pointer to member and
 * repeat their names as object names, so renaming or retyping a member means changing its table
 * entry as well.
 */
#pragma once

// Declarations are enough for pointers; code that calls into the widgets has to include the Qt
// headers itself.
class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWidget;

// The form of the mobile target chooser: the heading, two rows of brand columns (a caption above an
// icon button each), the brand pages in a stacked widget between two lines, and "Zurück". Texts are
// translated in the context "GUI_MobileSelect". The page buttons are tool buttons on pages 0 to 3 and
// 9 and push buttons on the others.
class Ui_GUI_MobileSelect {
public:
    QLabel* label = nullptr;
    // Brand row 1.
    QLabel* label_IPHONE = nullptr;
    QToolButton* buttonIPhone = nullptr;
    QLabel* label_PDA = nullptr;
    QToolButton* buttonPDA = nullptr;
    QLabel* label_Lowrance = nullptr;
    QToolButton* buttonLowrance = nullptr;
    QLabel* label_Becker = nullptr;
    QToolButton* buttonBecker = nullptr;
    QLabel* label_Vantel = nullptr;
    QToolButton* buttonVantel = nullptr;
    QLabel* label_IBEX = nullptr;
    QToolButton* buttonIBEX = nullptr;
    // Brand row 2.
    QLabel* label_Android = nullptr;
    QToolButton* buttonAndroid = nullptr;
    QLabel* label_GPS = nullptr;
    QToolButton* buttonGPS = nullptr;
    QLabel* label_Xplova = nullptr;
    // Spelled with a capital P, unlike label_Xplova above; the object name follows the same
    // spelling, which matters for lookups by name.
    QToolButton* buttonXPlova = nullptr;
    QLabel* label_MyNav = nullptr;
    QToolButton* buttonMyNav = nullptr;
    QLabel* label_Mando = nullptr;
    QToolButton* buttonMando = nullptr;
    QLabel* label_NAVIBE = nullptr;
    QToolButton* buttonNAVIBE = nullptr;

    // The upper line, between the brand rows and the pages; the one named line lies below the
    // pages.
    QFrame* line_2 = nullptr;
    // Its pages stand in the order in which they are declared below, from index 0 for p_Kt2Go to
    // 10 for p_IBEX.
    QStackedWidget* stackedWidget = nullptr;
    QWidget* p_Kt2Go = nullptr;
    // The page buttons use the base class, so callers can connect to clicked without knowing which
    // button kind the page has.
    QAbstractButton* b_Kt2Go_Map2PDA = nullptr;
    QAbstractButton* b_Kt2Go_Map2PC = nullptr;
    QAbstractButton* b_Kt2Go = nullptr;
    QWidget* p_Vantel = nullptr;
    QAbstractButton* b_Vantel_Map2Mobile = nullptr;
    QAbstractButton* b_Vantel_Map2PC = nullptr;
    QAbstractButton* b_Vantel_Export = nullptr;
    QAbstractButton* b_Vantel_Import = nullptr;
    QWidget* p_Rutego = nullptr;
    QAbstractButton* b_Rutego_Map2PC = nullptr;
    QAbstractButton* b_Rutego_Export = nullptr;
    QAbstractButton* b_Rutego_Import = nullptr;
    QWidget* p_MyGuide = nullptr;
    QAbstractButton* b_MyGuide_Map2PC = nullptr;
    QAbstractButton* b_MyGuide_Export = nullptr;
    QAbstractButton* b_MyGuide_Import = nullptr;
    QWidget* p_Lowrance = nullptr;
    QAbstractButton* b_Lowrance_Map2Mobile = nullptr;
    QAbstractButton* b_Lowrance_Map2PC = nullptr;
    QAbstractButton* b_Lowrance_Export = nullptr;
    QAbstractButton* b_Lowrance_Import = nullptr;
    QWidget* p_XPlova = nullptr;
    QAbstractButton* b_Xplova_Map2Mobile = nullptr;
    QAbstractButton* b_Xplova_Map2PC = nullptr;
    QAbstractButton* b_Xplova_Export = nullptr;
    QAbstractButton* b_Xplova_Import = nullptr;
    QWidget* p_Mando = nullptr;
    // Child of p_Mando that carries this page's button rows at a fixed position.
    QWidget* layoutWidget = nullptr;
    QAbstractButton* b_Mando_Map2Mobile = nullptr;
    QAbstractButton* b_Mando_Map2PC = nullptr;
    QAbstractButton* b_Mando_Export = nullptr;
    QAbstractButton* b_Mando_Import = nullptr;
    QWidget* p_GPS = nullptr;
    QAbstractButton* b_Garmin_Map2Mobile = nullptr;
    QAbstractButton* b_GPS_AssistentGarmin = nullptr;
    QWidget* p_MyNav = nullptr;
    QAbstractButton* b_MyNav_Map2PC = nullptr;
    QAbstractButton* b_MyNav_Map2Mobile = nullptr;
    // The hint to the right of b_MyNav_Map2Mobile; label_3 does the same for the USB button.
    QLabel* label_2 = nullptr;
    QAbstractButton* b_MyNav_Map2MobileUSB = nullptr;
    QLabel* label_3 = nullptr;
    QWidget* p_Becker = nullptr;
    QAbstractButton* b_Becker_Map2Mobile = nullptr;
    QAbstractButton* b_Becker_Map2PC = nullptr;
    QAbstractButton* b_Becker_Export = nullptr;
    QAbstractButton* b_Becker_Import = nullptr;
    QWidget* p_IBEX = nullptr;
    QAbstractButton* b_IBEX_Map2Mobile = nullptr;
    QAbstractButton* b_IBEX_Map2PC = nullptr;
    QAbstractButton* b_IBEX_Export = nullptr;
    QFrame* line = nullptr;
    QPushButton* buttonClose = nullptr;

    // Must run once before any member is used; a second call would replace the pointers with new
    // widgets.
    void setupUi(QWidget* form);
};
