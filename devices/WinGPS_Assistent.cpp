/*
 * Guides the user through GPS transfers on the pages of one stacked widget. The device page shows
 * the settings of the model in current, and edits go back into it. The Continue slots choose the
 * next page, where load slots turn device data into objects for the GeoObjectManager and export
 * slots turn the selected objects into lists for current to send. Operations on current drop its
 * old error text first, run under a wait cursor, and on failure show the new text. The Magellan
 * pages hand their work to MagellanTransfer instead.
 */
#include "devices/WinGPS_Assistent.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "devices/GPSNavibe.h"
#include "devices/GarminGPS.h"
#include "devices/MagellanTransfer.h"
#include "devices/NMEAGPS.h"
#include "geoobjects/CmdGomChanged.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XML_File.h"
#include "platform/serial/SerialPort.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>

#include <algorithm>

namespace {

// Compared with KtGeoObject::type(); the static_casts to Path and POI in the export slots rely on
// this test, so the numbers must agree with what type() returns.
enum { pointKind = 0, pathKind = 1 };
// Indexes into GPSAssistent_stack, so they must follow the order of the pages there. Pages 2 to 7
// appear as plain numbers in slotContinue2: 2 to 4 import tracks, routes and waypoints, 5 to 7
// export them in the same order.
enum Page { devicePage = 0, choicePage = 1, magellanPage = 8, magellanTracks = 9, magellanRoutes = 10, donePage = 11 };

// Must equal the model's modelName() exactly: the comparison lifts the name rules and turns on
// distribution in the route export.
const QString kNavibe = QStringLiteral("Navibe GPS");

// Runs a device operation between the wait cursor on and off.
struct WaitCursor {
    WaitCursor() { beginWaitCursor(); }
    // Runs at the end of the enclosing block. The slots therefore give each device call a block of
    // its own, so the wait cursor is gone before a message box opens.
    ~WaitCursor() { endWaitCursor(); }
};

// Text that is no number, zero and negative values all become 0: "250" gives 250, "abc" and "-5"
// give 0.
int pointLimit(const QLineEdit* edit)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    return ok && value > 0 ? value : 0;
}

void information(const QString& title, const QString& text)
{
    promptMessage(PromptIcon::Information, nullptr, title, text);
}

} // namespace

