/*
 * Declares the form of a main window in two layers: a plain class that holds and builds the
 * controls, and a QMainWindow that inherits those controls and reacts to them through virtual
 * slots. setupUi() has to run before a control is used, because every widget and action pointer
 * starts out null. User input then reaches the slots through Qt connections, which can only be
 * made once the controls exist. A subclass changes the window's behaviour by overriding slots and
 * can use the controls directly, as they are public members.
 */
#pragma once

#include "OrbelGUI/profile/ProfileStatisticsLabels.h"

#include <QMainWindow>

// Pointers need no more than these declarations; a source file that calls a control's methods has
// to include its Qt header. QWidget comes in with QMainWindow.
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

// The widgets of the profile window's form: one member per action and control, named like its
// object. Built by hand; layouts and spacers carry no names.
class Ui_GUI_Profile {
public:
    // The class has no destructor that deletes its widgets and actions, so their lifetime has to
    // come from Qt's parent ownership.
    QAction* export_Save_Excel_Action = nullptr;
    QAction* bearbeiten_Copy_Action = nullptr;
    QAction* datei_Save_ASCII_Action = nullptr;
    QAction* drucken_Print_Action = nullptr;
    QAction* drucken_Printer_Settings_Action = nullptr;
    QAction* drucken_Legende_Common_Action = nullptr;
    QAction* datei_Close_Action = nullptr;
    QAction* datei_Save_Bitmap_Action = nullptr;
    QAction* bearbeiten_Copy_ASCII_Action = nullptr;
    QAction* drucken_Print_Data_Action = nullptr;
    QAction* datei_Export_Data_Action = nullptr;
    QAction* bearbeiten_Copy_Data_Action = nullptr;

    QWidget* widget = nullptr;
    QVBoxLayout* vboxLayout = nullptr;
    QTabWidget* tabWidget = nullptr;
    QWidget* TabPage = nullptr;
    QWidget* TabPage1 = nullptr;
    QWidget* TabPage2 = nullptr;

    // "Auswahl"
    QGroupBox* groupBox = nullptr;
    QFrame* frame5 = nullptr;
    QScrollArea* scrollViewAuswahl = nullptr;
    QPushButton* buttonOff = nullptr;
    QPushButton* buttonOn = nullptr;
    QPushButton* buttonColorDistr = nullptr;
    QComboBox* comboWidth = nullptr;
    QPushButton* buttonAllWidth = nullptr;
    QComboBox* comboMarker = nullptr;
    QPushButton* buttonAllMarker = nullptr;

    // "Einstellungen"
    QGroupBox* groupBox17 = nullptr;
    QCheckBox* checkHoehen = nullptr;
    QCheckBox* checkSteigung = nullptr;
    QCheckBox* checkSpeed = nullptr;
    QCheckBox* checkPuls = nullptr;
    QCheckBox* checkWatt = nullptr;
    QCheckBox* checkRPM = nullptr;
    QGroupBox* groupBox7 = nullptr;
    QCheckBox* checkOnlyOneData = nullptr;
    QCheckBox* checkOnlyOneAccel = nullptr;
    QGroupBox* groupBox3 = nullptr;
    QGroupBox* buttonGroupXAchse = nullptr;
    // A QButtonGroup draws nothing and is no parent in the widget tree; it only ties the buttons
    // added to it together, by default so that one at most is checked. The visible box is the
    // QGroupBox above.
    QButtonGroup* buttonGroupXAchseButtons = nullptr;
    QRadioButton* radioWeg = nullptr;
    QRadioButton* radioZeit = nullptr;
    QGroupBox* buttonGroupSpeed = nullptr;
    QButtonGroup* buttonGroupSpeedButtons = nullptr;
    QRadioButton* radio_KMH = nullptr;
    QRadioButton* radio_pace = nullptr;
    QGroupBox* groupBox4 = nullptr;
    QLabel* textLabel28 = nullptr;
    QLabel* textLabel26 = nullptr;
    QSlider* sliderFilter = nullptr;
    QLabel* textLabel27 = nullptr;
    QGroupBox* groupBox31 = nullptr;
    QLabel* textLabel30 = nullptr;
    QLabel* textLabel31_3 = nullptr;
    QLineEdit* edit_ebene = nullptr;
    QLabel* textSpeedScale1 = nullptr;
    QLabel* textLabel31 = nullptr;
    QLineEdit* edit_5steig = nullptr;
    QLabel* textSpeedScale2 = nullptr;
    QLabel* textLabel31_5 = nullptr;
    QLineEdit* edit_10steig = nullptr;
    // The numbers do not follow the declaration order: textSpeedScale4 comes after edit_10steig
    // and textSpeedScale3 after edit_5fall. Pair label and edit by member, not by counting.
    QLabel* textSpeedScale4 = nullptr;
    QLabel* textLabel31_2 = nullptr;
    QLineEdit* edit_5fall = nullptr;
    QLabel* textSpeedScale3 = nullptr;
    QLabel* textLabel31_4 = nullptr;
    QLineEdit* edit_10fall = nullptr;
    QLabel* textSpeedScale5 = nullptr;
    QPushButton* buttonNewProfile = nullptr;
    QLabel* textLabel33 = nullptr;
    QComboBox* combo_Profile = nullptr;
    QPushButton* buttonChangeProfile = nullptr;
    QPushButton* buttonDelProfile = nullptr;

