/*
 * Builds the object manager window from a table: each row of actionRows describes one QAction, and
 * setupUi turns the rows into actions, then creates the tree, toolbars and menus and places the
 * actions in them. Texts are left to retranslateUi, which setupUi calls last and which walks the
 * same table again. The order of the table matters there, since a row's position decides whether
 * its action gets a name property and icon text.
 */
#include "OrbelGUI/objectmanager/GUI_Object.h"

#include "OrbelGUI/objectmanager/ObjectListView.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVariant>

namespace {

// Bits that can be combined; 0 means enabled, visible and not checkable, as a new QAction is.
// editRedoAction has Off | Invisible = 6, so it starts not checkable, disabled and hidden.
enum Flags { Checkable = 1, Off = 2, Invisible = 4 };
// What's This: none, the tool tip without its bracketed shortcut, or the text.
enum WhatsThis { NoWhatsThis, ToolTipText, ActionText };

// One action as constant data without a live object, so that the same rows serve both creation and
// later translation.
struct ActionRow {
    // The form's member that receives the action; applied with this->*, it works for whichever
    // form object runs the code.
    QAction* Ui_GUIObject::*member;
    const char* name;
    // German source text and at the same time the key of its translation: a change here loses the
    // translations made for the old text. "&" marks the mnemonic letter.
    const char* text;
    // Null for an action without a shortcut. The tool tip spells the keys out on its own ("Strg+T"
    // for "Ctrl+T"), so the two have to be changed together.
    const char* shortcut;
    char context; // 'A' application, 'W' widget, 0 window
    // Null leaves the tool tip that Qt derives from the action's text. A row with ToolTipText
    // needs one, as its What's This is cut from it.
    const char* toolTip;
    // File name below the resource folder that setupUi puts in front; null for no icon.
    const char* icon;
    int flags;
    WhatsThis whatsThis;
};

// In the order of the form: the rows up to datei_Projekt_Container_expand_Action carry their name
// as a property and their text as icon text.
const ActionRow actionRows[] = {
    { &Ui_GUIObject::createTextPointAction, "createTextPointAction", "Textpunkt", "Ctrl+T", 'A',
        "Textpunkt erstellen (Strg+T)", "textschild.png", Checkable, ToolTipText },
    { &Ui_GUIObject::createImagePointAction, "createImagePointAction", "Bildpunkt", "Ctrl+B", 'A',
        "Bildpunkt erstellen (Strg+B)", "bild_auf3d.png", Checkable, ToolTipText },
    { &Ui_GUIObject::createMarkerPointAction, "createMarkerPointAction", "Markierung", "Ctrl+M", 'A',
        "Markierung erstellen (Strg+M)", "marker.png", Checkable, ToolTipText },
    { &Ui_GUIObject::createAnnotationAction, "createAnnotationAction", "Beschriftung", "Ctrl+R", 'A',
        "Beschriftung erstellen (Strg+R)", "text_auf_2d.png", Checkable, ToolTipText },
    { &Ui_GUIObject::usePointDigiModusAction, "usePointDigiModusAction", "Aktiviere Mehrfachmodus", "Ctrl+0", 'A',
        "Der Mehrfachmodus bietet Ihnen die Möglichkeit schnell mehrere Objekte eines Typs zu erstellen. (Strg+0)",
        "punkt_setzen_mehrfach.png", Checkable, ToolTipText },
    { &Ui_GUIObject::fileImportAction, "fileImportAction", "Daten &importieren...", "Ctrl+I", 'A',
        "Daten importieren (Strg+I)", nullptr, 0, NoWhatsThis },
    { &Ui_GUIObject::fileExportAction, "fileExportAction", "Daten &exportieren...", "Ctrl+E", 'A',
        "Daten exportieren (Strg+E)", nullptr, 0, NoWhatsThis },
    { &Ui_GUIObject::createLineAction, "createLineAction", "Linie", "Ctrl+L", 'A', "Linie erstellen (Strg+L)",
        "draw_line.png", 0, ToolTipText },
    { &Ui_GUIObject::createPolygonAction, "createPolygonAction", "Fläche", "Ctrl+F", 'A', "Fläche erstellen (Strg+F)",
        "draw_poly.png", 0, ToolTipText },
    { &Ui_GUIObject::fileConvertPOIAction, "fileConvertPOIAction", "Konvertiere Objekt ... ", "Alt+U", 'A',
        "Konvertiere Objekt (Strg+G)", "Obejkt_konvertieren.png", Off, ActionText },
    { &Ui_GUIObject::editCopyObjectAction, "editCopyObjectAction", "Objekt duplizieren", "Ctrl+D", 'A',
        "Objekt duplizieren (Strg+D)", "copy.png", Off, ActionText },
    { &Ui_GUIObject::editDeleteObjectAction, "editDeleteObjectAction", "Objekt löschen", "Shift+Del", 'A',
        "Objekt löschen (Umschalt+Entf)", "papierkorb.png", Off, ActionText },
    { &Ui_GUIObject::editFocus2DAction, "editFocus2DAction", "Objekt in 2D-Ansicht zeigen", "Ctrl+2", 'A',
        "Objekt in 2D-Ansicht zeigen (Strg+2)", "2D_modus.png", Off, ActionText },
    { &Ui_GUIObject::editFocus3DAction, "editFocus3DAction", "Objekt in 3D-Ansicht zeigen", "Ctrl+3", 'A',
        "Objekt in 3D-Ansicht zeigen (Strg+3)", "3D_modus.png", Off, ActionText },
    { &Ui_GUIObject::fileCloseObjectManagerAction, "fileCloseObjectManagerAction", "Objekt-Manager schließen", "Ctrl+W",
        0, "Objekt-Manager schließen (Strg+W)", nullptr, 0, NoWhatsThis },
    { &Ui_GUIObject::editUndoAction, "editUndoAction", "Rückgängig", "Ctrl+Z", 0, "Rückgängig (Strg+Z)", "undo.png", 0,
        ActionText },
    { &Ui_GUIObject::editRedoAction, "editRedoAction", "Wiederherstellen", "Ctrl+Y", 0, nullptr, "redo.png",
        Off | Invisible, ActionText },
    { &Ui_GUIObject::lockAllAction, "lockAllAction", "Alle sperren", nullptr, 0, nullptr, "locked.png", Off,
        NoWhatsThis },
    { &Ui_GUIObject::hideAllAction, "hideAllAction", "Alle ausblenden", nullptr, 0, nullptr, "unsichtbar.png", Off,
        NoWhatsThis },
    { &Ui_GUIObject::unlockAllAction, "unlockAllAction", "Alle entsperren", nullptr, 0, nullptr, "unlocked.png", Off,
        NoWhatsThis },
    { &Ui_GUIObject::showAllAction, "showAllAction", "Alle einblenden", nullptr, 0, nullptr, "sichtbar.png", Off,
        NoWhatsThis },
    { &Ui_GUIObject::loadProject_Action, "loadProject_Action", "Projekt öffnen...", "Ctrl+O", 'W',
        "Projekt öffnen (Strg+O)", "openproject.png", 0, NoWhatsThis },
    { &Ui_GUIObject::loadAddProjectAction, "loadAddProjectAction", "Projekt &hinzuladen...", "Ctrl+H", 'W',
        "Projekt hinzuladen (Strg+H)", nullptr, 0, NoWhatsThis },
    { &Ui_GUIObject::saveProject_Action, "saveProject_Action", "Projekt &speichern", "Ctrl+S", 'W',
        "Projekt speichern (Strg+S)", "save.png", 0, NoWhatsThis },
    { &Ui_GUIObject::saveProjectAs_Action, "saveProjectAs_Action", "Projekt speichern &unter...", "Ctrl+U", 'W',
        "Projekt speichern unter (Strg+U)", nullptr, 0, NoWhatsThis },
    { &Ui_GUIObject::datei_Projekt_Container_packing_Action, "datei_Projekt_Container_packing_Action",
        "Projekt-Container erstellen...", nullptr, 0, nullptr, nullptr, 0, NoWhatsThis },
    { &Ui_GUIObject::datei_Projekt_Container_expand_Action, "datei_Projekt_Container_expand_Action",
        "Projekt-Container entpacken...", nullptr, 0, nullptr, nullptr, 0, NoWhatsThis },
    { &Ui_GUIObject::actionObjekteigenschaften, "actionObjekteigenschaften", "Objekteigenschaften", nullptr, 0, nullptr,
        "objekteigenschaften.png", Checkable, NoWhatsThis },
    { &Ui_GUIObject::actionCreateFolder, "actionCreateFolder", "Kategorie erstellen", "Ctrl+Alt+O", 'A',
        "Kategorie erstellen (AltGr+O)", "createFolder.png", 0, NoWhatsThis },
    { &Ui_GUIObject::actionTourExportCadenzoII, "actionTourExportCadenzoII", "Tourexport für CADENZO II...", nullptr, 0,
        nullptr, nullptr, 0, NoWhatsThis },
    { &Ui_GUIObject::bearingAction, "bearingAction", "Textpunkt, von POI aus angepeilt", nullptr, 0, nullptr, nullptr,
        0, NoWhatsThis },
    { &Ui_GUIObject::actionCircle, "actionCircle", "Kreisfläche um POI", nullptr, 0, nullptr, nullptr, 0, NoWhatsThis },
    { &Ui_GUIObject::actionShowLocr, "actionShowLocr", "Bildübertragung zu Locr", nullptr, 0, nullptr, "locr.png", 0,
        NoWhatsThis },
    { &Ui_GUIObject::action_GeorefPic, "action_GeorefPic", "Georeferenzierte Bilder importieren...", "Ctrl+Alt+I", 'A',
        nullptr, nullptr, 0, NoWhatsThis },
};

// Rows up to here (exclusive) carry name property and icon text.
constexpr int namedRows = 27;

// A free function, as Ui_GUIObject is no QObject and has no tr of its own. Where no translation is
// found, the German source text comes back.
QString tr(const char* text)
{
    return QCoreApplication::translate("GUIObject", text);
}

} // namespace