// The order matters: setupUi creates the widgets that showPage and slotTypeChanged use, and
// modelList must be filled before a model can be chosen. The signals are connected last, so none
// of this setup reaches the slots through them.
WinGPS_Assistent::WinGPS_Assistent(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QDialog(parent)
{
    if (name && *name)
        setObjectName(QString::fromUtf8(name));
    setModal(flags != Qt::WindowFlags());
    ui.setupUi(this);
    // The position in this list is the index that slotTypeChanged takes, and the first entry is
    // the default device.
    modelList << new GarminGPS << new GPSNavibe;
    for (GPSModels* model : modelList)
        model->setParent(this);
    showPage(devicePage);
    current = modelList.first();
    slotTypeChanged(0);
    receiver = std::make_unique<NMEAGPS>();
    receiver->setActive(false);
    tracksTooLong = false;

    connect(ui.button_Continue, &QPushButton::clicked, this, &WinGPS_Assistent::slotContinue1);
    connect(ui.button_Continue_2, &QPushButton::clicked, this, &WinGPS_Assistent::slotContinue2);
    for (QPushButton* b : { ui.button_Continue_3, ui.button_Continue_4, ui.button_Continue_5, ui.button_Continue_6,
             ui.button_Continue_7, ui.button_Continue_8 })
        connect(b, &QPushButton::clicked, this, &WinGPS_Assistent::slotContinue3);
    connect(ui.button_Continue_9, &QPushButton::clicked, this, &WinGPS_Assistent::slotContinue9);
    connect(ui.button_Continue_10, &QPushButton::clicked, this, &WinGPS_Assistent::slotContinue10);
    connect(ui.button_Continue_11, &QPushButton::clicked, this, &WinGPS_Assistent::slotContinue11);
    connect(ui.button_Back_1, &QPushButton::clicked, this, &WinGPS_Assistent::slotBack1);
    connect(ui.button_Back_2, &QPushButton::clicked, this, &WinGPS_Assistent::slotBack2);
    connect(ui.button_Back_3, &QPushButton::clicked, this, &WinGPS_Assistent::slotBack3);
    connect(ui.button_Back_4, &QPushButton::clicked, this, &WinGPS_Assistent::slotBack4);
    connect(ui.button_Back_5, &QPushButton::clicked, this, &WinGPS_Assistent::slotBack5);
    connect(ui.button_Back_6, &QPushButton::clicked, this, &WinGPS_Assistent::slotBack6);
    connect(ui.button_Back_7, &QPushButton::clicked, this, &WinGPS_Assistent::slotBack7);
    connect(ui.button_Back_8, &QPushButton::clicked, this, &WinGPS_Assistent::slotBack8);
    connect(ui.button_Back_9, &QPushButton::clicked, this, &WinGPS_Assistent::slotBack9);
    connect(ui.button_Back_10, &QPushButton::clicked, this, &WinGPS_Assistent::slotBack10);
    for (QPushButton* b : { ui.button_Cancel, ui.button_Cancel_2, ui.button_Cancel_3, ui.button_Cancel_4,
             ui.button_Cancel_5, ui.button_Cancel_6, ui.button_Cancel_7, ui.button_Cancel_8, ui.button_Cancel_9,
             ui.button_Cancel_10, ui.button_Cancel_11 })
        connect(b, &QPushButton::clicked, this, &WinGPS_Assistent::slotCancel);
    connect(ui.button_End, &QPushButton::clicked, this, &WinGPS_Assistent::slotEnd);
    connect(ui.button_UpdateTracks, &QPushButton::clicked, this, &WinGPS_Assistent::slotUpdateTrackInfo);
    connect(ui.button_LoadAllTracks, &QPushButton::clicked, this, &WinGPS_Assistent::slotLoadAllTracks);
    connect(ui.button_LoadTrack, &QPushButton::clicked, this, &WinGPS_Assistent::slotLoadTrack);
    connect(ui.button_UpdateRoute, &QPushButton::clicked, this, &WinGPS_Assistent::slotUpdateRouteInfo);
    connect(ui.button_LoadAllRoutes, &QPushButton::clicked, this, &WinGPS_Assistent::slotLoadAllRoutes);
    connect(ui.button_LoadRoute, &QPushButton::clicked, this, &WinGPS_Assistent::slotLoadRoute);
    connect(ui.button_UpdateWaypoints, &QPushButton::clicked, this, &WinGPS_Assistent::slotUpdateWaypointInfo);
    connect(ui.button_LoadAllWaypoints, &QPushButton::clicked, this, &WinGPS_Assistent::slotLoadAllWaypoints);
    connect(ui.button_ExportTracks, &QPushButton::clicked, this, &WinGPS_Assistent::slotExportTrack);
    connect(ui.button_ExportRoute, &QPushButton::clicked, this, &WinGPS_Assistent::slotExportRoute);
    connect(ui.button_ExportWaypoints, &QPushButton::clicked, this, &WinGPS_Assistent::slotExportWaypoints);
    connect(ui.button_ExportTracksE, &QPushButton::clicked, this, &WinGPS_Assistent::slotExportTrackE);
    connect(ui.button_ExportRouteE, &QPushButton::clicked, this, &WinGPS_Assistent::slotExportRouteE);
    // activated is emitted for a choice by the user, not for setCurrentIndex, so refilling the
    // lists in slotTypeChanged and listSerialPorts does not write back into the model.
    connect(ui.combo_SerialPort, QOverload<int>::of(&QComboBox::activated), this, &WinGPS_Assistent::slotPortChanged);
    connect(ui.combo_SerialBaud, QOverload<int>::of(&QComboBox::activated), this, &WinGPS_Assistent::slotBaudChanged);
    connect(ui.edit_MaxTrackPoint, &QLineEdit::editingFinished, this, &WinGPS_Assistent::slotMaxTrackPointsChanged);
    connect(ui.edit_MaxRoutePoint, &QLineEdit::editingFinished, this, &WinGPS_Assistent::slotMaxRoutePointsChanged);
    connect(ui.edit_MaxTrackPointE, &QLineEdit::editingFinished, this, &WinGPS_Assistent::slotMaxTrackPointsChangedE);
    connect(ui.edit_MaxRoutePointE, &QLineEdit::editingFinished, this, &WinGPS_Assistent::slotMaxRoutePointsChangedE);
}

WinGPS_Assistent::~WinGPS_Assistent() = default;

void WinGPS_Assistent::showPage(int page)
{
    ui.GPSAssistent_stack->setCurrentIndex(page);
}

// Device page

void WinGPS_Assistent::selectModel(const QString& typeName)
{
    // An unknown name changes nothing. The device label is set here; slotTypeChanged leaves it as
    // it is.
    for (int i = 0; i < modelList.size(); ++i) {
        if (modelList.at(i)->modelName() == typeName) {
            ui.lblDevice->setText(typeName);
            slotTypeChanged(i);
        }
    }
}

void WinGPS_Assistent::slotTypeChanged(int index)
{
    if (index < 0 || index >= modelList.size())
        return;
    ui.group_Connection->setEnabled(true);
    current = modelList.at(index);
    // The rows belong to the previous device and their index is what loadTrack and loadRoute
    // receive, so they must go. With both lists empty, updateButtonStates below disables the two
    // load buttons.
    ui.combo_ChooseTrack->clear();
    ui.combo_LoadRoute->clear();
    listSerialPorts(current->getPort());
    int baudEntry = 0;
    for (int i = 0; i < ui.combo_SerialBaud->count(); ++i)
        if (ui.combo_SerialBaud->itemText(i).toInt() == current->getBaud())
            baudEntry = i;
    ui.combo_SerialBaud->setCurrentIndex(baudEntry);
    // The numbers are those slotContinue1 stores: 0 automatic, 1 USB, 2 serial. Another value
    // leaves the radio buttons as they are.
    switch (current->getConnectionType()) {
    case 0:
        ui.radio_AutoConnect->setChecked(true);
        break;
    case 1:
        ui.radio_USBConnect->setChecked(true);
        break;
    case 2:
        ui.radio_SerialConnect->setChecked(true);
        break;
    default:
        break;
    }
    // Each limit appears in two edits, one for the normal export and one, ending in E, for the
    // Magellan export. setText does not emit editingFinished, so nothing is written back here.
    ui.edit_MaxTrackPoint->setText(QString::number(current->getMaxTrackPoints()));
    ui.edit_MaxTrackPointE->setText(QString::number(current->getMaxTrackPoints()));
    ui.edit_MaxRoutePoint->setText(QString::number(current->getMaxRoutePoints()));
    ui.edit_MaxRoutePointE->setText(QString::number(current->getMaxRoutePoints()));
    updateButtonStates();
}

// Call this after each change of the track or route list: the load buttons follow the number of
// rows, the other widgets follow what current says it can do.
void WinGPS_Assistent::updateButtonStates()
{
    ui.group_TrackInfo->setEnabled(current->canListTracks());
    ui.button_UpdateTracks->setEnabled(current->canListTracks());
    ui.group_RouteInfo->setEnabled(current->canListRoutes());
    ui.button_UpdateRoute->setEnabled(current->canListRoutes());
    ui.group_WaypointInfo->setEnabled(current->canListWaypoints());
    ui.button_UpdateWaypoints->setEnabled(current->canListWaypoints());
    ui.combo_ChooseTrack->setEnabled(current->canLoadSingleTrack());
    ui.combo_LoadRoute->setEnabled(current->canLoadSingleRoute());
    ui.button_LoadTrack->setEnabled(ui.combo_ChooseTrack->count() > 0);
    ui.button_LoadRoute->setEnabled(ui.combo_LoadRoute->count() > 0);
    ui.button_ExportTracks->setEnabled(current->canSendTracks());
    ui.button_ExportRoute->setEnabled(current->canSendRoutes());
    ui.button_ExportWaypoints->setEnabled(current->canSendWaypoints());
    ui.radio_AutoConnect->setEnabled(current->canDetectAutomatically());
    ui.radio_USBConnect->setEnabled(current->supportsUsbConnection());
    ui.radio_SerialConnect->setEnabled(current->supportsSerialConnection());
    // The capability queries may leave group texts; they are no failure of an operation.
    current->takeErrorText();
}

void WinGPS_Assistent::reconfigureReceiver()
{
    // The receiver is stopped before its port changes and started again only if it was running, so
    // a change of settings does not switch it on.
    const bool wasActive = receiver->isActive();
    if (wasActive)
        receiver->setActive(false);
    receiver->configurePort(current->getPort(), current->getBaud(), 8, 0, 0);
    if (wasActive)
        receiver->setActive(true);
}

// Rebuilds the port list; each row shows the device name and carries the port number as its data,
// which slotPortChanged reads back. Passing the model's own port keeps the choice across a refill.
void WinGPS_Assistent::listSerialPorts(int selectedPort)
{
    QComboBox* box = ui.combo_SerialPort;
    box->clear();
    for (const platform::SerialPort::PortInfo& port : platform::SerialPort::availablePorts()) {
        box->addItem(QString::fromStdString(port.device), port.number);
        // What the system says of the port (a USB adapter's name) would not fit the narrow list.
        if (!port.description.empty())
            box->setItemData(box->count() - 1, QString::fromStdString(port.description), Qt::ToolTipRole);
    }
    // A chosen port that is not present now, such as an unplugged adapter, still gets a row, so
    // the setting stays visible. With no device name for port 7 the row reads "COM7".
    if (box->findData(selectedPort) < 0 && selectedPort > 0) {
        const std::string device = platform::SerialPort::deviceName(selectedPort);
        box->addItem(device.empty() ? tr("COM%1").arg(selectedPort) : QString::fromStdString(device), selectedPort);
    }
    box->setCurrentIndex(box->findData(selectedPort));
}

void WinGPS_Assistent::slotPortChanged(int index)
{
    const QVariant number = ui.combo_SerialPort->itemData(index);
    if (!number.isValid())
        return;
    current->setPort(number.toInt());
    reconfigureReceiver();
}

void WinGPS_Assistent::slotBaudChanged(int)
{
    current->setBaud(ui.combo_SerialBaud->currentText().toInt());
    reconfigureReceiver();
}

void WinGPS_Assistent::slotMaxTrackPointsChanged()
{
    current->setMaxTrackPoints(pointLimit(ui.edit_MaxTrackPoint));
}

void WinGPS_Assistent::slotMaxRoutePointsChanged()
{
    current->setMaxRoutePoints(pointLimit(ui.edit_MaxRoutePoint));
}

void WinGPS_Assistent::slotMaxTrackPointsChangedE()
{
    current->setMaxTrackPoints(pointLimit(ui.edit_MaxTrackPointE));
}

void WinGPS_Assistent::slotMaxRoutePointsChangedE()
{
    current->setMaxRoutePoints(pointLimit(ui.edit_MaxRoutePointE));
}

// Transitions

void WinGPS_Assistent::slotContinue1()
{
    if (ui.radio_AutoConnect->isChecked())
        current->setConnectionType(0);
    else if (ui.radio_USBConnect->isChecked())
        current->setConnectionType(1);
    else if (ui.radio_SerialConnect->isChecked())
        current->setConnectionType(2);
    int paths = 0, points = 0;
    // The comparisons add 1 or 0: two lines and one point selected give paths 2 and points 1.
    // Objects of other types count for neither.
    for (KtGeoObject* object : GeoObjectManager::instance()->selectedObjects()) {
        paths += object->type() == pathKind;
        points += object->type() == pointKind;
    }
    const bool tracks = paths > 0 && current->canSendTracks();
    const bool routes = paths > 0 && current->canSendRoutes();
    const bool waypoints = points > 0 && current->canSendWaypoints();
    current->takeErrorText();
    // Both sets of radio buttons, for the normal and the Magellan page, are set from the same
    // counts, and geocaches follow the points. The selection may change after this, so the export
    // slots call checkSelection again.
    ui.radio_ExportTrack->setEnabled(tracks);
    ui.radio_ExportRoute->setEnabled(routes);
    ui.radio_ExportPoint->setEnabled(waypoints);
    ui.radio_ExportTrackE->setEnabled(tracks);
    ui.radio_ExportRouteE->setEnabled(routes);
    ui.radio_ExportPointE->setEnabled(waypoints);
    ui.radio_ExportGeoE->setEnabled(waypoints);
    showPage(choicePage);
}

void WinGPS_Assistent::slotContinue2()
{
    if (ui.radio_ImportTrack->isChecked()) {
        ui.button_Continue_3->setEnabled(false);
        showPage(2);
    } else if (ui.radio_ImportRoute->isChecked()) {
        // The text is the prefix that slotLoadAllRoutes compares names with. Every name starts
        // with an empty prefix, so with it the custom choice would skip all waypoints; a prefix
        // the user typed is kept.
        if (ui.line_WPstart->text().isEmpty())
            ui.line_WPstart->setText("WP");
        ui.button_Continue_4->setEnabled(false);
        showPage(3);
    } else if (ui.radio_ImportPoint->isChecked()) {
        ui.button_Continue_5->setEnabled(false);
        showPage(4);
    } else if (ui.radio_ExportTrack->isChecked()) {
        // Stays disabled until slotExportTrack has tried a transfer; the route and waypoint export
        // pages below work the same way.
        ui.button_Continue_6->setEnabled(false);
        showPage(5);
    } else if (ui.radio_ExportRoute->isChecked()) {
        ui.button_Continue_7->setEnabled(false);
        showPage(6);
    } else if (ui.radio_ExportPoint->isChecked()) {
        ui.button_Continue_8->setEnabled(false);
        showPage(7);
    }
}

void WinGPS_Assistent::slotContinue3()
{
    showPage(donePage);
}

void WinGPS_Assistent::slotContinue9()
{
    MagellanTransfer* transfer = MagellanTransfer::instance();
    auto imported = [this](bool) {
        GeoObjectManager::instance()->sendSigObjectListChanged();
        showPage(donePage);
    };
    if (ui.radio_ImportTrackE->isChecked()) {
        imported(transfer->importTracks());
    } else if (ui.radio_ImportRouteE->isChecked()) {
        imported(transfer->importRoutes());
    } else if (ui.radio_ImportPointE->isChecked()) {
        imported(transfer->importWaypoints());
    } else if (ui.radio_ImportGeoE->isChecked()) {
        imported(transfer->importGeocaches());
    } else if (ui.radio_ExportTrackE->isChecked()) {
        // Tracks and routes get a page of their own before the export; slotExportTrackE and
        // slotExportRouteE then do the work and move on to the last page themselves.
        ui.button_Continue_10->setEnabled(false);
        showPage(magellanTracks);
    } else if (ui.radio_ExportRouteE->isChecked()) {
        ui.button_Continue_11->setEnabled(false);
        showPage(magellanRoutes);
    } else if (ui.radio_ExportPointE->isChecked() || ui.radio_ExportGeoE->isChecked()) {
        if (!checkSelection(true))
            return;
        if (ui.radio_ExportPointE->isChecked())
            transfer->exportWaypoints();
        else
            transfer->exportGeocaches();
        showPage(donePage);
    }
}

void WinGPS_Assistent::slotContinue10()
{
    showPage(donePage);
}

void WinGPS_Assistent::slotContinue11()
{
    showPage(donePage);
}

void WinGPS_Assistent::slotBack1()
{
    showPage(devicePage);
}
void WinGPS_Assistent::slotBack2()
{
    showPage(choicePage);
}
void WinGPS_Assistent::slotBack3()
{
    showPage(choicePage);
}
void WinGPS_Assistent::slotBack4()
{
    showPage(choicePage);
}
void WinGPS_Assistent::slotBack5()
{
    showPage(choicePage);
}
void WinGPS_Assistent::slotBack6()
{
    showPage(choicePage);
}
void WinGPS_Assistent::slotBack7()
{
    showPage(choicePage);
}
// Back from the Magellan page, which stands in for choicePage, so the step leads to the device
// page; slotBack9 and slotBack10 return to the Magellan page.
void WinGPS_Assistent::slotBack8()
{
    showPage(devicePage);
}
void WinGPS_Assistent::slotBack9()
{
    showPage(magellanPage);
}
void WinGPS_Assistent::slotBack10()
{
    showPage(magellanPage);
}

void WinGPS_Assistent::slotCancel()
{
    // hide() does not run closeEvent, so the signal is emitted here; closing the window by its
    // frame is covered by closeEvent.
    hide();
    showPage(devicePage);
    emit sigClose(false);
}

void WinGPS_Assistent::slotEnd()
{
    slotCancel();
}

void WinGPS_Assistent::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Adapters come and go between two uses of the assistant.
    if (current)
        listSerialPorts(current->getPort());
    emit sigShow(true);
}

