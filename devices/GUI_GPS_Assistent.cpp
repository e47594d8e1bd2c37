/*
 * Builds the twelve pages of the GPS assistant as a stack of fixed pixel layouts and fills in
 * their German texts. setupUi registers the picture resource, sets font and size, creates the
 * pages in stack order, then calls retranslateUi once all widgets exist. The small helpers above
 * it give pages the same button row, title and picture. No signal is connected here: paging,
 * loading and exporting belong to the code that owns the dialog and reaches the widgets through
 * the public pointers. The numbered suffixes keep apart widgets that do the same job on different
 * pages.
 */
#include "devices/GUI_GPS_Assistent.h"

#include "app/CompactFont.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// Outside any namespace, as Q_INIT_RESOURCE needs: the picture lives in this static library.
static void registerAssistantPicture()
{
    // Linkers drop unreferenced resource data from static libraries, so without this call the icon
    // and picture paths would find nothing. Repeated calls do no harm.
    Q_INIT_RESOURCE(gps_assistant);
}

namespace Ui {

namespace {

// A free function with a fixed context, so the helpers and both methods look their texts up in the
// same place.
QString tr(const char* text)
{
    return QCoreApplication::translate("GUI_GPS_Assistent", text);
}

// Without coordinates the widget gets no geometry, which is meant for children that a layout
// places. The test is x >= 0 because 0 is a real position, used by the stack and some radio
// buttons. The parent owns the new widget, so no caller deletes it.
template<typename T> T* make(QWidget* parent, const char* name, int x = -1, int y = 0, int w = 0, int h = 0)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    if (x >= 0)
        widget->setGeometry(x, y, w, h);
    return widget;
}

// The values are the left edges of the three button places. At 65 pixels wide and 66 apart they
// leave one pixel between neighbours, and the last ends at 383 of the dialog's 400. A plain enum
// is needed here, as the value is passed on as an int.
enum Bottom { back = 186, next = 252, cancel = 318 };

QPushButton* bottomButton(QWidget* page, const char* name, Bottom where)
{
    return make<QPushButton>(page, name, where, 260, 65, 25);
}

QLabel* title(QWidget* page, const char* name, int x = 180, int y = 20, int w = 171, int h = 28)
{
    QLabel* label = make<QLabel>(page, name, x, y, w, h);
    // Starts from the label's own font and changes only the weight, so the title keeps the family
    // and size of the dialog's compact font.
    QFont bold = label->font();
    bold.setWeight(75);
    label->setFont(bold);
    return label;
}

QLabel* picture(QWidget* page, const char* name)
{
    // The picture covers x from 20 to 151, which is why the controls of the pages start at 170 or
    // further right. It is not scaled to the label. Most callers ignore the returned pointer; the
    // page still owns the label.
    QLabel* label = make<QLabel>(page, name, 20, 20, 131, 251);
    label->setPixmap(QPixmap(":/Orbel_Icons/Orbel_Icons/GPS Assistance.jpg"));
    return label;
}

// "Auf dem GPS liegen <n> <things>." in a group box.
QGroupBox* countBox(QWidget* page, const char* name, int x, int y, int w, int h, QLabel*& lead, QLabel*& count,
    QLabel*& things, const char* leadName, const char* countName, const char* thingsName)
{
    // The three labels go back through references to pointers, because retranslateUi and the
    // form's user set their texts later. The object names are passed separately, since each page
    // has its own set.
    auto* box = make<QGroupBox>(page, name, x, y, w, h);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    lead = make<QLabel>(box, leadName);
    count = make<QLabel>(box, countName);
    things = make<QLabel>(box, thingsName);
    for (QLabel* l : { lead, count, things }) {
        l->setWordWrap(false);
        layout->addWidget(l);
    }
    // The stretch takes the spare width, so the three texts stay together on the left and read as
    // one sentence whether the number is 0 or 250.
    layout->addStretch();
    return box;
}

} // namespace

