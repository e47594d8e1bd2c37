/*
 * Builds and labels the 2D map window from one table with a row per action. setupUi walks the
 * table to create the actions and store each pointer in its field, adds the central widget and the
 * status bar, and ends by calling retranslateUi. That method walks the same table through the
 * stored pointers and sets the texts, so it can run again after a language change but needs
 * setupUi to have run first. No action is connected to a slot here.
 */
#include "views/GUI_2D.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMainWindow>
#include <QStatusBar>
#include <QVariant>
#include <QWidget>

namespace {

// Bits joined with | and tested with &, so a new flag needs the next free power of two: Checkable
// | AppShortcut is 1 + 2 = 3, and 3 & StartsDisabled is 0, which leaves that action enabled.
enum Flag { Checkable = 1, AppShortcut = 2, StartsDisabled = 4 };

struct ActionRow {
    // Pointer to the field of Ui_GUI_2D that receives the action. Two rows with the same member
    // would overwrite each other's pointer, and an action field without a row would stay null.
    QAction* Ui_GUI_2D::*member;
    const char* name;
    // Both the German text shown without a translation and the lookup key in the context, so
    // changing it here loses the matching translation until the translation files follow.
    const char* text;
    const char* toolTip; // null: none
    // This column binds the keys; a key named in the tool tip is display text only. In
    // "Ctrl+Alt++" the last plus is the key itself.
    const char* shortcut; // null: none
    const char* icon; // below ":/Orbel_Icons/Orbel_Icons/"; null: none
    int flags;
};

// In creation order. The four insert icons keep their u with a combining diaeresis (U+0308), as
// the resource paths do.
const ActionRow rows[] = {
    { &Ui_GUI_2D::AShowGrid, "AShowGrid", "Koordinatengitter anzeigen", "Koordinatengitter anzeigen (AltGr+K)",
        "Ctrl+Alt+K", "grid.png", Checkable },
    { &Ui_GUI_2D::AScaleBar, "AScaleBar", "Maßstabsbalken anzeigen", "Maßstabsbalken anzeigen (AltGr+B)", "Ctrl+Alt+B",
        "KM_leiste.png", Checkable },
    { &Ui_GUI_2D::AViewAll, "AViewAll", "Gesamtansicht", "Gesamtansicht (AltGr+G)", "Ctrl+Alt+G", "gesamtansicht2.png",
        0 },
    { &Ui_GUI_2D::A2D3D, "A2D3D", "Aktuelle 2D-Position in 3D-Ansicht anzeigen",
        "Aktuelle 2D-Position in 3D-Ansicht anzeigen (AltGr+3)", "Ctrl+Alt+3", "2d_3d.png", 0 },
    { &Ui_GUI_2D::A3D2D, "A3D2D", "Aktuelle 3D-Position in 2D-Ansicht anzeigen",
        "Aktuelle 3D-Position in 2D-Ansicht anzeigen (AltGr+2)", "Ctrl+Alt+2", "3d_2d.png", 0 },
    { &Ui_GUI_2D::ACopy, "ACopy", "In Zwischenablage kopieren", "In Zwischenablage kopieren (Strg+C)", "Ctrl+C",
        "zwischenablage.png", 0 },
    { &Ui_GUI_2D::APrint, "APrint", "Drucken...", "Drucken (Strg+P)", "Ctrl+P", "print.png", 0 },
    { &Ui_GUI_2D::ASave, "ASave", "Als Bilddatei speichern...", "Als Bilddatei speichern (F8)", "F8", "screenshot.png",
        0 },
    { &Ui_GUI_2D::APrinterSetup, "APrinterSetup", "Druckereinstellungen...", nullptr, nullptr, nullptr, 0 },
    { &Ui_GUI_2D::AClose, "AClose", "Schließen", "Schließen (Strg+W)", "Ctrl+W", nullptr, 0 },
    { &Ui_GUI_2D::AZoom, "AZoom", "Karte vergrößern", "Karte vergrößern (AltGr+Plus)", "Ctrl+Alt++", "lupe_in.png",
        Checkable },
    { &Ui_GUI_2D::APan, "APan", "Karte verschieben", "Karte verschieben (AltGr+V)", "Ctrl+Alt+V", "pan.png",
        Checkable },
    { &Ui_GUI_2D::ADistance, "ADistance", "Strecke und Winkel messen", "Strecke und Winkel messen (AltGr+S)",
        "Ctrl+Alt+S", "zirkel.png", Checkable },
    { &Ui_GUI_2D::AArea, "AArea", "Fläche messen", "Fläche messen (AltGr+F)", "Ctrl+Alt+F", "flaeche_messen.png",
        Checkable },
    { &Ui_GUI_2D::ASelect, "ASelect", "Objekt auswählen", "Objekt auswählen (AltGr+W)", "Ctrl+Alt+W",
        "Auswahlwerkzeug.png", Checkable },
    { &Ui_GUI_2D::AZoomOut, "AZoomOut", "Karte verkleinern", "Karte verkleinern (AltGr+Minus)", "Ctrl+Alt+-",
        "lupe_out.png", Checkable },
    { &Ui_GUI_2D::AProfile, "AProfile", "Höhenprofil", "Höhenprofil (Alt+H)", "Alt+H", "hoehenprofil.png", 0 },
    { &Ui_GUI_2D::APrintLine, "APrintLine", "Drucken entlang einer Linie...", nullptr, nullptr, nullptr, 0 },
    { &Ui_GUI_2D::actionAddPointAtEnd, "actionAddPointAtEnd", "Punkt am Ende anfügen",
        "Punkt am Ende anfügen (Strg+Ende)", nullptr, "punkt_einfu\u0308gen_am_ende.png", Checkable },
    { &Ui_GUI_2D::actionAddPointAtBegin, "actionAddPointAtBegin", "Punkt am Anfang anfügen",
        "Punkt am Anfang anfügen (Strg+Pos1)", nullptr, "punkt_einfu\u0308gen_am_anfang.png", Checkable },
    { &Ui_GUI_2D::actionAddPointBeforeCurrentPos, "actionAddPointBeforeCurrentPos",
        "Punkt vor aktueller Position einfügen", "Punkt vor aktueller Position einfügen (Strg+Minus)", nullptr,
        "punkte_einfu\u0308gen_vor_a_A.png", Checkable },
    { &Ui_GUI_2D::actionAddPointAfterCurrentPos, "actionAddPointAfterCurrentPos",
        "Punkt nach aktueller Position einfügen", "Punkt nach aktueller Position einfügen (Strg+Plus)", nullptr,
        "punkte_einfu\u0308gen_n_a_A.png", Checkable },
    { &Ui_GUI_2D::actionDelPoint, "actionDelPoint", "Aktuellen Punkt löschen", "Aktuellen Punkt löschen (Entf)",
        nullptr, "punkt_loeschen.png", 0 },
    { &Ui_GUI_2D::actionSplittLine, "actionSplittLine", "Linie auftrennen", "Linie auftrennen (Strg+\"Geteilt Durch\")",
        nullptr, "pfad_splitten.png", 0 },
    { &Ui_GUI_2D::actionReverseLine, "actionReverseLine", "Anfang / Ende vertauschen",
        "Anfang / Ende vertauschen (Strg+Mal)", nullptr, "pfad_umkehren.png", 0 },
    { &Ui_GUI_2D::actionSetRoutingStart, "actionSetRoutingStart", "Startpunkt definieren",
        "Startpunkt definieren (AltGr+Pos1)", "Ctrl+Alt+Home", "flag_start.png", Checkable | AppShortcut },
    { &Ui_GUI_2D::actionSetRoutingEnd, "actionSetRoutingEnd", "Zielpunkt definieren",
        "Zielpunkt definieren (AltGr+Ende)", "Ctrl+Alt+End", "flag_destination.png", Checkable | AppShortcut },
    { &Ui_GUI_2D::actionAddRoutingPoint, "actionAddRoutingPoint", "Zwischenpunkt einfügen",
        "Zwischenpunkt einfügen (AltGr+Einfg)", "Ctrl+Alt+Ins", "flag_yellow.png", Checkable | AppShortcut },
    { &Ui_GUI_2D::actionEndRouting, "actionEndRouting", "Routing beenden und Pfad in Objektmanager übernehmen",
        "Routing beenden und Pfad in Objektmanager übernehmen (AltGr+Enter)", "Ctrl+Alt+Return", "flag_End.png",
        AppShortcut },
    { &Ui_GUI_2D::actionRoundTrip, "actionRoundTrip", "Rundroute", "Rundroute (AltGr+R)", "Ctrl+Alt+R", "roudtrip.png",
        Checkable | AppShortcut },
    { &Ui_GUI_2D::actionZoomOnSelection, "actionZoomOnSelection", "Zoom auf Auswahl", "Zoom auf Auswahl (AltGr+A)",
        "Ctrl+Alt+A", "auswahl-zoomen.png", StartsDisabled },
    { &Ui_GUI_2D::actionFullscreen, "actionFullscreen", "Vollbild", "Vollbild (Alt+V)", "Alt+V", "FullScreen.png",
        Checkable },
    { &Ui_GUI_2D::actionSetBridge, "actionSetBridge", "Tunnel / Brücke zwischen zwei selektierten Punkten einrichten",
        nullptr, nullptr, "tunnel.png", 0 },
    { &Ui_GUI_2D::actionDelBridge, "actionDelBridge", "Tunnel / Brücke mit selektiertem Punkt löschen", nullptr,
        nullptr, "tunnel entfernen.png", 0 },
    { &Ui_GUI_2D::actionShowPhotoLayer, "actionShowPhotoLayer", "Photolayer", nullptr, nullptr, "images.png",
        Checkable },
    { &Ui_GUI_2D::actionDia, "actionDia", "Diashow mit verknüpften Bild-POIs entlang einer Linie.", nullptr, nullptr,
        "Diashow.png", 0 },
};

// Turns a null table entry into an empty string, so that optional columns can be passed straight
// on.
QString translated(const char* text)
{
    return text ? QCoreApplication::translate("GUI_2D", text) : QString();
}

} // namespace