void WinGPS_Assistent::hideEvent(QHideEvent* event)
{
    // However the window disappears, the next use starts on the device page again.
    QDialog::hideEvent(event);
    showPage(devicePage);
}

void WinGPS_Assistent::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    emit sigClose(false);
}

// Saved model list

void WinGPS_Assistent::writeModelList(XML_File& element)
{
    // readModelList looks up these same names. Each entry carries its type because reading matches
    // entries to models by name, not by position.
    element.writeString("Selected_Model", current->modelName());
    element.writeInt("NumModels", modelList.size());
    for (int i = 0; i < modelList.size(); ++i) {
        XML_File model = element.addListElement("Model", i);
        model.writeString("Type", modelList.at(i)->modelName());
        modelList.at(i)->saveSettings(model);
    }
}

// Returns false as soon as something is missing or unknown; models whose entries came earlier have
// taken over their settings by then. Models the list does not mention keep theirs.
bool WinGPS_Assistent::readModelList(XML_File& element)
{
    const int n = element.readInt("NumModels", -1);
    if (n < 1)
        return false;
    for (int i = 0; i < n; ++i) {
        XML_File entry = element.listElement("Model", i);
        if (!entry.isValid())
            return false;
        const QString type = entry.readString("Type", QString());
        if (type.isNull())
            return false;
        bool found = false;
        for (GPSModels* model : modelList) {
            if (model->modelName() == type) {
                found = true;
                if (!model->loadSettings(entry))
                    return false;
            }
        }
        if (!found)
            return false;
    }
    const QString selected = element.readString("Selected_Model", QString());
    if (selected.isNull())
        return false;
    // Selecting comes after all settings are loaded, because slotTypeChanged copies the model's
    // values into the widgets. A name that matches no model leaves the selection as it was and
    // still counts as success.
    for (int i = 0; i < modelList.size(); ++i)
        if (modelList.at(i)->modelName() == selected)
            slotTypeChanged(i);
    return true;
}