    // "Diagramme"
    QFrame* frame6 = nullptr;
    QPushButton* buttonZoom = nullptr;
    QPushButton* buttonMarker = nullptr;
    QFrame* frame7 = nullptr;
    QPushButton* buttonShow2D = nullptr;
    QPushButton* buttonCenter = nullptr;
    QComboBox* comboCurves = nullptr;
    QPushButton* buttonMarkPos = nullptr;
    QFrame* frame8 = nullptr;
    QScrollArea* scrollViewDiagramme = nullptr;
    QGroupBox* groupBox16 = nullptr;
    // A stacked widget shows one page at a time, but the labels on its hidden pages still exist
    // and can be filled.
    QStackedWidget* widgetStack1 = nullptr;
    QWidget* WStackPage = nullptr;
    // Indexes start at 0 and object names at 1, so textPic[0] is textPic1 and textPic[11] is
    // textPic12.
    QLabel* textPic[12] = {}; // textPic1 ... textPic12
    QLabel* textPfadName[12] = {}; // textPfadName1 ... textPfadName12
    QWidget* WStackPage1 = nullptr;
    QLabel* textLabel3 = nullptr;
    QLabel* textLabel4 = nullptr;
    QLabel* textLabel5 = nullptr;
    QLabel* textLabel6 = nullptr;
    QLabel* textLabel7 = nullptr;
    QLabel* textLabel8 = nullptr;
    QLabel* textKat7 = nullptr;
    QLabel* textKat8 = nullptr;
    QLabel* textLabel11 = nullptr;
    QLabel* textLabel12 = nullptr;
    QLabel* textKat3 = nullptr;
    QLabel* textLabel14 = nullptr;
    QLabel* textLabel15 = nullptr;
    QLabel* textLabel16 = nullptr;
    QLabel* textKat7t = nullptr;
    QLabel* textKat8t = nullptr;
    // Both indexes are one below the numbers in the name: textV[0][0] is textV1_1, textV[2][4] is
    // textV3_5.
    QLabel* textV[12][8] = {}; // textV1_1 ... textV12_8: curve, quantity
    QWidget* WStackPage2 = nullptr;
    QLabel* textName = nullptr;
    QFrame* line2 = nullptr;
    // Held by value, unlike the controls, so its full definition must be included above.
    ProfileStatisticsLabels pathData; // the statistics grid of WStackPage2

    QMenuBar* MenuBarEditor = nullptr;
    QMenu* Datei = nullptr;
    QMenu* Bearbeiten = nullptr;
    QMenu* Drucken = nullptr;

    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);

