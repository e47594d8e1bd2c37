/*
 * Builds the main window's form from the tables in orbelform: a row names an object and carries a
 * pointer to the Ui_GUI_Orbel member that receives it. setupUi creates the actions, then the
 * ribbon, then the central area, and sets the texts last by walking the same tables again. A new
 * action, group, button or page therefore needs a member and a table row, while the few exceptions
 * are coded by comparing member pointers. Row order in the tables decides the order on screen.
 */
#include "OrbelGUI/mainwindow/GUI_Orbel.h"

#include "OrbelGUI/mainwindow/GUI_OrbelTables.h"
#include "OrbelGUI/mainwindow/KtButton.h"
#include "OrbelGUI/mainwindow/KtGroup.h"
#include "OrbelGUI/mainwindow/KtRibbon.h"
#include "OrbelGUI/mainwindow/KtTabWidget.h"
#include "app/CompactFont.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <vector>

namespace {

// Fixes the translation context to "GUI_Orbel" for the whole form, table texts included; changing
// it would cut the texts off from their translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("GUI_Orbel", text);
}

// The empty size leaves the choice of size to the icon, and the one file serves as the normal,
// unchecked picture.
QIcon resourceIcon(const QString& path)
{
    QIcon icon;
    icon.addFile(path, QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

} // namespace

// Call it once per form object: a second call would overwrite the member pointers with new
// widgets.
void Ui_GUI_Orbel::setupUi(QMainWindow* mainWindow)
{
    if (mainWindow->objectName().isEmpty())
        mainWindow->setObjectName(QStringLiteral("GUI_Orbel"));
    mainWindow->resize(1060, 807);
    mainWindow->setMinimumSize(QSize(640, 450));
    mainWindow->setWindowIcon(QIcon());

    setupActions(mainWindow);

    layoutWidget = new QWidget(mainWindow);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    verticalLayout_2 = new QVBoxLayout(layoutWidget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    widget = new QWidget(layoutWidget);
    widget->setObjectName(QStringLiteral("widget"));
    verticalLayout = new QVBoxLayout(widget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    // The ribbon goes first because both parts append to verticalLayout; swapped, the ribbon would
    // sit below the map and side panel.
    setupRibbon();
    setupCentralArea();

    verticalLayout_2->addWidget(widget);
    mainWindow->setCentralWidget(layoutWidget);

    // Needs the finished widgets, since it follows the member pointers of actions, groups, buttons
    // and pages.
    retranslateUi(mainWindow);

    // Selected only now that the tabs and pages exist; an index set on an empty widget would have
    // no effect.
    Ribbon->setCurrentIndex(1);
    widgetStack->setCurrentIndex(0);
    toolBox->setCurrentIndex(0);
    // Looks for slots of the form on_<object name>_<signal> on the window and connects them to its
    // children. It runs last because the children must exist and carry their names; renaming an
    // object silently drops such a connection.
    QMetaObject::connectSlotsByName(mainWindow);
}

// Turns table rows into actions owned by the main window. Texts, tool tips and shortcut keys are
// left to retranslateActions.
void Ui_GUI_Orbel::setupActions(QMainWindow* mainWindow)
{
    using namespace orbelform;
    for (std::size_t i = 0; i < actionCount; ++i) {
        const ActionRow& row = actions[i];
        auto* action = new QAction(mainWindow);
        action->setObjectName(QString::fromLatin1(row.name));
        if (row.checkable)
            action->setCheckable(true);
        // A null icon in the row leaves the action without one.
        if (row.icon)
            action->setIcon(resourceIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/") + QString::fromUtf8(row.icon)));
        // Rows without the flag keep Qt's default, a shortcut that works in the action's own
        // window only.
        if (row.applicationShortcut)
            action->setShortcutContext(Qt::ApplicationShortcut);
        // Stores the action in the member the row points to, for example A3D, so later code can
        // use the plain name.
        this->*row.member = action;
    }
    // These fixed states come after the loop so that they win over the table: AOptions ends up not
    // checkable whatever its row says.
    A3D->setChecked(false);
    A2D->setChecked(false);
    actionObjekteigenschaften->setChecked(false);
    AOptions->setCheckable(false);
    AHelpProduct->setEnabled(true);
}

// Nests three table scans: for a tab it picks the groups with that tab's index, and for a group
// the buttons that point to its member. Rows need not be sorted by tab or group, but among those
// that belong together the table order is the order from left to right.
void Ui_GUI_Orbel::setupRibbon()
{
    using namespace orbelform;
    Ribbon = new KtRibbon(widget);
    Ribbon->setObjectName(QStringLiteral("Ribbon"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Carries the ribbon's own height-for-width flag over, which replacing the whole policy would
    // otherwise lose.
    policy.setHeightForWidth(Ribbon->sizePolicy().hasHeightForWidth());
    Ribbon->setSizePolicy(policy);
    Ribbon->setMinimumSize(QSize(0, 120));
    Ribbon->setElideMode(Qt::ElideRight);
    Ribbon->setUsesScrollButtons(false);

    for (std::size_t t = 0; t < tabCount; ++t) {
        auto* tab = new QWidget();
        tab->setObjectName(QString::fromLatin1(tabs[t].name));
        // Before the labels are set: each button measures its label in its own font. The ribbon's
        // buttons are 68 pixels high whatever the screen; in the desktop's default font the labels of
        // the widest tabs would need more than the main window's 1060 pixels.
        tab->setFont(compactFont());
        this->*tabs[t].member = tab;
        auto* tabLayout = new QHBoxLayout(tab);
        tabLayout->setSpacing(1);
        tabLayout->setContentsMargins(2, 2, 2, 2);
        for (std::size_t g = 0; g < groupCount; ++g) {
            // Groups refer to their tab by its index in the tabs table, so inserting a tab in the
            // middle means renumbering the groups behind it.
            if (groups[g].tab != static_cast<int>(t))
                continue;
            auto* group = new KtGroup(tab);
            group->setObjectName(QString::fromLatin1(groups[g].name));
            this->*groups[g].member = group;
            auto* groupLayout = new QHBoxLayout(group);
            groupLayout->setSpacing(groups[g].member == &Ui_GUI_Orbel::groupBox_help_debug ? 2 : 1);
            groupLayout->setContentsMargins(2, 2, 2, 2);
            for (std::size_t b = 0; b < buttonCount; ++b) {
                const ButtonRow& row = buttons[b];
                if (row.group != groups[g].member)
                    continue;
                auto* button = new KtButton(group);
                button->setObjectName(QString::fromLatin1(row.name));
                // Three cases: NotCheckable switches checking off, Plain leaves the button as
                // KtButton made it, and the remaining states switch checking on.
                if (row.state == ButtonState::NotCheckable)
                    button->setCheckable(false);
                else if (row.state != ButtonState::Plain)
                    button->setCheckable(true);
                // Must follow setCheckable, because Qt ignores setChecked on a button that is not
                // checkable.
                if (row.state == ButtonState::Checked)
                    button->setChecked(true);
                if (row.icon) {
                    button->setIcon(
                        resourceIcon(QStringLiteral(":/Zenova_Icons/ZenovaGUI/Icon/") + QString::fromUtf8(row.icon)));
                    button->setIconSize(QSize(32, 32));
                }
                this->*row.member = button;
                groupLayout->addWidget(button);
                // A fixed 5-pixel gap sets this button apart from the one that follows it in the
                // group.
                if (row.member == &Ui_GUI_Orbel::tb_line_points_end)
                    groupLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
            }
            tabLayout->addWidget(group);
        }
        // Takes up the spare width so the groups stay together at the left; spacerWidth is only
        // its preferred width.
        tabLayout->addItem(new QSpacerItem(tabs[t].spacerWidth, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        // The title stays empty here; retranslateRibbon finds the tab by its widget and fills it
        // in.
        Ribbon->addTab(tab, QString());
    }
    // Set after the loops because this picture lies under the Orbel_Icons prefix, while the loop
    // looks for button icons under the Zenova_Icons one.
    tb_help_debug_getID->setIcon(resourceIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/addBookmark.png")));
    verticalLayout->addWidget(Ribbon);
}

void Ui_GUI_Orbel::setupCentralArea()
{
    using namespace orbelform;
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setSpacing(0);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));

    widgetStack = new QStackedWidget(widget);
    widgetStack->setObjectName(QStringLiteral("widgetStack"));
    QSizePolicy stackPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The stack has stretch 100 and the side panel none, so extra window width goes to the map
    // pages.
    stackPolicy.setHorizontalStretch(100);
    stackPolicy.setVerticalStretch(0);
    widgetStack->setSizePolicy(stackPolicy);
    // The order of adding fixes the page indexes: 0 is the 2D page, 1 the 3D page.
    Fenster2D = new QWidget();
    Fenster2D->setObjectName(QStringLiteral("Fenster2D"));
    widgetStack->addWidget(Fenster2D);
    Fenster3D = new QWidget();
    Fenster3D->setObjectName(QStringLiteral("Fenster3D"));
    widgetStack->addWidget(Fenster3D);
    horizontalLayout->addWidget(widgetStack);

    resizeTools = new QPushButton(widget);
    resizeTools->setObjectName(QStringLiteral("resizeTools"));
    resizeTools->setSizePolicy(QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred));
    // At most 8 pixels wide; 16777215 is Qt's largest widget size, so the height is unlimited.
    resizeTools->setMaximumSize(QSize(8, 16777215));
    resizeTools->setCursor(QCursor(Qt::SizeHorCursor));
    // Clicking the handle leaves the keyboard focus where it was.
    resizeTools->setFocusPolicy(Qt::NoFocus);
    resizeTools->setFlat(false);
    horizontalLayout->addWidget(resizeTools);

    toolBox = new KtTabWidget(widget);
    toolBox->setObjectName(QStringLiteral("toolBox"));
    toolBox->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred));
    toolBox->setMinimumSize(QSize(200, 0));
    toolBox->setTabPosition(QTabWidget::East);
    toolBox->setIconSize(QSize(24, 24));
    toolBox->setElideMode(Qt::ElideRight);
    toolBox->setUsesScrollButtons(false);
    // The side panel's tabs and pages share the ribbon's compact font (it inherits to the panels put
    // into the pages): the panel is 350 pixels wide whatever the screen, too narrow for the search
    // panel's rows in the desktop's default font.
    toolBox->setFont(compactFont());
    // Filled when the loop reaches page_Suchen and reused for page_SuchenV5, so page_Suchen has to
    // stand earlier in the pages table; otherwise the second page would get an empty icon.
    QIcon searchIcon;
    for (std::size_t p = 0; p < pageCount; ++p) {
        auto* page = new QWidget();
        page->setObjectName(QString::fromLatin1(pages[p].name));
        this->*pages[p].member = page;
        // Both search pages show the one icon object.
        const QString iconPath = QStringLiteral(":/Zenova_Icons/ZenovaGUI/Icon/") + QString::fromLatin1(pages[p].icon);
        QIcon icon;
        if (pages[p].member == &Ui_GUI_Orbel::page_SuchenV5) {
            icon = searchIcon;
        } else {
            icon = KtTabWidget::sideTabIcon(iconPath);
            if (pages[p].member == &Ui_GUI_Orbel::page_Suchen)
                searchIcon = icon;
        }
        toolBox->addTab(page, icon, QString());
    }
    horizontalLayout->addWidget(toolBox);
    verticalLayout->addLayout(horizontalLayout);
}

// Safe to repeat after a language change, since it only overwrites texts and creates nothing.
void Ui_GUI_Orbel::retranslateUi(QMainWindow* mainWindow)
{
    mainWindow->setWindowTitle(tr("Trailboard V5"));
    retranslateActions();
    retranslateRibbon();
    retranslateToolTips();
    resizeTools->setText(QString());
    // Looks the tab up by its page instead of trusting p, so the right tab is named even if the
    // tabs have been moved.
    for (std::size_t p = 0; p < orbelform::pageCount; ++p)
        toolBox->setTabText(toolBox->indexOf(this->*orbelform::pages[p].member), tr(orbelform::pages[p].text));
}

// Null fields in a row are skipped and leave the action's current value alone.
void Ui_GUI_Orbel::retranslateActions()
{
    using namespace orbelform;
    for (std::size_t i = 0; i < actionCount; ++i) {
        const ActionRow& row = actions[i];
        QAction* action = this->*row.member;
        if (row.text)
            action->setText(tr(row.text));
        if (row.iconText)
            action->setIconText(tr(row.iconText));
        if (row.toolTip)
            action->setToolTip(tr(row.toolTip));
        // The key itself passes through translation, so a language can assign another one. It is
        // parsed as portable text, so translations must write "Ctrl" and the like in English.
        if (row.shortcut)
            action->setShortcut(QKeySequence(tr(row.shortcut), QKeySequence::PortableText));
        // Only flagged rows get the dynamic property, which holds the translated object name.
        if (row.nameProperty)
            action->setProperty("name", QVariant(tr(row.name)));
    }
    fileExitAction->setWhatsThis(tr("Beendet das Programm"));
}

void Ui_GUI_Orbel::retranslateRibbon()
{
    using namespace orbelform;
    for (std::size_t g = 0; g < groupCount; ++g)
        (this->*groups[g].member)->setTitle(tr(groups[g].title));
    for (std::size_t b = 0; b < buttonCount; ++b) {
        const ButtonRow& row = buttons[b];
        KtButton* button = this->*row.member;
        // The label is set without a null check, unlike the shortcut, so a button row is expected
        // to have one.
        button->setText(tr(row.label));
        if (row.shortcut)
            button->setShortcut(QKeySequence(tr(row.shortcut), QKeySequence::PortableText));
    }
    // A dynamic property with a longer title than the label, set on these two buttons alone.
    tb_look_map_switch->setProperty("fullTitle", QVariant(tr("Zwischen 2D und 3D umschalten")));
    tb_look_tour_profile->setProperty("fullTitle", QVariant(tr("Höhenprofil")));
    for (std::size_t t = 0; t < tabCount; ++t)
        Ribbon->setTabText(Ribbon->indexOf(this->*tabs[t].member), tr(tabs[t].title));
}