void Ui_GUI_2D::setupUi(QMainWindow* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("GUI_2D"));
    window->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/2D_modus.png")));
    for (const ActionRow& row : rows) {
        auto* action = new QAction(window);
        action->setObjectName(QString::fromLatin1(row.name));
        // The name is also kept as a dynamic property, readable with property("name") next to
        // objectName().
        action->setProperty("name", QString::fromLatin1(row.name));
        action->setCheckable((row.flags & Checkable) != 0);
        action->setEnabled((row.flags & StartsDisabled) == 0);
        if (row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        // Without this a shortcut keeps Qt's default window context and fires only while its
        // window is active; the routing actions also react when another window of the application
        // is active.
        if (row.flags & AppShortcut)
            action->setShortcutContext(Qt::ApplicationShortcut);
        // Decoded as UTF-8 because U+0308 takes two bytes there, which Latin-1 would read as two
        // separate characters and so miss the resource.
        if (row.icon)
            action->setIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/") + QString::fromUtf8(row.icon)));
        window->addAction(action);
        // retranslateUi reads the action back through this field, so it has to be filled before
        // the call at the end.
        this->*row.member = action;
    }
    // The window owns its central widget and deletes it once setCentralWidget installs another, so
    // this pointer must not be used after the replacement.
    widget = new QWidget(window);
    widget->setObjectName(QStringLiteral("widget"));
    window->setCentralWidget(widget);
    status = new QStatusBar(window);
    status->setObjectName(QStringLiteral("status"));
    window->setStatusBar(status);
    retranslateUi(window);
}

// Overwrites texts, icon texts and tool tips with those of the current translators; checked and
// enabled states stay as they are.
void Ui_GUI_2D::retranslateUi(QMainWindow* window)
{
    window->setWindowTitle(translated("2D-Ansicht"));
    for (const ActionRow& row : rows) {
        QAction* action = this->*row.member;
        action->setText(translated(row.text));
        // Set explicitly because QAction would otherwise derive the icon text from the text and
        // strip the "...", as in "Drucken...". Full screen takes its tool tip instead, so its
        // label reads "Vollbild (Alt+V)".
        action->setIconText(translated(row.member == &Ui_GUI_2D::actionFullscreen ? row.toolTip : row.text));
        // Rows without a tool tip are left alone: QAction then falls back to its text, so
        // actionSetBridge shows its own label.
        if (row.toolTip)
            action->setToolTip(translated(row.toolTip));
    }
    ACopy->setStatusTip(translated("In Zwischenablage kopieren"));
}