void Ui_GUIObject::setupUi(QMainWindow* window)
{
    // A name that the caller has already given the window is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("GUIObject"));
    window->resize(319, 300);
    // The width can vary between 280 and 330 pixels, which includes the 319 set above;
    // QWIDGETSIZE_MAX leaves the height without an upper limit.
    window->setMinimumSize(280, 300);
    window->setMaximumSize(330, QWIDGETSIZE_MAX);
    window->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    window->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/objektmanager.png")));

    for (const ActionRow& row : actionRows) {
        // The window is the parent and deletes the actions with itself; the form only keeps plain
        // pointers.
        auto* action = new QAction(window);
        // Not translated, so that a lookup with findChild or connectSlotsByName does not depend on
        // the language.
        action->setObjectName(QString::fromLatin1(row.name));
        // No QActionGroup is set up for the checkable actions: checking one does not uncheck the
        // others by itself.
        action->setCheckable(row.flags & Checkable);
        action->setEnabled(!(row.flags & Off));
        action->setVisible(!(row.flags & Invisible));
        if (row.icon)
            action->setIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/") + QString::fromLatin1(row.icon)));
        // Rows with context 0 keep QAction's default, Qt::WindowShortcut: Ctrl+Z then needs the
        // action's own window to be active, while Ctrl+T of an 'A' row works from other windows of
        // the application too.
        if (row.context == 'A')
            action->setShortcutContext(Qt::ApplicationShortcut);
        else if (row.context == 'W')
            action->setShortcutContext(Qt::WidgetShortcut);
        // The toolbars and menus below read these members, so the loop has to run before them; a
        // member without a row would still be null there.
        this->*row.member = action;
    }

    widget = new QWidget(window);
    widget->setObjectName(QStringLiteral("widget"));
    gridLayout = new QGridLayout(widget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    // Without spacing and margins the tree reaches the edges of the central widget.
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    objectTree = new ObjectListView(widget);
    objectTree->setObjectName(QStringLiteral("objectTree"));
    // A click on a row already selected, or a double click, starts editing, provided the item's
    // flags allow it.
    objectTree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked);
    objectTree->setTabKeyNavigation(true);
    objectTree->setDragEnabled(true);
    // Limits drops to rows dragged within this tree. ObjectListView::dropEvent handles them itself
    // and moves the objects in the GeoObjectManager along with the rows.
    objectTree->setDragDropMode(QAbstractItemView::InternalMove);
    objectTree->setAlternatingRowColors(true);
    // The mode that ObjectListView::setMultiSelection(false) returns to; the two should stay the
    // same.
    objectTree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    objectTree->setIconSize(QSize(30, 20));
    objectTree->setIndentation(15);
    objectTree->setWordWrap(true);
    // A copy, which takes effect only through setPalette below. The inactive group gets a lighter
    // blue, so the selection stays visible while another window is active.
    QPalette palette = objectTree->palette();
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(94, 129, 188));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(94, 129, 188));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(127, 176, 255));
    objectTree->setPalette(palette);
    gridLayout->addWidget(objectTree, 0, 0);
    window->setCentralWidget(widget);

    CreateToolbar = new QToolBar(window);
    // QMainWindow::saveState and restoreState tell toolbars apart by object name, so a renamed
    // toolbar no longer finds its saved position.
    CreateToolbar->setObjectName(QStringLiteral("CreateToolbar"));
    CreateToolbar->setFloatable(false);
    window->addToolBar(Qt::TopToolBarArea, CreateToolbar);
    // Starts a second row, so EditToolbar lies below CreateToolbar; the break has to come between
    // the two addToolBar calls.
    window->addToolBarBreak(Qt::TopToolBarArea);
    EditToolbar = new QToolBar(window);
    EditToolbar->setObjectName(QStringLiteral("EditToolbar"));
    EditToolbar->setFloatable(false);
    window->addToolBar(Qt::TopToolBarArea, EditToolbar);

    MenuBarEditor = new QMenuBar(window);
    MenuBarEditor->setObjectName(QStringLiteral("MenuBarEditor"));
    window->setMenuBar(MenuBarEditor);
    // The menus appear in the bar in the order of these calls. They have no title yet;
    // retranslateUi sets it.
    const auto menu = [this](const char* name) {
        auto* m = new QMenu(MenuBarEditor);
        m->setObjectName(QString::fromLatin1(name));
        MenuBarEditor->addAction(m->menuAction());
        return m;
    };
    Datei = menu("Datei");
    Bearbeiten = menu("Bearbeiten");
    Erstellen = menu("Erstellen");
    // Gets no entries here, unlike the three menus before it.
    menuMobileDevice = menu("menuMobileDevice");

    // Toolbars and menus share the same QAction objects, so enabling, checking or hiding an action
    // shows in both places at once.
    CreateToolbar->addActions(
        { createImagePointAction, createTextPointAction, createMarkerPointAction, createAnnotationAction });
    CreateToolbar->addSeparator();
    CreateToolbar->addAction(usePointDigiModusAction);
    CreateToolbar->addSeparator();
    CreateToolbar->addActions({ createLineAction, createPolygonAction });
    CreateToolbar->addSeparator();
    CreateToolbar->addAction(actionCreateFolder);
    CreateToolbar->addSeparator();
    CreateToolbar->addAction(actionObjekteigenschaften);

    // editRedoAction is created hidden, so it takes up no place here or in the edit menu until it
    // is made visible.
    EditToolbar->addActions({ editUndoAction, editRedoAction, editCopyObjectAction, fileConvertPOIAction,
        editFocus2DAction, editFocus3DAction, editDeleteObjectAction });
    EditToolbar->addSeparator();
    EditToolbar->addAction(actionShowLocr);

    Datei->addActions({ fileImportAction, fileExportAction, action_GeorefPic, actionTourExportCadenzoII });
    Datei->addSeparator();
    Datei->addActions({ loadProject_Action, loadAddProjectAction, datei_Projekt_Container_expand_Action });
    Datei->addSeparator();
    Datei->addActions({ saveProject_Action, saveProjectAs_Action, datei_Projekt_Container_packing_Action });
    Datei->addSeparator();
    Datei->addAction(fileCloseObjectManagerAction);

    Bearbeiten->addActions({ editUndoAction, editRedoAction });
    Bearbeiten->addSeparator();
    Bearbeiten->addActions({ editCopyObjectAction, editDeleteObjectAction });
    Bearbeiten->addSeparator();
    Bearbeiten->addAction(fileConvertPOIAction);
    Bearbeiten->addSeparator();
    Bearbeiten->addActions({ editFocus2DAction, editFocus3DAction });
    Bearbeiten->addSeparator();
    // All four are created disabled and can be used only once other code enables them.
    Bearbeiten->addActions({ lockAllAction, unlockAllAction, hideAllAction, showAllAction });

    Erstellen->addActions({ createImagePointAction, createTextPointAction, createMarkerPointAction,
        createAnnotationAction, usePointDigiModusAction });
    Erstellen->addSeparator();
    Erstellen->addActions({ createLineAction, createPolygonAction });
    Erstellen->addSeparator();
    Erstellen->addAction(actionCreateFolder);
    Erstellen->addSeparator();
    // These two are offered in this menu only, not in a toolbar.
    Erstellen->addActions({ bearingAction, actionCircle });

    // Last, because it dereferences the actions, tree, toolbars and menus created above.
    retranslateUi(window);
}

