/*
 * Creates the 3D map window's actions from a constant table, then its central widget and status
 * bar. setupUi fills the action fields row by row and calls retranslateUi last, which reaches the
 * actions through those fields; it may be called again for another language, but not before
 * setupUi. Beyond the texts, the table also decides which actions start checked or disabled.
 */
#include "views/GUI_3D.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMainWindow>
#include <QStatusBar>
#include <QVariant>
#include <QWidget>

namespace {

// Combined as bits: the map action's Checkable | Checked is 1 + 2 = 3, the flight action's
// Checkable | Disabled is 1 + 4 = 5. Checked is meant to go together with Checkable.
enum Flag { Checkable = 1, Checked = 2, Disabled = 4, NoNameProperty = 8 };

struct ActionRow {
    QAction* Ui_GUI_3D::*member;
    const char* name;
    // Null for ALight and AFlight, whose label then comes from the icon text, since
    // QAction::text() falls back to it when the text is empty.
    const char* text; // null: none
    const char* iconText; // null: the text
    const char* toolTip; // null: none
    const char* shortcut; // null: none
    const char* icon; // below ":/Orbel_Icons/Orbel_Icons/"; null: none
    int flags;
};

// In the form's order.
const ActionRow rows[] = {
    { &Ui_GUI_3D::ACopy, "ACopy", "In Zwischenablage kopieren", nullptr, "In Zwischenablage kopieren (Strg+C)",
        "Ctrl+C", "zwischenablage.png", 0 },
    { &Ui_GUI_3D::ASave, "ASave", "Als Bilddatei speichern...", nullptr, "Als Bilddatei speichern (F8)", "F8",
        "screenshot.png", 0 },
    { &Ui_GUI_3D::APrint, "APrint", "Drucken...", nullptr, "Drucken (Strg+P)", "Ctrl+P", "print.png", 0 },
    { &Ui_GUI_3D::A2D3D, "A2D3D", "Aktuelle 2D-Position in 3D-Ansicht anzeigen", nullptr,
        "Aktuelle 2D-Position in 3D-Ansicht anzeigen (AltGr+3)", "Ctrl+Alt+3", "2d_3d.png", 0 },
    { &Ui_GUI_3D::A3D2D, "A3D2D", "Aktuelle 3D-Position in 2D-Ansicht anzeigen", nullptr,
        "Aktuelle 3D-Position in 2D-Ansicht anzeigen (AltGr+2)", "Ctrl+Alt+2", "3d_2d.png", 0 },
    { &Ui_GUI_3D::ABirdView, "ABirdView", "Draufsicht", nullptr, "Draufsicht (Strg+9)", "Ctrl+9",
        "vogelperspektive.png", 0 },
    { &Ui_GUI_3D::AStraight, "AStraight", "Blick horizontal ausrichten", nullptr,
        "Blick horizontal ausrichten (Strg+5)", "Ctrl+5", "horizont.png", 0 },
    { &Ui_GUI_3D::ALeft, "ALeft", "Blick 90° nach links drehen", nullptr, "Blick 90° nach links drehen (Strg+4)",
        "Ctrl+4", "pfeil_nach_links.png", 0 },
    { &Ui_GUI_3D::ARight, "ARight", "Blick 90° nach rechts drehen", nullptr, "Blick 90° nach rechts drehen (Strg+6)",
        "Ctrl+6", "pfeil_n_rechts.png", 0 },
    { &Ui_GUI_3D::APrintSetup, "APrintSetup", "Druckereinstellungen...", nullptr, nullptr, nullptr, nullptr, 0 },
    { &Ui_GUI_3D::AClose, "AClose", "Schließen", nullptr, "Schließen (Strg+W)", "Ctrl+W", nullptr, 0 },
    { &Ui_GUI_3D::AViewAll, "AViewAll", "Startansicht", nullptr, "Startansicht (Strg+7)", "Ctrl+7", "Haus.png", 0 },
    { &Ui_GUI_3D::AGreen, "AGreen", "Grünes Höhenmodell", nullptr, nullptr, nullptr, nullptr, Checkable },
    { &Ui_GUI_3D::AMap, "AMap", "Topographische Karte 1:25000", nullptr, nullptr, nullptr, nullptr,
        Checkable | Checked },
    { &Ui_GUI_3D::ACamWin, "ACamWin", "3D-Perspektive", nullptr, nullptr, nullptr, "kompass3.png", Checkable },
    { &Ui_GUI_3D::ALight, "ALight", nullptr, "Sonnenstand", "Sonnenstand (Alt+L)", "Alt+L", "sonne.png", Checkable },
    { &Ui_GUI_3D::AFlight, "AFlight", nullptr, "3D-Flug", "3D-Flug (F6)", "F6", "Flugmodus.png", Checkable | Disabled },
    { &Ui_GUI_3D::AFog, "AFog", "Mit Nebel darstellen", nullptr, nullptr, nullptr, nullptr, Checkable },
    { &Ui_GUI_3D::actionFullscreen, "actionFullscreen", "Vollbild", "Vollbild (Alt+V)", "Vollbild (Alt+V)", "Alt+V",
        "FullScreen.png", Checkable | NoNameProperty },
};

QString translated(const char* text)
{
    return text ? QCoreApplication::translate("GUI_3D", text) : QString();
}

} // namespace

void Ui_GUI_3D::setupUi(QMainWindow* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("GUI_3D"));
    // Only a starting size: a size the caller wants to restore has to be applied after setupUi, or
    // this line replaces it.
    window->resize(655, 543);
    window->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/3D_modus.png")));
    for (const ActionRow& row : rows) {
        auto* action = new QAction(window);
        action->setObjectName(QString::fromLatin1(row.name));
        // actionFullscreen is the one row that gets no "name" property; it can be identified by
        // its objectName only.
        if (!(row.flags & NoNameProperty))
            action->setProperty("name", QString::fromLatin1(row.name));
        action->setCheckable((row.flags & Checkable) != 0);
        // Comes after setCheckable because only a checkable action can be checked. Nothing is
        // connected to the new action yet, so the map action starts checked without any slot
        // running.
        action->setChecked((row.flags & Checked) != 0);
        action->setEnabled((row.flags & Disabled) == 0);
        // The default window context stays, so keys the 2D form also uses, such as F8 or Ctrl+C,
        // go to the window that is active.
        if (row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        if (row.icon)
            action->setIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/") + QString::fromUtf8(row.icon)));
        window->addAction(action);
        this->*row.member = action;
    }
    widget = new QWidget(window);
    widget->setObjectName(QStringLiteral("widget"));
    window->setCentralWidget(widget);
    status = new QStatusBar(window);
    status->setObjectName(QStringLiteral("status"));
    window->setStatusBar(status);
    retranslateUi(window);
}

void Ui_GUI_3D::retranslateUi(QMainWindow* window)
{
    window->setWindowTitle(translated("3D-Ansicht"));
    for (const ActionRow& row : rows) {
        QAction* action = this->*row.member;
        action->setText(translated(row.text));
        // The icon text wins over the text when both exist: full screen has the text "Vollbild"
        // but the icon text "Vollbild (Alt+V)", while ACopy has none and repeats its text.
        action->setIconText(translated(row.iconText ? row.iconText : row.text));
        if (row.toolTip)
            action->setToolTip(translated(row.toolTip));
    }
}
