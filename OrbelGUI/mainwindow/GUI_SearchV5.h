#pragma once

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBox;
class QTreeWidget;
class QWidget;
class WinCoordinateWidget;
class WinFastSearchLineEdit;

// The form of the search panel: the address, POI and coordinate pages in a tool box, the hit count,
// the result list and the history box; and the actions of the result list's context menu.
class Ui_GUI_SearchV5 {
public:
    QAction* actionTextpunkt_erstellen = nullptr;
    QAction* actionStartRoute = nullptr;
    QAction* actionEndeRoute = nullptr;
    QAction* actionZwischenpunktRoute = nullptr;
    QAction* actionPfad_erstellen = nullptr;
    QAction* actionMarkierte_auf_Karte_anzeigen = nullptr;
    QToolBox* SearchBoxes = nullptr;
    QWidget* pageStreet = nullptr;
    WinFastSearchLineEdit* leCityName = nullptr;
    WinFastSearchLineEdit* leStreetname = nullptr;
    QCheckBox* cbAddress2D = nullptr;
    QPushButton* pbSearchHouses = nullptr;
    QWidget* pageCityPOI = nullptr;
    QComboBox* cbPOIKategorie = nullptr;
    WinFastSearchLineEdit* leSearchCity = nullptr;
    QLineEdit* leSearchText = nullptr;
    QCheckBox* cbPOI2D = nullptr;
    QPushButton* pbSearchCity = nullptr;
    QWidget* pageCoord = nullptr;
    WinCoordinateWidget* coordWidget = nullptr;
    QCheckBox* cbCoordMarker = nullptr;
    QPushButton* pbShowCoord = nullptr;
    QLabel* lbResultcount = nullptr;
    QTreeWidget* lvSearchResult = nullptr;
    QFrame* frame8 = nullptr;
    QComboBox* cbLastResults = nullptr;

    void setupUi(QWidget* widget);
};

namespace Ui {
class GUI_SearchV5 : public Ui_GUI_SearchV5 { };
} // namespace Ui