// Name rules

bool WinGPS_Assistent::hasInvalidNameCharacters(const QString& name) const
{
    if (current->modelName() == kNavibe)
        return false;
    // Letters a to z in both cases, digits, minus and plus over the whole name: "Tour-1" passes,
    // "Tour 1" fails for its space. An empty name passes too.
    static const QRegularExpression accepted("\\A(?:([a-z]|[A-Z]|[0-9]|[-+])*)\\z");
    return !accepted.match(name).hasMatch();
}

QString WinGPS_Assistent::replaceInvalidNameCharacters(const QString& name) const
{
    static const QRegularExpression one("\\A([a-z]|[A-Z]|[0-9]|[-+])\\z");
    // Replaces one character by one hyphen, so the length stays and a name already cut to a limit
    // still fits: "Süd 2" becomes "S-d-2".
    QString replaced = name;
    for (QChar& c : replaced)
        if (!one.match(QString(c)).hasMatch())
            c = QLatin1Char('-');
    return replaced;
}

void WinGPS_Assistent::transferCancelled()
{
    information(
        tr("Übertragung abgebrochen"), tr("Die Übertragung der ausgewählten Linien zum GPS wurde abgebrochen."));
}

// Returns false when the export has to stop; the callers then return at once, before anything has
// been sent. On true, name may hold the text with replaced characters instead of the one passed
// in.
bool WinGPS_Assistent::checkName(const QString& leadIn, QString& name)
{
    if (!hasInvalidNameCharacters(name))
        return true;
    // leadIn is looked up as a translation source at run time, so to be translated the callers'
    // literals, such as "Der Track ", must stand in the translation files word for word. The
    // quotes around the name are put together here.
    const QString text = tr(leadIn.toUtf8().constData()) + "\"" + name
        + tr("\" enthält Zeichen die einige GPS Geräte nicht akzeptieren.\nWollen Sie trotzdem fortfahren?");
    // The answer is the position in the button list, so its order and the cases below belong
    // together.
    const int answer = promptChoice(
        PromptIcon::Question, this, tr("Achtung"), text, { tr("Ja"), tr("Nein"), tr("Zeichen ersetzen") }, 0, -1);
    switch (answer) {
    case 0:
        return true;
    case 1:
        transferCancelled();
        return false;
    case 2:
        name = replaceInvalidNameCharacters(name);
        return true;
    default:
        return false; // Escape ends the export silently
    }
}