private:
    // The parts of setupUi, in the order in which it builds them.
    void createActions(QMainWindow* window);
    void setupSelectionPage();
    void setupSettingsPage();
    // Gets its layout as an argument, since vboxLayout is the only layout kept as a member.
    void setupContentsGroup(QVBoxLayout* page);
    void setupSpeedsGroup(QVBoxLayout* page);
    void setupChartsPage();
    void setupLegendPage();
    void setupValuesPage();
    void setupPathDataPage();
    // Comes last because a menu can only take actions that createActions() has already made.
    void setupMenus(QMainWindow* window);
};

namespace Ui {
// The namespace lets the form share its name with the window class below.
class GUI_Profile : public Ui_GUI_Profile { };
} // namespace Ui

// The form of the profile window: its pages, menus, actions and controls, wired to slots that only
// warn until the window overrides them.
class GUI_Profile : public QMainWindow, public Ui::GUI_Profile {
    Q_OBJECT
public:
    // While this constructor runs, a virtual call reaches the versions in this class, not a
    // subclass's override.
    explicit GUI_Profile(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});

signals:
    // tabWidget's page change, with the page that became current.
    void currentPageChanged(QWidget* page);

public slots:
    virtual void slotAllOff();
    virtual void slot12On();
    virtual void slotShowHoehen(bool on);
    virtual void slotShowSteig(bool on);
    virtual void slotShowGeschw(bool on);
    virtual void slotShowPuls(bool on);
    virtual void slotShowLeistung(bool on);
    virtual void slotShowRPM(bool on);
    // QRadioButton emits toggled(bool) for the button losing its check as well, so an override
    // must look at the argument instead of taking a call to mean "selected".
    virtual void slotRadioWeg(bool on);
    virtual void slotRadioZeit(bool on);
    virtual void slotRadioKMH(bool on);
    virtual void slotRadioPace(bool on);
    virtual void slotFilter(int position);
    virtual void slotSpeedEbene(const QString& text);
    virtual void slotSpeedSteig5(const QString& text);
    virtual void slotSpeedSteig10(const QString& text);
    virtual void slotSpeedFall5(const QString& text);
    virtual void slotSpeedFall10(const QString& text);
    virtual void slotSelectProfil(const QString& text);
    virtual void slotCopy();
    virtual void slotCopyASCII();
    virtual void slotClose();
    virtual void slotSave();
    virtual void slotSaveASCII();
    virtual void slotPrint();
    virtual void slotPrintData();
    virtual void slotPrinterSettings();
    virtual void slotSaveExcel();
    virtual void slotShowLegend();
    virtual void slotColorDistr();
    // Takes the page itself, whereas QTabWidget::currentChanged carries an index.
    // QTabWidget::widget() turns one into the other and returns null for -1, the index when there
    // is no current tab.
    virtual void slotTabChanged(QWidget* page);
    // The In slots carry no text, so an override that needs it has to read the line edit.
    virtual void slotSpeedEbeneIn();
    virtual void slotSpeedSteig5In();
    virtual void slotSpeedSteig10In();
    virtual void slotSpeedFall5In();
    virtual void slotSpeedFall10In();
    virtual void slotZoomOn();
    virtual void slotMarkerOn();
    virtual void slot2DViewOn();
    virtual void slotPathSelected(const QString& name);
    virtual void slotNewProfile();
    virtual void slotChangeProfile();
    virtual void slotDelProfile();
    virtual void slotCenter();
    virtual void slotExportData();
    virtual void slotCopyData();
    virtual void slotWidthAll();
    virtual void slotMarkerAll();
    // Has no bool parameter, unlike the slotShow slots that do; the state has to be read from the
    // check box.
    virtual void slotCheckOnlyOneData();
    virtual void slotCheckOnlyOneAccel();
    virtual void slotMarkActPos();

protected slots:
    // Not an override of a Qt function: Qt reports a language switch to changeEvent(), so this
    // slot runs only when it is called or connected.
    virtual void languageChange();

private:
    // Needs the controls from setupUi(), since connecting a null sender only logs a warning and
    // makes no connection.
    void connectForm();
};
