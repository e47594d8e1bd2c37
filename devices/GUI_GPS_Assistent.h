#pragma once

#include <QString>

class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;

namespace Ui {

// The form of the GPS assistant: twelve wizard pages in one stacked widget, 400 x 300 pixels, texts
// in the context "GUI_GPS_Assistent". The assistant makes every connection itself.
class GUI_GPS_Assistent {
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QStackedWidget* GPSAssistent_stack;
    QWidget* pages[12];
    // page 0
    QPushButton *button_Continue, *button_Cancel;
    QGroupBox* group_Connection;
    QFrame* frame;
    QLabel *label_2, *label_3, *lblDevice;
    QComboBox *combo_SerialPort, *combo_SerialBaud;
    QRadioButton *radio_AutoConnect, *radio_USBConnect, *radio_SerialConnect;
    // page 1
    QLabel *label, *label_4, *label_5;
    QPushButton *button_Continue_2, *button_Cancel_2, *button_Back_1;
    QGroupBox* groupBox_2;
    QRadioButton *radio_ImportTrack, *radio_ImportRoute, *radio_ImportPoint;
    QRadioButton *radio_ExportTrack, *radio_ExportRoute, *radio_ExportPoint;
    // page 2
    QPushButton *button_LoadTrack, *button_Cancel_3, *button_LoadAllTracks, *button_Continue_3, *button_UpdateTracks,
        *button_Back_2;
    QLabel *label_6, *text_TrackLoad, *textLabel3_2, *text_TrackAnz, *textLabel5_2;
    QComboBox* combo_ChooseTrack;
    QGroupBox* group_TrackInfo;
    // page 3
    QGroupBox *group_RouteInfo, *box_Erweitert;
    QLabel *textLabel3_5, *text_RouteAnz, *textLabel5_5, *text_RouteLoad, *label_7;
    QPushButton *button_LoadAllRoutes, *button_Cancel_4, *button_UpdateRoute, *button_LoadRoute, *button_Continue_4,
        *button_Back_3;
    QComboBox* combo_LoadRoute;
    QRadioButton *radio_WPnone, *radio_WPall, *radio_WPcustom;
    QLineEdit* line_WPstart;
    // page 4
    QPushButton *button_LoadAllWaypoints, *button_Cancel_5, *button_Continue_5, *button_UpdateWaypoints, *button_Back_4;
    QLabel *label_8, *textLabel3_4, *text_WaypointAnz, *textLabel5_4;
    QGroupBox* group_WaypointInfo;
    // pages 5 to 7
    QLabel *label_9, *label_10, *label_11, *label_12, *label_13;
    QPushButton *button_Continue_6, *button_Cancel_6, *button_ExportTracks, *button_Back_5;
    QPushButton *button_Cancel_7, *button_ExportRoute, *button_Continue_7, *button_Back_6;
    QPushButton *button_Continue_8, *button_ExportWaypoints, *button_Cancel_8, *button_Back_7;
    QLineEdit *edit_MaxTrackPoint, *edit_MaxRoutePoint;
    // pages 8 to 10
    QPushButton *button_Cancel_9, *button_Continue_9, *button_Back_8;
    QLabel *label_14, *label_18, *label_19;
    QGroupBox* groupBox_3;
    QRadioButton *radio_ImportTrackE, *radio_ImportRouteE, *radio_ImportPointE, *radio_ImportGeoE;
    QRadioButton *radio_ExportTrackE, *radio_ExportRouteE, *radio_ExportPointE, *radio_ExportGeoE;
    QPushButton *button_Back_9, *button_ExportTracksE, *button_Cancel_10, *button_Continue_10;
    QLabel *label_29, *label_30, *label_31, *label_32, *label_33;
    QLineEdit *edit_MaxTrackPointE, *edit_MaxRoutePointE;
    QPushButton *button_Back_10, *button_Continue_11, *button_ExportRouteE, *button_Cancel_11;
    // page 11
    QPushButton* button_End;
    QLabel* label_16;
};

} // namespace Ui