void WinGPS_Assistent::deviceFailure()
{
    // Shows what current reported about the operation that just failed. This is only right because
    // the slots drop older texts before they start.
    QString text = current->takeErrorText();
    if (text.isEmpty())
        text = tr("Kein GPS gefunden.");
    promptMessage(PromptIcon::Warning, this, tr("Fehler"), text);
}

// One object of the wanted kind is enough; the export loops skip the others. The two messages
// separate an empty selection from one holding only the wrong kind.
bool WinGPS_Assistent::checkSelection(bool points)
{
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    if (selected.isEmpty()) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
            points ? tr("Sie müssen zunächst Punkte auswählen, die exportiert werden sollen.")
                   : tr("Sie müssen zunächst Linien auswählen, die exportiert werden sollen."));
        return false;
    }
    for (KtGeoObject* object : selected)
        if (object->type() == (points ? pointKind : pathKind))
            return true;
    promptMessage(PromptIcon::Warning, this, tr("Fehler"),
        points ? tr("Es müssen Punktobjekte selektiert sein, die als Wegpunkte exportiert werden können!")
               : tr("Es müssen Linien selektiert sein, die als Wegpunkte exportiert werden können!"));
    return false;
}

// Imports

void WinGPS_Assistent::slotUpdateTrackInfo()
{
    current->takeErrorText();
    int n;
    {
        WaitCursor wait;
        n = current->trackCount();
    }
    ui.combo_ChooseTrack->clear();
    // A negative count means failure, 0 a device without tracks. The list is already cleared, so
    // updateButtonStates disables the load button.
    if (n < 0) {
        ui.text_TrackAnz->setText("0");
        deviceFailure();
        updateButtonStates();
        return;
    }
    ui.text_TrackAnz->setText(QString::number(n));
    // Each track gets a row, named or not, since the row number is what slotLoadTrack passes to
    // loadTrack. The third track without a name shows as "* Track 3 *".
    for (int i = 0; i < n; ++i) {
        QString name;
        if (current->canQueryTrackName())
            name = current->trackName(i);
        if (name.isEmpty())
            name = tr("* Track ") + QString::number(i + 1) + " *";
        ui.combo_ChooseTrack->addItem(name);
    }
    updateButtonStates();
}