// Can be run again after a change of language: each text is made anew from the table, so nothing
// piles up. A text that other code has set on an action in between is overwritten.
void Ui_GUIObject::retranslateUi(QMainWindow* window)
{
    window->setWindowTitle(tr("Objekt-Manager"));
    int index = 0;
    for (const ActionRow& row : actionRows) {
        QAction* action = this->*row.member;
        const QString text = tr(row.text);
        action->setText(text);
        // The keys go through the translation too, so a language can assign others.
        if (row.shortcut)
            action->setShortcut(QKeySequence(tr(row.shortcut)));
        const QString toolTip = row.toolTip ? tr(row.toolTip) : QString();
        if (row.toolTip)
            action->setToolTip(toolTip);
        // Rows 0 to 26. A row inserted among them needs namedRows raised by one, or the last of
        // them loses its name property and icon text.
        if (index < namedRows) {
            action->setProperty("name", tr(row.name));
            // Drops the dots that announce a dialog: "Projekt öffnen..." gives "Projekt öffnen".
            // Only a text that ends exactly in "..." is shortened.
            QString iconText = text;
            if (iconText.endsWith(QLatin1String("...")))
                iconText.chop(3);
            action->setIconText(iconText);
        }
        if (row.whatsThis == ActionText) {
            action->setWhatsThis(text);
        } else if (row.whatsThis == ToolTipText) {
            QString plain = toolTip;
            // Searched from the end, so an earlier bracket in the text survives: "Linie erstellen
            // (Strg+L)" gives "Linie erstellen". Without a bracket the result is -1 and the whole
            // tool tip is used.
            const int bracket = plain.lastIndexOf(QLatin1String(" ("));
            if (bracket >= 0)
                plain.truncate(bracket);
            action->setWhatsThis(plain);
        }
        ++index;
    }
    // After the loop, which has just set the What's This text that is copied here.
    usePointDigiModusAction->setStatusTip(usePointDigiModusAction->whatsThis());
    objectTree->setHeaderLabel(tr("Objektliste"));
    // A dynamic property, not the window title: code that wants this text has to read
    // property("label").
    CreateToolbar->setProperty("label", tr("Objekte erzeugen"));
    EditToolbar->setProperty("label", tr("Objekte bearbeiten"));
    // The letter after "&" opens the menu with Alt; a translation should keep these letters
    // distinct within the bar.
    Datei->setTitle(tr("&Datei"));
    Bearbeiten->setTitle(tr("&Bearbeiten"));
    Erstellen->setTitle(tr("&Erstellen"));
    menuMobileDevice->setTitle(tr("&Mobiles Gerät"));
}