void GUI_GPS_Assistent::setupUi(QDialog* dialog)
{
    // A name the caller has already given the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName("GUI_GPS_Assistent");
    // Has to come before the window icon and the page pictures, as a QPixmap made from an
    // unregistered path stays empty.
    registerAssistantPicture();
    // The pages are laid out in pixels: their texts are too, so that they stand whole on every screen.
    dialog->setFont(compactFont());
    dialog->resize(400, 300);
    // Equal minimum and maximum forbid resizing, which the pixel positions depend on: nothing on
    // the pages would follow a larger window.
    dialog->setMinimumSize(400, 300);
    dialog->setMaximumSize(400, 300);
    dialog->setWindowIcon(QIcon(":/Orbel_Icons/Orbel_Icons/GPS.png"));
    GPSAssistent_stack = make<QStackedWidget>(dialog, "GPSAssistent_stack", 0, 0, 400, 301);
    // The order is a contract: a page's place here is its index both in pages and in the stack,
    // and the blocks below address pages by number. A page inserted in the middle shifts all later
    // numbers, also for code that switches pages by index.
    const char* pageNames[12] = { "Device", "ImportExport", "ImportTracks", "ImportRouten", "ImportWegpunkte",
        "ExportTracks", "ExportRoute", "ExportWegpunkte", "NotFound", "Seite", "Seite_2", "DoneTrue" };
    for (int i = 0; i < 12; ++i) {
        pages[i] = make<QWidget>(GPSAssistent_stack, pageNames[i]);
        GPSAssistent_stack->addWidget(pages[i]);
    }

    // Page 0 chooses the connection. It is the first page, so the place for a back button stays
    // empty.
    QWidget* p = pages[0];
    button_Continue = bottomButton(p, "button_Continue", next);
    button_Cancel = bottomButton(p, "button_Cancel", cancel);
    group_Connection = make<QGroupBox>(p, "group_Connection", 170, 90, 211, 161);
    // The frame sets the serial settings apart from the radio buttons above it. Port and baud rate
    // are its only inputs.
    frame = make<QFrame>(group_Connection, "frame", 8, 90, 197, 61);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(1);
    frame->setFocusPolicy(Qt::NoFocus);
    // Labels and combo boxes sit in two separate columns: the labels end at x 81 and the boxes
    // start at 84. The box column is taller, but both are centred at about y 31 of the frame,
    // which keeps the two rows level.
    auto* labels = make<QWidget>(frame, "layoutWidget_2", 11, 12, 70, 40);
    auto* labelsLayout = new QVBoxLayout(labels);
    labelsLayout->setContentsMargins(0, 0, 0, 0);
    labelsLayout->addWidget(label_2 = make<QLabel>(labels, "label_2"));
    labelsLayout->addWidget(label_3 = make<QLabel>(labels, "label_3"));
    auto* combos = make<QWidget>(frame, "layoutWidget_3", 84, 7, 106, 48);
    auto* combosLayout = new QVBoxLayout(combos);
    combosLayout->setContentsMargins(0, 0, 0, 0);
    // This form leaves the port list empty; only the baud rates are filled, in retranslateUi.
    combosLayout->addWidget(combo_SerialPort = make<QComboBox>(combos, "combo_SerialPort"));
    combosLayout->addWidget(combo_SerialBaud = make<QComboBox>(combos, "combo_SerialBaud"));
    // Radio buttons exclude each other when they share a parent. This container makes the three
    // connection types one choice. None is checked here, so the initial state has to be set from
    // the model's connection type.
    auto* radios = make<QWidget>(group_Connection, "layoutWidget", 11, 20, 86, 68);
    auto* radiosLayout = new QVBoxLayout(radios);
    radiosLayout->setContentsMargins(0, 0, 0, 0);
    radiosLayout->addWidget(radio_AutoConnect = make<QRadioButton>(radios, "radio_AutoConnect"));
    radiosLayout->addWidget(radio_USBConnect = make<QRadioButton>(radios, "radio_USBConnect"));
    radiosLayout->addWidget(radio_SerialConnect = make<QRadioButton>(radios, "radio_SerialConnect"));
    lblDevice = title(p, "lblDevice", 180, 50, 71, 20);
    picture(p, "label_15");

    p = pages[1];
    label = title(p, "label");
    button_Continue_2 = bottomButton(p, "button_Continue_2", next);
    button_Cancel_2 = bottomButton(p, "button_Cancel_2", cancel);
    // The six radio buttons share this box as their parent, so import and export form one choice:
    // a single checked button gives both the direction and the kind of data.
    groupBox_2 = make<QGroupBox>(p, "groupBox_2", 200, 60, 161, 191);
    label_5 = make<QLabel>(groupBox_2, "label_5", 10, 10, 70, 16);
    radio_ImportTrack = make<QRadioButton>(groupBox_2, "radio_ImportTrack", 30, 30, 83, 18);
    radio_ImportRoute = make<QRadioButton>(groupBox_2, "radio_ImportRoute", 30, 50, 83, 18);
    radio_ImportPoint = make<QRadioButton>(groupBox_2, "radio_ImportPoint", 30, 70, 83, 18);
    label_4 = make<QLabel>(groupBox_2, "label_4", 10, 100, 70, 16);
    radio_ExportTrack = make<QRadioButton>(groupBox_2, "radio_ExportTrack", 30, 120, 83, 18);
    radio_ExportRoute = make<QRadioButton>(groupBox_2, "radio_ExportRoute", 30, 140, 83, 18);
    radio_ExportPoint = make<QRadioButton>(groupBox_2, "radio_ExportPoint", 30, 160, 83, 18);
    picture(p, "label_17");
    button_Back_1 = bottomButton(p, "button_Back_1", back);

    // Page 2 imports tracks: the count with its refresh button on top, all tracks in the middle, a
    // single track picked from the combo box at the bottom.
    p = pages[2];
    button_LoadTrack = make<QPushButton>(p, "button_LoadTrack", 190, 186, 191, 25);
    label_6 = title(p, "label_6");
    button_Cancel_3 = bottomButton(p, "button_Cancel_3", cancel);
    text_TrackLoad = make<QLabel>(p, "text_TrackLoad", 190, 160, 89, 23);
    text_TrackLoad->setWordWrap(false);
    button_LoadAllTracks = make<QPushButton>(p, "button_LoadAllTracks", 190, 110, 191, 25);
    button_Continue_3 = bottomButton(p, "button_Continue_3", next);
    // Stays empty until track names are filled in from outside. It starts at x 280, right after
    // the label that ends at 279.
    combo_ChooseTrack = make<QComboBox>(p, "combo_ChooseTrack", 280, 160, 101, 20);
    group_TrackInfo = countBox(p, "group_TrackInfo", 190, 50, 191, 30, textLabel3_2, text_TrackAnz, textLabel5_2,
        "textLabel3_2", "text_TrackAnz", "textLabel5_2");
    button_UpdateTracks = make<QPushButton>(p, "button_UpdateTracks", 190, 80, 77, 23);
    picture(p, "label_20");
    button_Back_2 = bottomButton(p, "button_Back_2", back);

    // Page 3 mirrors the track import for routes and adds the choice of what happens to waypoint
    // names.
    p = pages[3];
    picture(p, "label_21");
    group_RouteInfo = countBox(p, "group_RouteInfo", 191, 50, 201, 32, textLabel3_5, text_RouteAnz, textLabel5_5,
        "textLabel3_5", "text_RouteAnz", "textLabel5_5");
    button_LoadAllRoutes = make<QPushButton>(p, "button_LoadAllRoutes", 190, 110, 201, 25);
    button_Cancel_4 = bottomButton(p, "button_Cancel_4", cancel);
    button_UpdateRoute = make<QPushButton>(p, "button_UpdateRoute", 190, 80, 77, 23);
    text_RouteLoad = make<QLabel>(p, "text_RouteLoad", 190, 140, 99, 23);
    text_RouteLoad->setWordWrap(false);
    label_7 = title(p, "label_7");
    button_LoadRoute = make<QPushButton>(p, "button_LoadRoute", 190, 160, 201, 25);
    combo_LoadRoute = make<QComboBox>(p, "combo_LoadRoute", 290, 140, 101, 20);
    button_Continue_4 = bottomButton(p, "button_Continue_4", next);
    // The box ends at y 257, just above the button row at 260, so there is no room for a fourth
    // line in it.
    box_Erweitert = make<QGroupBox>(p, "box_Erweitert", 190, 196, 208, 61);
    radio_WPnone = make<QRadioButton>(box_Erweitert, "radio_WPnone", 0, 0, 304, 18);
    radio_WPall = make<QRadioButton>(box_Erweitert, "radio_WPall", 0, 20, 304, 18);
    // Narrower than the two above it, to leave room for the input field on the same line.
    radio_WPcustom = make<QRadioButton>(box_Erweitert, "radio_WPcustom", 0, 40, 176, 20);
    // Holds the beginning of the names to leave out; the text of the radio button to its left runs
    // on into it. From 178 with a width of 30 it ends exactly at the box's 208 pixels.
    line_WPstart = make<QLineEdit>(box_Erweitert, "line_WPstart", 178, 40, 30, 20);
    button_Back_3 = bottomButton(p, "button_Back_3", back);

    // Page 4 imports waypoints only as a whole, so it has no combo box and no button for a single
    // one.
    p = pages[4];
    button_LoadAllWaypoints = make<QPushButton>(p, "button_LoadAllWaypoints", 190, 110, 191, 25);
    button_Cancel_5 = bottomButton(p, "button_Cancel_5", cancel);
    button_Continue_5 = bottomButton(p, "button_Continue_5", next);
    label_8 = title(p, "label_8");
    group_WaypointInfo = countBox(p, "group_WaypointInfo", 190, 50, 201, 30, textLabel3_4, text_WaypointAnz,
        textLabel5_4, "textLabel3_4", "text_WaypointAnz", "textLabel5_4");
    button_UpdateWaypoints = make<QPushButton>(p, "button_UpdateWaypoints", 190, 80, 77, 23);
    picture(p, "label_22");
    button_Back_4 = bottomButton(p, "button_Back_4", back);

    // Page 5 exports tracks. The label ends at x 318 and the input starts at 319; pages 6, 9 and
    // 10 use the same positions, so the field does not jump between pages.
    p = pages[5];
    label_9 = make<QLabel>(p, "label_9", 190, 146, 128, 20);
    label_10 = title(p, "label_10");
    button_Continue_6 = bottomButton(p, "button_Continue_6", next);
    button_Cancel_6 = bottomButton(p, "button_Cancel_6", cancel);
    // No validator is set, so the field accepts any text. Whoever reads it must check that it is a
    // usable number.
    edit_MaxTrackPoint = make<QLineEdit>(p, "edit_MaxTrackPoint", 319, 146, 61, 20);
    button_ExportTracks = make<QPushButton>(p, "button_ExportTracks", 190, 90, 191, 25);
    picture(p, "label_23");
    button_Back_5 = bottomButton(p, "button_Back_5", back);

    p = pages[6];
    button_Cancel_7 = bottomButton(p, "button_Cancel_7", cancel);
    edit_MaxRoutePoint = make<QLineEdit>(p, "edit_MaxRoutePoint", 319, 146, 61, 20);
    button_ExportRoute = make<QPushButton>(p, "button_ExportRoute", 190, 90, 191, 25);
    label_11 = make<QLabel>(p, "label_11", 190, 146, 128, 20);
    button_Continue_7 = bottomButton(p, "button_Continue_7", next);
    label_12 = title(p, "label_12");
    picture(p, "label_24");
    button_Back_6 = bottomButton(p, "button_Back_6", back);

    // Page 7 exports waypoints and has no field for a maximum, unlike the track and route exports.
    p = pages[7];
    button_Continue_8 = bottomButton(p, "button_Continue_8", next);
    button_ExportWaypoints = make<QPushButton>(p, "button_ExportWaypoints", 190, 90, 191, 25);
    label_13 = title(p, "label_13");
    button_Cancel_8 = bottomButton(p, "button_Cancel_8", cancel);
    picture(p, "label_25");
    button_Back_7 = bottomButton(p, "button_Back_7", back);

    // Page 8 offers the same kind of choice as page 1, but between files, with geocaching files as
    // an extra kind. Its widgets carry an E at the end to keep them apart from those of page 1.
    p = pages[8];
    button_Cancel_9 = bottomButton(p, "button_Cancel_9", cancel);
    button_Continue_9 = bottomButton(p, "button_Continue_9", next);
    label_14 = title(p, "label_14", 180, 27, 161, 16);
    // One parent for all eight radio buttons, so one choice covers both directions. Rows are 20
    // pixels apart, and the last ends at 198 of the box's 201.
    groupBox_3 = make<QGroupBox>(p, "groupBox_3", 200, 50, 171, 201);
    label_19 = make<QLabel>(groupBox_3, "label_19", 10, 0, 70, 16);
    radio_ImportTrackE = make<QRadioButton>(groupBox_3, "radio_ImportTrackE", 30, 20, 140, 18);
    radio_ImportRouteE = make<QRadioButton>(groupBox_3, "radio_ImportRouteE", 30, 40, 140, 18);
    radio_ImportPointE = make<QRadioButton>(groupBox_3, "radio_ImportPointE", 30, 60, 140, 18);
    radio_ImportGeoE = make<QRadioButton>(groupBox_3, "radio_ImportGeoE", 30, 80, 140, 18);
    label_18 = make<QLabel>(groupBox_3, "label_18", 10, 100, 70, 16);
    radio_ExportTrackE = make<QRadioButton>(groupBox_3, "radio_ExportTrackE", 30, 120, 140, 18);
    radio_ExportRouteE = make<QRadioButton>(groupBox_3, "radio_ExportRouteE", 30, 140, 140, 18);
    radio_ExportPointE = make<QRadioButton>(groupBox_3, "radio_ExportPointE", 30, 160, 140, 18);
    radio_ExportGeoE = make<QRadioButton>(groupBox_3, "radio_ExportGeoE", 30, 180, 140, 18);
    picture(p, "label_26");
    button_Back_8 = bottomButton(p, "button_Back_8", back);

    // Page 9 is the track export that goes with the file choice of page 8. It repeats the layout
    // of page 5 with its own widgets, so the two fields can hold different values.
    p = pages[9];
    picture(p, "label_28");
    button_Back_9 = bottomButton(p, "button_Back_9", back);
    edit_MaxTrackPointE = make<QLineEdit>(p, "edit_MaxTrackPointE", 319, 146, 61, 20);
    label_29 = title(p, "label_29");
    button_ExportTracksE = make<QPushButton>(p, "button_ExportTracksE", 190, 90, 191, 25);
    button_Cancel_10 = bottomButton(p, "button_Cancel_10", cancel);
    button_Continue_10 = bottomButton(p, "button_Continue_10", next);
    label_30 = make<QLabel>(p, "label_30", 190, 146, 128, 20);

    p = pages[10];
    // The only picture label kept in a member; the others can be found by their object names.
    label_31 = picture(p, "label_31");
    label_32 = make<QLabel>(p, "label_32", 190, 146, 128, 20);
    button_Back_10 = bottomButton(p, "button_Back_10", back);
    label_33 = title(p, "label_33");
    edit_MaxRoutePointE = make<QLineEdit>(p, "edit_MaxRoutePointE", 319, 146, 61, 20);
    button_Continue_11 = bottomButton(p, "button_Continue_11", next);
    button_ExportRouteE = make<QPushButton>(p, "button_ExportRouteE", 190, 90, 191, 25);
    button_Cancel_11 = bottomButton(p, "button_Cancel_11", cancel);

    // The last page has neither back nor cancel, only the closing button, which stands where the
    // other pages have cancel.
    p = pages[11];
    button_End = make<QPushButton>(p, "button_End", 318, 260, 65, 25);
    label_16 = title(p, "label_16", 190, 130, 161, 16);
    picture(p, "label_27");

    // Must come after the last page: it uses the pointers of widgets from all twelve pages and
    // would dereference unset ones if it ran earlier.
    retranslateUi(dialog);
    GPSAssistent_stack->setCurrentIndex(0);
}

