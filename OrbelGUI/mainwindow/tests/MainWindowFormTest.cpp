// The main window's form on a plain main window: what it creates, names, checks and selects, its
// texts and keys, and its pictures in the compiled-in resources.
#include "MainWindowTestSupport.h"

#include "OrbelGUI/mainwindow/GUI_Orbel.h"
#include "OrbelGUI/mainwindow/GUI_OrbelTables.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtGroup.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "OrbelGUI/mainwindow/OrbelResources.h"

#include <QAction>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace main_window_form_test {

using mainwindowtest::FormWindow;

namespace {

// Pins the form's inventory and its starting state. A control added to the form or taken from it
// changes these numbers, so they and the test's name have to follow.
TEST(MainWindowForm, BuildsSevenTabsOf33GroupsAnd93ButtonsAnd42Actions)
{
    FormWindow form;
    EXPECT_EQ(form.objectName(), QStringLiteral("GUI_Orbel"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Trailboard V5"));
    EXPECT_EQ(form.size(), QSize(1060, 807));
    EXPECT_EQ(form.minimumSize(), QSize(640, 450));

    // Stops the test on a wrong count, because the loop below asks for the tabs by index.
    ASSERT_EQ(form.Ribbon->count(), 7);
    // The blanks belong to the titles, and the letter after "&" is the tab's Alt key, as in
    // "Über&tragen" for Alt+T. The umlauts need fromUtf8 below.
    const char* const tabTitles[] = { "  &Datei  ", "  &Ansicht  ", "  &Erkunden  ", "  &Objekte  ",
        "  &Linie / Fläche  ", "  Über&tragen  ", "  &Hilfe  " };
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(form.Ribbon->tabText(i), QString::fromUtf8(tabTitles[i]));
    // Title and member name differ here: the tab shown as "Erkunden" is tab_Orientieren.
    EXPECT_EQ(form.Ribbon->widget(2), form.tab_Orientieren);
    // findChildren searches all levels, so groups inside the tabs and buttons inside the groups
    // are counted too.
    EXPECT_EQ(form.findChildren<KtGroup*>().size(), 33);
    EXPECT_EQ(form.findChildren<KtButton*>().size(), 93);
    EXPECT_EQ(form.tb_help_debug_getID->parentWidget(), form.groupBox_help_debug);
    EXPECT_EQ(form.groupBox_orien_place->parentWidget(), form.tab_Orientieren);
    EXPECT_EQ(form.groupBox_help_map->title(), QStringLiteral(" Karten"));

    // Direct children only: actions owned by widgets inside the window would otherwise add to the
    // 42.
    const QList<QAction*> actions = form.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(actions.size(), 42);
    // The set drops duplicates, so 42 entries mean that no two actions share a name; two actions
    // without a name would leave at most 41.
    std::set<QString> names;
    for (QAction* action : actions)
        names.insert(action->objectName());
    EXPECT_EQ(names.size(), 42u);
    EXPECT_EQ(form.ActionPedalis2->objectName(), QStringLiteral("ActionPedalis2"));

    // Where the form leaves the window.
    EXPECT_EQ(form.Ribbon->currentWidget(), form.tab_Ansicht);
    EXPECT_EQ(form.widgetStack->currentWidget(), form.Fenster2D);
    EXPECT_EQ(form.widgetStack->count(), 2);
    ASSERT_EQ(form.toolBox->count(), 6);
    EXPECT_EQ(form.toolBox->currentWidget(), form.page_Objekte);
    EXPECT_EQ(form.toolBox->tabPosition(), QTabWidget::East);
    // Qt shows "&&" as one ampersand; a single one would mark a mnemonic instead.
    EXPECT_EQ(form.toolBox->tabText(5), QStringLiteral("Straßen && POI-Anzeige"));
    EXPECT_EQ(form.toolBox->widget(3), form.page_SuchenV5);
    EXPECT_EQ(form.centralWidget(), form.layoutWidget);
    EXPECT_EQ(form.resizeTools->maximumWidth(), 8);
    EXPECT_EQ(form.resizeTools->focusPolicy(), Qt::NoFocus);
}

TEST(MainWindowForm, OnlyGridAndScaleBarStartChecked)
{
    FormWindow form;
    std::set<QString> checkable;
    for (KtButton* button : form.findChildren<KtButton*>()) {
        // Compared for all the buttons, so the test fails both when one of these two starts
        // unchecked and when another one starts checked.
        const bool shouldBeChecked = button == form.tb_look_scale_grid || button == form.tb_look_scale_scalebar;
        EXPECT_EQ(button->isChecked(), shouldBeChecked) << button->objectName().toStdString();
        if (button->isCheckable())
            checkable.insert(button->objectName());
    }
    // The complete list of buttons that stay pressed, 24 in all. A button that gains or loses this
    // property breaks the comparison, whichever way it changed; the order does not matter, as both
    // sides are sets.
    const std::set<QString> expected = { "tb_file_collection_open", "tb_look_map_light", "tb_look_content_layer",
        "tb_look_scale_grid", "tb_look_scale_scalebar", "tb_look_tour_profile", "tb_look_tour_flight",
        "tb_look_tour_dia", "tb_orient_move2d_zoomin", "tb_orient_move2d_zoomout", "tb_orient_move2d_pan",
        "tb_orient_measure_length", "tb_orient_measure_area", "tb_create_object_textpoi", "tb_create_object_picpoi",
        "tb_create_object_marker", "tb_create_object_annotation", "tb_line_points_start", "tb_line_points_before",
        "tb_line_points_after", "tb_line_points_end", "tb_line_analyse_edit", "tb_line_analyse_profile",
        "tb_help_software_assist" };
    EXPECT_EQ(checkable, expected);
    // This search goes through all levels, unlike the count of the 42 actions, so actions of inner
    // widgets must start unchecked too.
    for (QAction* action : form.findChildren<QAction*>())
        EXPECT_FALSE(action->isChecked()) << action->objectName().toStdString();
    EXPECT_TRUE(form.A3D->isCheckable());
    EXPECT_FALSE(form.AOptions->isCheckable());
}

TEST(MainWindowForm, LabelsKeysAndTitles)
{
    FormWindow form;
    EXPECT_EQ(form.tb_look_content_vector->labelText(), QStringLiteral("Straßen\n&& POI"));
    // The line break at the end is part of the label and must survive in the table of texts.
    EXPECT_EQ(form.tb_file_project_open->labelText(), QStringLiteral("Laden\n"));
    EXPECT_EQ(form.tb_transfer_torvik_rideatlas->labelText(), QStringLiteral("TORVIK RIDE\nATLAS starten"));
    EXPECT_EQ(form.tb_look_map_switch->fullTitle(), QStringLiteral("Zwischen 2D und 3D umschalten"));
    EXPECT_EQ(form.tb_look_tour_profile->fullTitle(), QStringLiteral("Höhenprofil"));
    EXPECT_EQ(form.tb_orient_move2d_zoomin->keyShortcut()->key(), QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_Plus));
    EXPECT_EQ(form.tb_look_map_switch->keyShortcut()->key(), QKeySequence(Qt::ALT + Qt::Key_Return));
    // A button without a key has no shortcut object at all, so code that asks for one has to
    // expect null.
    EXPECT_EQ(form.tb_file_project_last->keyShortcut(), nullptr);
    // An application shortcut works from any window of the program, a window shortcut only while
    // its own window is active. ASearch below is of the first kind, ASaveWins of the second.
    EXPECT_EQ(form.tb_orient_move2d_zoomin->keyShortcut()->context(), Qt::ApplicationShortcut);

    EXPECT_EQ(form.ASearch->text(), QStringLiteral("&Suchen..."));
    EXPECT_EQ(form.ASearch->shortcut(), QKeySequence(Qt::ALT + Qt::Key_S));
    EXPECT_EQ(form.ASearch->shortcutContext(), Qt::ApplicationShortcut);
    EXPECT_EQ(form.ASaveWins->shortcutContext(), Qt::WindowShortcut);
    // A dynamic property set besides the object name. For an action without it, such as
    // actionRouting, property() returns an invalid QVariant.
    EXPECT_EQ(form.ASearch->property("name").toString(), QStringLiteral("ASearch"));
    EXPECT_EQ(form.ActionPedalis2->property("name").toString(), QStringLiteral("ActionPedalis2"));
    EXPECT_FALSE(form.actionRouting->property("name").isValid());
    EXPECT_EQ(form.AHelpProduct->iconText(), QStringLiteral("Produktinformation"));
    EXPECT_EQ(form.fileExitAction->whatsThis(), QStringLiteral("Beendet das Programm"));
    EXPECT_EQ(form.ANormWins->shortcut(), QKeySequence(Qt::CTRL + Qt::Key_F9));
}

TEST(MainWindowForm, ComposedToolTipsOfTheRibbon)
{
    FormWindow form;
    const QString switchTip = form.tb_look_map_switch->composedToolTip();
    // This help text is a whole HTML document, so the comparison starts behind the ">" that closes
    // its body tag. The assertion catches -1, with which the search for ">" would start at the
    // wrong place.
    const int body = switchTip.indexOf("<body ");
    ASSERT_GE(body, 0);
    const QString afterBody = switchTip.mid(switchTip.indexOf('>', body) + 1);
    // The key comes first, then the title in bold, then the help text. The angle brackets around
    // the key names are escaped, or rich text would take them for tags.
    EXPECT_TRUE(afterBody.startsWith(QStringLiteral("Schnelltaste : <B>&lt;Alt&gt;+&lt;Eingabetaste&gt;</B><BR><BR>"
                                                    "<B>Zwischen 2D und 3D umschalten</B><BR>")))
        << afterBody.left(200).toStdString();
    EXPECT_TRUE(afterBody.contains(QStringLiteral(
        "Mit dieser Funktion wechseln Sie zwischen der flachen 2D-Ansicht von oben und der 3D-Ansicht des "
        "Geländes.")));

    // Plain help text gets no document around it: key, title and text are joined by line breaks.
    // The title "Laden " has a blank where the label "Laden\n" has its line break.
    EXPECT_EQ(form.tb_file_project_open->composedToolTip(),
        QStringLiteral("Schnelltaste : <B>&lt;Strg&gt;+&lt;O&gt;</B><BR><BR><B>Laden </B><BR><BR>"
                       "Mit dieser Funktion können Sie ein gespeichertes Projekt im YQT-Format einladen."));
    // Without a help text the tip ends after the title and its two line breaks.
    EXPECT_EQ(form.tb_help_debug_getID->composedToolTip(),
        QStringLiteral("Schnelltaste : <B>&lt;Strg&gt;+&lt;F5&gt;</B><BR><BR><B>ID holen</B><BR><BR>"));
    // The document type must stay at the very start, so the key line goes inside the body and not
    // in front of the document.
    EXPECT_TRUE(form.tb_orient_move2d_zoomin->composedToolTip().startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC")));
    // Ctrl+Alt is written as AltGr: the shortcut Ctrl+Alt+Plus of this button reads
    // "<AltGr>+<Plus>".
    EXPECT_TRUE(form.tb_orient_move2d_zoomin->composedToolTip().contains(
        QStringLiteral("Schnelltaste : <B>&lt;AltGr&gt;+&lt;Plus&gt;</B>")));
    // Every button but the two debug tools has a help text of its own.
    for (KtButton* button : form.findChildren<KtButton*>()) {
        if (button != form.tb_help_debug_getID && button != form.tb_help_debug_menu) {
            EXPECT_FALSE(button->toolTip().isEmpty()) << button->objectName().toStdString();
        }
    }
}

TEST(MainWindowForm, RetranslatingKeepsOneShortcutPerButton)
{
    FormWindow form;
    // There are 60 shortcuts for 93 buttons, since not every button has a key.
    const int before = form.findChildren<QShortcut*>().size();
    EXPECT_EQ(before, 60);
    // Sets texts and keys a second time on the finished form. If each call made new shortcuts the
    // count would grow, and Qt treats two enabled shortcuts with the same key in one context as
    // ambiguous and triggers neither as usual.
    form.retranslateUi(&form);
    EXPECT_EQ(form.findChildren<QShortcut*>().size(), before);
    EXPECT_EQ(form.tb_file_project_open->keyShortcut()->key(), QKeySequence(Qt::CTRL + Qt::Key_O));
    EXPECT_EQ(form.tb_look_content_vector->text(), QStringLiteral("Straßen\n&& POI"));
}

TEST(MainWindowForm, PicturesAndStyleSheetAreCompiledIn)
{
    FormWindow form;
    using namespace orbelform;
    for (std::size_t i = 0; i < buttonCount; ++i) {
        // The table holds pointers to members of the form, so each entry leads to the button that
        // was built from it.
        KtButton* button = form.*buttons[i].member;
        // An entry may have no picture; then there is no path to look up and no icon size to
        // expect.
        if (buttons[i].icon) {
            const QString path = QStringLiteral(":/Zenova_Icons/ZenovaGUI/Icon/") + QString::fromUtf8(buttons[i].icon);
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
            EXPECT_EQ(button->iconSize(), QSize(32, 32));
        }
        // Works in both directions: tb_help_debug_menu must have no icon, and each other button in
        // the table must have one.
        EXPECT_EQ(button->icon().isNull(), button == form.tb_help_debug_menu) << buttons[i].name;
    }
    for (std::size_t i = 0; i < actionCount; ++i) {
        // The actions' pictures lie under another resource prefix than those of the buttons and
        // pages.
        if (actions[i].icon) {
            EXPECT_TRUE(
                QFile::exists(QStringLiteral(":/Orbel_Icons/Orbel_Icons/") + QString::fromUtf8(actions[i].icon)))
                << actions[i].icon;
        }
    }
    for (std::size_t i = 0; i < pageCount; ++i)
        EXPECT_TRUE(
            QFile::exists(QStringLiteral(":/Zenova_Icons/ZenovaGUI/Icon/") + QString::fromLatin1(pages[i].icon)));
    // Also the pictures of the smaller windows: the project chooser's folders, the line chooser's
    // steps, the mixed lock, the picture viewer's tool bar and the window pictures.
    for (const char* name :
        { "CursorRechts.png", "CursorRechtsMaske.png", "CursorLinks.png", "CursorLinksMaske.png", "neues_projekt.png",
            "editBookmark.png", "2D_modus 32.png", "3D_modus_32.png", "kt_logo_32px.png", "ordner16px.png",
            "ordner_zu16px.png", "ebenehoch.png", "ebenerunter.png", "mixed_locked.png", "bild_ansicht_ original.png",
            "bild_ansicht_ gross.png", "bild_ansicht_ mittel.png", "bild_ansicht_klein.png", "lupe_in.png",
            "lupe_out.png", "Haus.png", "locr.png", "kticon.png", "print.png", "Diashow.png", "Flugmodus.png" })
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/Orbel_Icons/Orbel_Icons/") + QString::fromLatin1(name))) << name;
    // The profile window's tool buttons and its window icon (set by the 2D window).
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/Orbel_Icons/Orbel_Icons/hoehenprofil.png")));
    for (const char* name : { "2D_32.png", "3D_32.png", "2D3D_32.png", "3D2D_32.png", "hp_pos_32.png",
             "positionsmarke_32.png", "positionsmarke_zentrieren_32.png" })
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/Zenova_Icons/ZenovaGUI/Icon/") + QString::fromLatin1(name)))
            << name;
    // Opening the file only proves that it is there; the rule searched for below shows that it has
    // the expected content.
    QFile style(QStringLiteral(":/Zenova_Styles/style.css"));
    ASSERT_TRUE(style.open(QIODevice::ReadOnly));
    EXPECT_TRUE(style.readAll().contains("QGroupBox:flat"));
}

TEST(MainWindowForm, TabMnemonicsSelectTheirTabs)
{
    FormWindow form;
    form.show();
    form.activateWindow();
    // Qt delivers mnemonics only to the active window, so the keys must wait until the form is
    // shown and active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The form starts on tab_Ansicht, so both keys have to change the tab. The letters come from
    // the titles "&Datei" and "&Erkunden" and change with them.
    QTest::keyClick(&form, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(form.Ribbon->currentWidget(), form.tab_Datei);
    QTest::keyClick(&form, Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(form.Ribbon->currentWidget(), form.tab_Orientieren);
}

} // namespace

} // namespace main_window_form_test