void WinGPS_Assistent::slotUpdateRouteInfo()
{
    current->takeErrorText();
    int n;
    {
        WaitCursor wait;
        n = current->routeCount();
    }
    ui.combo_LoadRoute->clear();
    if (n < 0) {
        ui.text_RouteAnz->setText("0");
        deviceFailure();
        updateButtonStates();
        return;
    }
    ui.text_RouteAnz->setText(QString::number(n));
    // As with the tracks, the row number goes to the device, here through loadRoute, so an unnamed
    // route must keep its row.
    for (int i = 0; i < n; ++i) {
        QString name;
        if (current->canQueryRouteName())
            name = current->routeName(i);
        if (name.isEmpty())
            name = tr("* Route ") + QString::number(i + 1) + " *";
        ui.combo_LoadRoute->addItem(name);
    }
    updateButtonStates();
}

// Waypoints are only counted here and loaded all together, so there is no list to fill and no
// button state to refresh.
void WinGPS_Assistent::slotUpdateWaypointInfo()
{
    current->takeErrorText();
    int n;
    {
        WaitCursor wait;
        n = current->waypointCount();
    }
    if (n < 0) {
        ui.text_WaypointAnz->setText("0");
        deviceFailure();
        return;
    }
    ui.text_WaypointAnz->setText(QString::number(n));
}

void WinGPS_Assistent::slotLoadTrack()
{
    GpsTrack track;
    track.setName("Track");
    if (ui.combo_ChooseTrack->currentIndex() < 0) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"), tr("Sie müssen zunächst einen Track auswählen!"));
        return;
    }
    current->takeErrorText();
    bool loaded;
    {
        WaitCursor wait;
        loaded = current->loadTrack(ui.combo_ChooseTrack->currentIndex(), track);
    }
    if (!loaded) {
        deviceFailure();
        return;
    }
    // Locked before it is added, so the manager gets it in its final state. The page stays open
    // for loading another track, whereas slotLoadAllTracks moves on.
    auto* path = new Path(track);
    path->setLocked(true);
    GeoObjectManager::instance()->addObjectNamed(path, tr("Track"));
    GeoObjectManager::instance()->sendSigObjectListChanged();
}

void WinGPS_Assistent::slotLoadRoute()
{
    GpsRoute route;
    route.setName("Route");
    if (ui.combo_LoadRoute->currentIndex() < 0) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"), tr("Sie müssen zunächst eine Route auswählen!"));
        return;
    }
    current->takeErrorText();
    bool loaded;
    {
        WaitCursor wait;
        loaded = current->loadRoute(ui.combo_LoadRoute->currentIndex(), route);
    }
    if (!loaded) {
        deviceFailure();
        return;
    }
    auto* path = new Path(route);
    path->setLocked(true);
    GeoObjectManager::instance()->addObjectNamed(path, tr("Route"));
    GeoObjectManager::instance()->sendSigObjectListChanged();
}

void WinGPS_Assistent::slotLoadAllTracks()
{
    current->takeErrorText();
    std::unique_ptr<GpsTrackList> list;
    {
        WaitCursor wait;
        list = current->loadTracks();
    }
    if (!list) {
        deviceFailure();
        return;
    }
    const GPSModels::TrackShortfall shortfall = current->lastTrackShortfall();
    // The question comes before the first object is added, so a refusal leaves the object list
    // unchanged.
    if (shortfall.missingPoints > 0 && !keepPartialTracks(shortfall))
        return;
    // Counts by index because partialTracks holds positions in this list; empty tracks are skipped
    // but still counted.
    for (int t = 0; t < list->size(); ++t) {
        const GpsTrack& track = list->at(t);
        if (track.points.isEmpty())
            continue;
        auto* path = new Path(track);
        // binary_search needs partialTracks in ascending order. With positions 1 and 4 in it, the
        // second and fifth track get the addition to their name.
        if (std::binary_search(shortfall.partialTracks.cbegin(), shortfall.partialTracks.cend(), t))
            path->setName(path->name() + tr(" (unvollständig)"));
        path->setLocked(true);
        GeoObjectManager::instance()->addObject(path);
    }
    GeoObjectManager::instance()->sendSigObjectListChanged();
    showPage(donePage);
}