// Can run again, for example after a change of language, but it does more than swap texts: it sets
// the three device counts back to 0 and refills the baud rates. The caller must restore the counts
// and the chosen rate afterwards.
void GUI_GPS_Assistent::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(tr("GPS Assistent"));
    // A button missing from these lists stays without a text, so a new page needs its buttons
    // added here too. There are eleven of this kind, as the closing page has none.
    for (QPushButton* b : { button_Continue, button_Continue_2, button_Continue_3, button_Continue_4, button_Continue_5,
             button_Continue_6, button_Continue_7, button_Continue_8, button_Continue_9, button_Continue_10,
             button_Continue_11 })
        b->setText(tr("Weiter"));
    for (QPushButton* b : { button_Cancel, button_Cancel_2, button_Cancel_3, button_Cancel_4, button_Cancel_5,
             button_Cancel_6, button_Cancel_7, button_Cancel_8, button_Cancel_9, button_Cancel_10, button_Cancel_11 })
        b->setText(tr("Abbrechen"));
    // Ten here, because the first and the last page have no way back.
    for (QPushButton* b : { button_Back_1, button_Back_2, button_Back_3, button_Back_4, button_Back_5, button_Back_6,
             button_Back_7, button_Back_8, button_Back_9, button_Back_10 })
        b->setText(tr("Zurück"));
    group_Connection->setTitle(tr("Anschluss"));
    label_2->setText(tr("Schnittstelle :"));
    label_3->setText(tr("Baudrate :"));
    // Without the clearing, a second call would list the rates twice. It also loses the selection:
    // the box then stands on its first entry, 300.
    combo_SerialBaud->clear();
    // The entries ascend, so an index stands for a rate: 4 is 4800, the base model's default, and
    // 9 is 115200. Code that selects by index depends on this order.
    for (const char* baud : { "300", "600", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200" })
        combo_SerialBaud->addItem(tr(baud));
    radio_AutoConnect->setText(tr("Automatisch"));
    radio_USBConnect->setText(tr("USB"));
    radio_SerialConnect->setText(tr("Seriell :"));
    lblDevice->setText(tr("Garmin GPS:"));
    // The line break is set by hand, because the title label does not wrap and is only 171 pixels
    // wide.
    label->setText(tr("Möchten Sie importieren\n oder exportieren?"));
    label_5->setText(tr("Importieren"));
    label_4->setText(tr("Exportieren"));
    radio_ImportTrack->setText(tr("Tracks"));
    radio_ImportRoute->setText(tr("Routen"));
    radio_ImportPoint->setText(tr("Wegpunkte"));
    radio_ExportTrack->setText(tr("Tracks"));
    radio_ExportRoute->setText(tr("Routen"));
    radio_ExportPoint->setText(tr("Wegpunkte"));
    // The hints only tell the user what must be selected; this form neither checks the selection
    // nor disables the buttons.
    radio_ExportTrack->setToolTip(tr("Ein Linienobjekt muss ausgewählt sein!"));
    radio_ExportRoute->setToolTip(tr("Ein Linienobjekt muss ausgewählt sein!"));
    radio_ExportPoint->setToolTip(tr("Ein Punktobjekt muss ausgewählt sein!"));
    button_LoadTrack->setText(tr("importieren"));
    label_6->setText(tr("Import Tracks"));
    text_TrackLoad->setText(tr("Einzelnen Track : "));
    button_LoadAllTracks->setText(tr("Alle Tracks importieren"));
    // The space at the end separates the text from the number in the next label.
    textLabel3_2->setText(tr("Auf dem GPS liegen "));
    // Stands until a real count is set, so a 0 on the page need not mean that the device was
    // asked.
    text_TrackAnz->setText(tr("0"));
    textLabel5_2->setText(tr("Tracks."));
    button_UpdateTracks->setText(tr("Aktualisieren"));
    textLabel3_5->setText(tr("Auf dem GPS liegen "));
    text_RouteAnz->setText(tr("0"));
    textLabel5_5->setText(tr("Routen."));
    button_LoadAllRoutes->setText(tr("Alle Routen importieren"));
    button_UpdateRoute->setText(tr("Aktualisieren"));
    text_RouteLoad->setText(tr("Einzelne Route : "));
    label_7->setText(tr("Import Routen"));
    button_LoadRoute->setText(tr("importieren"));
    radio_WPnone->setText(tr("Wegpunktnamen nicht übernehmen"));
    radio_WPall->setText(tr("alle Wegpunktnamen übernehmen"));
    radio_WPcustom->setText(tr("alle WP, die nicht beginnen mit"));
    button_LoadAllWaypoints->setText(tr("Alle Wegpunkte importieren"));
    label_8->setText(tr("Import Wegpunkte"));
    textLabel3_4->setText(tr("Auf dem GPS liegen "));
    text_WaypointAnz->setText(tr("0"));
    textLabel5_4->setText(tr("Wegpunkte."));
    button_UpdateWaypoints->setText(tr("Aktualisieren"));
    label_9->setText(tr("Max. Trackpunkte / Track"));
    label_10->setText(tr("Export Tracks"));
    button_ExportTracks->setText(tr("Ausgewählte Linien exportieren"));
    button_ExportRoute->setText(tr("Ausgewählte Linien exportieren"));
    label_11->setText(tr("Max. Wegpunkte / Route"));
    label_12->setText(tr("Export Route"));
    button_ExportWaypoints->setText(tr("Ausgewählte Wegpunkte exportieren"));
    label_13->setText(tr("Export Wegpunkte"));
    label_14->setText(tr("Magellan Explorist"));
    label_19->setText(tr("Importieren"));
    label_18->setText(tr("Exportieren"));
    radio_ImportTrackE->setText(tr("Track-Datei (.log)"));
    radio_ImportRouteE->setText(tr("Routen-Datei (.rte)"));
    radio_ImportPointE->setText(tr("Wegpunkt-Datei (.upt)"));
    radio_ImportGeoE->setText(tr("GeoCaching-Datei (.gs)"));
    radio_ExportTrackE->setText(tr("Track-Datei (.log)"));
    radio_ExportRouteE->setText(tr("Routen-Datei (.rte)"));
    radio_ExportPointE->setText(tr("Wegpunkt-Datei (.upt)"));
    radio_ExportGeoE->setText(tr("GeoCaching-Datei (.gs)"));
    for (QRadioButton* r : { radio_ExportTrackE, radio_ExportRouteE })
        r->setToolTip(tr("Ein Linienobjekt muss ausgewählt sein!"));
    for (QRadioButton* r : { radio_ExportPointE, radio_ExportGeoE })
        r->setToolTip(tr("Ein Punktobjekt muss ausgewählt sein!"));
    label_29->setText(tr("Export Tracks"));
    button_ExportTracksE->setText(tr("Ausgewählte Linie exportieren"));
    label_30->setText(tr("Max. Trackpunkte / Track"));
    label_32->setText(tr("Max. Wegpunkte / Route"));
    label_33->setText(tr("Export Route"));
    button_ExportRouteE->setText(tr("Ausgewählte Linie exportieren"));
    button_End->setText(tr("Beenden"));
    label_16->setText(tr("Assistent abgeschlossen."));
}

} // namespace Ui