bool WinGPS_Assistent::keepPartialTracks(const GPSModels::TrackShortfall& shortfall)
{
    // The device's own text, if there is one, goes on a line before the count: 500 points listed
    // and 120 missing read as 380 of 500.
    QString text = current->takeErrorText();
    if (!text.isEmpty())
        text += QLatin1Char('\n');
    text += tr("Es wurden nur %1 von %2 Trackpunkten übertragen.\n")
                .arg(shortfall.listedPoints - shortfall.missingPoints)
                .arg(shortfall.listedPoints);
    text += shortfall.partialTracks.size() > 1 ? tr("Sollen die unvollständigen Tracks trotzdem übernommen werden?")
                                               : tr("Soll der unvollständige Track trotzdem übernommen werden?");
    // No is the default, and every answer but Yes refuses the tracks.
    const auto answer = promptMessage(PromptIcon::Question, this, tr("Übertragung unvollständig"), text,
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void WinGPS_Assistent::slotLoadAllRoutes()
{
    current->takeErrorText();
    std::unique_ptr<GpsRouteList> list;
    {
        WaitCursor wait;
        list = current->loadRoutes();
    }
    if (!list) {
        deviceFailure();
        return;
    }
    GeoObjectManager* manager = GeoObjectManager::instance();
    for (const GpsRoute& route : *list) {
        auto* path = new Path(route);
        if (path->name().isEmpty())
            path->setName(tr("Route"));
        path->setLocked(true);
        manager->addObject(path);
        if (ui.radio_WPnone->isChecked())
            continue;
        // j numbers the waypoint and the path point alike, so Path must create its points in
        // waypoint order; the null check below covers a path with fewer points.
        for (int j = 0; j < route.waypoints.size(); ++j) {
            const GpsWaypoint& w = route.waypoints.at(j);
            if (w.hasDescription)
                continue;
            // Names with the prefix are skipped: with "WP", WP003 gets no point object and HUT
            // gets one.
            if (ui.radio_WPcustom->isChecked()) {
                if (w.name.startsWith(ui.line_WPstart->text()))
                    continue;
            } else if (!ui.radio_WPall->isChecked()) {
                continue;
            }
            PathPoint* pathPoint = path->pointAt(j);
            if (!pathPoint)
                continue;
            auto* poi = new POI(1, 2);
            poi->setArrowType(0);
            poi->setName(w.name);
            poi->setText(2, w.name);
            poi->setMapPosition(path->pointPosition(j));
            poi->setLocked(true);
            manager->addObject(poi);
            // Links both ways: the path point stores the id of the new point object, which in turn
            // lists the path.
            pathPoint->setLinkID(poi->id.toUInt64());
            poi->addLinkedId(path->id);
        }
    }
    manager->sendSigObjectListChanged();
    showPage(donePage);
}

void WinGPS_Assistent::slotLoadAllWaypoints()
{
    current->takeErrorText();
    std::unique_ptr<GpsWaypointList> list;
    {
        WaitCursor wait;
        list = current->loadWaypoints();
    }
    if (!list) {
        deviceFailure();
        return;
    }
    GeoObjectManager* manager = GeoObjectManager::instance();
    for (const GpsWaypoint& w : *list) {
        // The snapshot is taken before the waypoint is added, so each waypoint gets its own undo
        // step: three waypoints give three commands. Without an undo stack the import goes on.
        if (QtUndoStack* stack = QtUndoStack::instance()) {
            auto* command = new CmdGomChanged(QCoreApplication::translate("Objektfenster", "Objekt erstellt"));
            command->setObjectList(manager->snapshot());
            stack->push(command);
        }
        auto* poi = new POI(w);
        poi->setLocked(true);
        if (poi->name().isEmpty())
            manager->addObjectNamed(poi, tr("WP"));
        else
            manager->addObject(poi);
        manager->sendSigObjectListChanged();
    }
    manager->sendSigObjectListChanged();
    showPage(donePage);
}

// Exports

void WinGPS_Assistent::slotExportTrack()
{
    if (!checkSelection(false))
        return;
    GpsTrackList tracks;
    QStringList used;
    tracksTooLong = false;
    // Reads the limit from its edit once more, so that the comparison uses the number the page
    // shows now.
    slotMaxTrackPointsChanged();
    const int limit = current->getMaxTrackPoints();
    QChar letter = QLatin1Char('A');
    for (KtGeoObject* object : GeoObjectManager::instance()->selectedObjects()) {
        if (object->type() != pathKind)
            continue;
        std::unique_ptr<GpsTrack> track = static_cast<Path*>(object)->toGpsTrack();
        if (!track)
            continue;
        // 13 is the longest result of the renaming below: 10 characters plus a suffix of 3.
        QString name = track->name().left(13);
        if (!checkName("Der Track ", name))
            return;
        for (const QString& other : used) {
            if (name != other)
                continue;
            // A duplicate gets "-", a letter and "0" at positions 10 to 12; a shorter name gets them
            // appended, so that the device does not overwrite one track with the other.
            const QString suffix = QStringLiteral("-") + letter + QLatin1Char('0');
            // Two lines called "Wanderung-Nord" are both cut to "Wanderung-Nor"; the second
            // becomes "Wanderung--A0". A second "Tour" becomes "Tour-A0".
            name = name.size() >= 10 ? name.left(10) + suffix : name + suffix;
            // The letter moves on with each duplicate, also across different names, so each one
            // gets a suffix of its own.
            letter = QChar(letter.unicode() + 1);
        }
        used << name;
        track->setName(name);
        if (track->pointCount() > limit)
            tracksTooLong = true;
        tracks.append(*track);
    }
    if (tracksTooLong) {
        const QString title = tr("Maximale Anzahl Trackpunkte wird überschritten");
        // One question covers all tracks. If the device can split, Yes and No both send and only
        // the splitting differs; other answers cancel.
        if (current->canSplitTracks()) {
            const auto answer = promptMessage(PromptIcon::Question, this, title,
                tr("Die zu übertragenden Linien sind teilweise länger als die eingestellte Maximallänge.\nSollen diese "
                   "Linien aufgeteilt werden?"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
            if (answer != QMessageBox::Yes && answer != QMessageBox::No) {
                transferCancelled();
                return;
            }
            current->setDistributeTrackPoints(answer == QMessageBox::Yes);
        } else {
            const auto answer = promptMessage(PromptIcon::Question, this, title,
                tr("Die zu übertragenden Linien sind teilweise länger als die eingestellte Maximallänge.\n Soll die "
                   "Linie trotzdem übertragen werden?"),
                QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Yes);
            if (answer != QMessageBox::Yes) {
                transferCancelled();
                return;
            }
            // Switched off explicitly, since the setting lives in the model and outlasts a single
            // export.
            current->setDistributeTrackPoints(false);
        }
    }
    current->takeErrorText();
    bool sent;
    {
        WaitCursor wait;
        sent = current->sendTracks(tracks);
    }
    if (sent)
        information(tr("Übertragung erfolgreich"),
            tr("Die von Ihnen ausgewählten Tracks wurden erfolgreich zum GPS übertragen."));
    else
        deviceFailure();
    // Also after a failure, so that the user can go on without a successful transfer. An export
    // that stops earlier does not get here.
    ui.button_Continue_6->setEnabled(true);
}

void WinGPS_Assistent::slotExportRoute()
{
    if (!checkSelection(false))
        return;
    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    GpsRouteList routes;
    // The letter counts the lines when more than one object is selected; 0 means no letter, and it
    // then stays 0. Points count in the size too: one line and one point already start at 'a'.
    char letter = selected.size() < 2 ? 0 : 'a';
    const bool distribute = current->modelName() == kNavibe;
    for (KtGeoObject* object : selected) {
        if (object->type() != pathKind)
            continue;
        const auto* path = static_cast<Path*>(object);
        // One line may add several routes, so this marks where its own begin.
        const int first = routes.size();
        path->appendGpsRoute(routes, letter, current->getMaxRoutePoints(), distribute);
        QString name = path->name();
        const QString before = name;
        if (!checkName("Die Route ", name))
            return;
        // A changed name means that the user chose the replacement; it is applied to this line's
        // routes only. If two routes stood in the list before, it starts at index 2.
        if (name != before)
            for (int i = first; i < routes.size(); ++i)
                routes[i].setName(replaceInvalidNameCharacters(routes[i].name()));
        if (letter)
            ++letter;
    }
    if (routes.isEmpty()) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
            tr("Es müssen Linien selektiert sein, die als Wegpunkte exportiert werden können!"));
        return;
    }
    current->takeErrorText();
    bool sent;
    {
        WaitCursor wait;
        sent = current->sendRoutes(routes);
    }
    if (sent)
        information(tr("Übertragung erfolgreich"),
            tr("Die von Ihnen ausgewählten Routen wurden erfolgreich zum GPS übertragen."));
    else
        deviceFailure();
    ui.button_Continue_7->setEnabled(true);
}

void WinGPS_Assistent::slotExportWaypoints()
{
    if (!checkSelection(true))
        return;
    GpsWaypointList waypoints;
    // Suffix letters for duplicates: fast changes each time and slow after every Z, giving -AA,
    // -AB up to -AZ, then -BA. They run on across different names.
    QChar fast = QLatin1Char('A');
    QChar slow = QLatin1Char('A');
    const int length = maxWaypointNameLength();
    for (KtGeoObject* object : GeoObjectManager::instance()->selectedObjects()) {
        if (object->type() != pointKind)
            continue;
        GpsWaypoint waypoint = static_cast<POI*>(object)->toGpsWaypoint();
        QString name = waypoint.name.left(length);
        if (!checkName("Der Wegpunkt ", name))
            return;
        for (const GpsWaypoint& other : waypoints) {
            if (name != other.name)
                continue;
            const QString suffix = QStringLiteral("-") + slow + fast;
            // The result stays within length. With a length of 10, a second "Hut" becomes
            // "Hut-AA", while a second "Gipfelkreu" keeps 7 characters and would become
            // "Gipfelk-AA".
            if (name.size() < length - 3)
                name += suffix;
            else
                name = (name + "     ").left(length - 3) + suffix;
            if (fast == QLatin1Char('Z')) {
                fast = QLatin1Char('A');
                slow = QChar(slow.unicode() + 1);
            } else {
                fast = QChar(fast.unicode() + 1);
            }
        }
        waypoint.name = name;
        waypoints.append(waypoint);
    }
    current->takeErrorText();
    bool sent;
    {
        WaitCursor wait;
        sent = current->sendWaypoints(waypoints);
    }
    if (sent)
        information(tr("Übertragung erfolgreich"),
            tr("Die von Ihnen ausgewählten Wegpunkte wurden erfolgreich zum GPS übertragen."));
    else
        deviceFailure();
    ui.button_Continue_8->setEnabled(true);
}

void WinGPS_Assistent::slotExportTrackE()
{
    if (!checkSelection(false))
        return;
    // Must precede exportTracks, which takes no argument and gets the limit through this setter.
    // slotMaxTrackPointsChangedE has put the edited number into current.
    MagellanTransfer::instance()->setMaxTrackPoints(current->getMaxTrackPoints());
    MagellanTransfer::instance()->exportTracks();
    showPage(donePage);
}

void WinGPS_Assistent::slotExportRouteE()
{
    if (!checkSelection(false))
        return;
    // The route limit travels the same way as the track limit and must be set before the export.
    MagellanTransfer::instance()->setMaxRoutePoints(current->getMaxRoutePoints());
    MagellanTransfer::instance()->exportRoutes();
    showPage(donePage);
}
