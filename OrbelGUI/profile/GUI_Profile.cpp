/*
 * Builds the profile window by hand, gives it its texts and connects its signals. The constructor
 * runs setupUi and then connectForm. setupUi creates the actions, the three tab pages and the
 * menus, and calls retranslateUi last because that reads the widget pointers the earlier steps
 * have set. As the connections follow only afterwards, the texts and defaults of the first setup
 * reach no slot. languageChange runs retranslateUi again on the connected form. Widgets are
 * created through the named helper, which gives each its parent and object name, and pages and
 * groups are joined by layouts.
 */
#include "OrbelGUI/profile/GUI_Profile.h"

#include "OrbelGUI/profile/FormHelpers.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using profileform::line;
using profileform::named;

namespace {

// Looks the text up in the translation context "GUI_Profile", so the free functions and the Ui
// class share one set of translations. Without a matching translation the source text itself comes
// back.
QString tr(const char* text)
{
    return QCoreApplication::translate("GUI_Profile", text);
}

// With the default policy the spacer takes the spare width of its row and so pushes the neighbours
// aside; with Fixed it is a gap of exactly w pixels. The layout it is added to owns it.
QSpacerItem* hSpace(int w, int h = 20, QSizePolicy::Policy policy = QSizePolicy::Expanding)
{
    return new QSpacerItem(w, h, policy, QSizePolicy::Minimum);
}

// A group box with a column layout of the given spacing and margin, its content aligned to the top.
template<typename L> L* groupLayout(QGroupBox* box, int spacing, int margin)
{
    // The outer column is installed on the box, the inner layout of type L is what the caller
    // fills. Widgets put into the inner one still become children of the box, because it is nested
    // in the box's own layout.
    auto* column = new QVBoxLayout(box);
    column->setSpacing(spacing);
    column->setContentsMargins(margin, margin, margin, margin);
    auto* content = new L;
    content->setSpacing(spacing);
    column->addLayout(content);
    // This has to follow addLayout: setAlignment searches the column for the layout and does
    // nothing if it is not in there yet. The alignment keeps the content together at the top when
    // the box is higher than needed.
    column->setAlignment(content, Qt::AlignTop);
    return content;
}

QFrame* styledFrame(QWidget* parent, const char* name)
{
    QFrame* frame = named<QFrame>(parent, name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// The checkable flag has to be set before the state, since Qt ignores setChecked on a button that
// is not checkable.
QPushButton* iconButton(QWidget* parent, const char* name, bool checkable, bool checked)
{
    QPushButton* button = named<QPushButton>(parent, name);
    button->setCheckable(checkable);
    button->setChecked(checked);
    return button;
}

// The legend swatch of a curve colour: a 14 x 10 rectangle at (2, 2) with a grey shadow.
QPixmap swatch(const QColor& colour)
{
    QPixmap picture(20, 16);
    // A new QPixmap has undefined content, so it is made transparent before painting.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The shadow is painted first and the colour over it, two pixels further up and left. Of the
    // grey only a strip two pixels wide stays visible at the right and at the bottom; the shadow
    // ends at x = 17 and y = 13, inside the 20 x 16 picture.
    painter.fillRect(4, 4, 14, 10, QColor(0x80, 0x80, 0x80));
    painter.fillRect(2, 2, 14, 10, colour);
    return picture;
}

} // namespace

// The twelve actions; the menus take them in setupMenus.
void Ui_GUI_Profile::createActions(QMainWindow* window)
{
    // Addresses of the members, because the actions do not exist yet and the loop below assigns
    // them. The array and actionNames are paired by index: a new action needs an entry at the same
    // place in both, and a higher count in both arrays and the loop.
    QAction** actions[12] = { &export_Save_Excel_Action, &bearbeiten_Copy_Action, &datei_Save_ASCII_Action,
        &drucken_Print_Action, &drucken_Printer_Settings_Action, &drucken_Legende_Common_Action, &datei_Close_Action,
        &datei_Save_Bitmap_Action, &bearbeiten_Copy_ASCII_Action, &drucken_Print_Data_Action, &datei_Export_Data_Action,
        &bearbeiten_Copy_Data_Action };
    // A wrong order here would compile and run, but give the actions each other's object names.
    const char* actionNames[12] = { "export_Save_Excel_Action", "bearbeiten_Copy_Action", "datei_Save_ASCII_Action",
        "drucken_Print_Action", "drucken_Printer_Settings_Action", "drucken_Legende_Common_Action",
        "datei_Close_Action", "datei_Save_Bitmap_Action", "bearbeiten_Copy_ASCII_Action", "drucken_Print_Data_Action",
        "datei_Export_Data_Action", "bearbeiten_Copy_Data_Action" };
    for (int i = 0; i < 12; ++i) {
        *actions[i] = new QAction(window);
        (*actions[i])->setObjectName(QString::fromLatin1(actionNames[i]));
    }
    // The action has to be checkable before it can be checked; the legend is therefore switched on
    // when the window opens.
    drucken_Legende_Common_Action->setCheckable(true);
    drucken_Legende_Common_Action->setChecked(true);
}

// The page "Auswahl": the paths' curve selectors and the buttons that set them all.
void Ui_GUI_Profile::setupSelectionPage()
{
    // The page is created as a child of tabWidget, which must exist by now, but becomes a tab only
    // with addTab at the end.
    TabPage = named<QWidget>(tabWidget, "TabPage");
    auto* page0 = new QVBoxLayout(TabPage);
    page0->setSpacing(6);
    page0->setContentsMargins(11, 11, 11, 11);
    groupBox = named<QGroupBox>(TabPage, "groupBox");
    QSizePolicy stretch(QSizePolicy::Preferred, QSizePolicy::Preferred);
    stretch.setVerticalStretch(100);
    groupBox->setSizePolicy(stretch);
    // The inner layout of the group: the scroll area in its frame comes first, then the row of on
    // and off buttons, then the row that sets width and marker for all curves.
    auto* strecken = groupLayout<QVBoxLayout>(groupBox, 5, 8);
    frame5 = named<QFrame>(groupBox, "frame5");
    frame5->setFrameShape(QFrame::Box);
    frame5->setFrameShadow(QFrame::Raised);
    auto* frame5Layout = new QVBoxLayout(frame5);
    frame5Layout->setSpacing(6);
    frame5Layout->setContentsMargins(2, 2, 2, 2);
    scrollViewAuswahl = named<QScrollArea>(frame5, "scrollViewAuswahl");
    // The area may grow in both directions but does not shrink below 400 x 150.
    scrollViewAuswahl->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    scrollViewAuswahl->setMinimumSize(400, 150);
    frame5Layout->addWidget(scrollViewAuswahl);
    strecken->addWidget(frame5);
    auto* onOff = new QHBoxLayout;
    buttonOff = named<QPushButton>(groupBox, "buttonOff");
    buttonOn = named<QPushButton>(groupBox, "buttonOn");
    buttonColorDistr = named<QPushButton>(groupBox, "buttonColorDistr");
    onOff->addWidget(buttonOff);
    onOff->addWidget(buttonOn);
    onOff->addWidget(buttonColorDistr);
    // The spacer takes the rest of the row, so the three buttons stay on the left.
    onOff->addItem(hSpace(285));
    strecken->addLayout(onOff);
    auto* allRow = new QHBoxLayout;
    comboWidth = named<QComboBox>(groupBox, "comboWidth");
    buttonAllWidth = named<QPushButton>(groupBox, "buttonAllWidth");
    comboMarker = named<QComboBox>(groupBox, "comboMarker");
    buttonAllMarker = named<QPushButton>(groupBox, "buttonAllMarker");
    allRow->addWidget(comboWidth);
    allRow->addWidget(buttonAllWidth);
    // A fixed gap separates the width combo and its button from the marker combo and its button.
    allRow->addItem(hSpace(20, 20, QSizePolicy::Fixed));
    allRow->addWidget(comboMarker);
    allRow->addWidget(buttonAllMarker);
    allRow->addItem(hSpace(40));
    strecken->addLayout(allRow);
    page0->addWidget(groupBox);
    // The tab gets its title in retranslateUi, which finds it by the page pointer. The order of
    // the three addTab calls is the order of the tabs.
    tabWidget->addTab(TabPage, QString());
}

// The page "Einstellungen": which charts, what one line shows, the contents and the speeds.
void Ui_GUI_Profile::setupSettingsPage()
{
    TabPage1 = named<QWidget>(tabWidget, "TabPage1");
    auto* page1 = new QVBoxLayout(TabPage1);
    page1->setSpacing(6);
    page1->setContentsMargins(11, 11, 11, 11);
    groupBox17 = named<QGroupBox>(TabPage1, "groupBox17");
    auto* charts = groupLayout<QHBoxLayout>(groupBox17, 6, 11);
    // chartBoxes creates the check boxes and writes them to the members through these addresses.
    // The order must be that of its name table; otherwise members and object names no longer
    // match, and a box other than the heights starts ticked.
    QCheckBox** const checks[6] = { &checkHoehen, &checkSteigung, &checkSpeed, &checkPuls, &checkWatt, &checkRPM };
    profileform::chartBoxes(groupBox17, charts, checks);
    page1->addWidget(groupBox17);
    groupBox7 = named<QGroupBox>(TabPage1, "groupBox7");
    auto* single = groupLayout<QVBoxLayout>(groupBox7, 6, 11);
    checkOnlyOneData = named<QCheckBox>(groupBox7, "checkOnlyOneData");
    checkOnlyOneAccel = named<QCheckBox>(groupBox7, "checkOnlyOneAccel");
    single->addWidget(checkOnlyOneData);
    single->addWidget(checkOnlyOneAccel);
    page1->addWidget(groupBox7);

    // Both groups are added between the boxes above and the spacer below, so the order of the
    // calls is the order on the page. They also set groupBox3 and groupBox31, which the loop below
    // uses.
    setupContentsGroup(page1);
    setupSpeedsGroup(page1);
    // Takes the spare height, so the groups stay at the top of the page.
    page1->addItem(new QSpacerItem(20, 30, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The list includes groupBox from the selection page, so setupSelectionPage must have run
    // before this method.
    for (QGroupBox* box : { groupBox, groupBox17, groupBox7, groupBox3, groupBox31 })
        box->setStyleSheet(QString());
    tabWidget->addTab(TabPage1, QString());
}

// The group "Inhalte" of the page "Einstellungen": the x axis, speed or pace, and the data filter.
void Ui_GUI_Profile::setupContentsGroup(QVBoxLayout* page)
{
    // The parent is TabPage1, which setupSettingsPage creates before it calls this method; page is
    // the layout of that same widget.
    groupBox3 = named<QGroupBox>(TabPage1, "groupBox3");
    auto* inhalte = groupLayout<QVBoxLayout>(groupBox3, 3, 8);
    auto* radios = new QHBoxLayout;
    buttonGroupXAchse = named<QGroupBox>(groupBox3, "buttonGroupXAchse");
    auto* axis = groupLayout<QVBoxLayout>(buttonGroupXAchse, 6, 5);
    radioWeg = named<QRadioButton>(buttonGroupXAchse, "radioWeg");
    radioZeit = named<QRadioButton>(buttonGroupXAchse, "radioZeit");
    // One button is checked from the start, so the pair never begins without a choice; distance is
    // the default x axis.
    radioWeg->setChecked(true);
    axis->addWidget(radioWeg);
    axis->addWidget(radioZeit);
    // A QButtonGroup is not a widget: the group box draws the frame and title, while this object
    // makes the two radio buttons exclusive.
    buttonGroupXAchseButtons = new QButtonGroup(buttonGroupXAchse);
    buttonGroupXAchseButtons->addButton(radioWeg);
    buttonGroupXAchseButtons->addButton(radioZeit);
    radios->addWidget(buttonGroupXAchse);
    buttonGroupSpeed = named<QGroupBox>(groupBox3, "buttonGroupSpeed");
    auto* speedGrid = groupLayout<QGridLayout>(buttonGroupSpeed, 6, 11);
    radio_KMH = named<QRadioButton>(buttonGroupSpeed, "radio_KMH");
    radio_pace = named<QRadioButton>(buttonGroupSpeed, "radio_pace");
    radio_KMH->setChecked(true);
    speedGrid->addWidget(radio_KMH, 0, 0);
    speedGrid->addWidget(radio_pace, 1, 0);
    // An expanding spacer beside each radio button takes the spare width in column 1 and keeps the
    // buttons on the left.
    speedGrid->addItem(hSpace(40), 0, 1);
    speedGrid->addItem(hSpace(40), 1, 1);
    // A second group of its own, so the choice between speed and pace is independent of the x
    // axis.
    buttonGroupSpeedButtons = new QButtonGroup(buttonGroupSpeed);
    buttonGroupSpeedButtons->addButton(radio_KMH);
    buttonGroupSpeedButtons->addButton(radio_pace);
    radios->addWidget(buttonGroupSpeed);
    inhalte->addLayout(radios);
    groupBox4 = named<QGroupBox>(groupBox3, "groupBox4");
    auto* filter = groupLayout<QVBoxLayout>(groupBox4, 6, 5);
    textLabel28 = named<QLabel>(groupBox4, "textLabel28");
    filter->addWidget(textLabel28);
    auto* sliderRow = new QHBoxLayout;
    textLabel26 = named<QLabel>(groupBox4, "textLabel26");
    sliderFilter = named<QSlider>(groupBox4, "sliderFilter");
    // The named helper passes only the parent, and a QSlider made that way is vertical. No range
    // is set here, so Qt's default of 0 to 99 applies until other code changes it.
    sliderFilter->setOrientation(Qt::Horizontal);
    textLabel27 = named<QLabel>(groupBox4, "textLabel27");
    // The two labels stand at the ends of the slider: no filtering on the left, at the lowest
    // value, and strong filtering on the right.
    sliderRow->addWidget(textLabel26);
    sliderRow->addWidget(sliderFilter);
    sliderRow->addWidget(textLabel27);
    sliderRow->addItem(hSpace(30));
    filter->addLayout(sliderRow);
    inhalte->addWidget(groupBox4);
    page->addWidget(groupBox3);
}

// The group "Geschwindigkeiten" of the page "Einstellungen": the speeds on the flat, up and down
// slopes, and the speed profiles.
void Ui_GUI_Profile::setupSpeedsGroup(QVBoxLayout* page)
{
    groupBox31 = named<QGroupBox>(TabPage1, "groupBox31");
    auto* speeds = groupLayout<QVBoxLayout>(groupBox31, 6, 11);
    textLabel30 = named<QLabel>(groupBox31, "textLabel30");
    speeds->addWidget(textLabel30);
    auto* tableRow = new QHBoxLayout;
    auto* table = new QGridLayout;
    table->setSpacing(6);
    // Creates one speed field: it shares the spare width equally with the others, keeps its height
    // and aligns the number right, next to its unit label.
    auto edit = [&](const char* name) {
        QLineEdit* field = named<QLineEdit>(groupBox31, name);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        policy.setHorizontalStretch(1);
        field->setSizePolicy(policy);
        field->setAlignment(Qt::AlignRight);
        return field;
    };
    // The fields are created row by row as they appear in the table. Qt's default tab order
    // follows creation, so moving these lines also changes how the Tab key walks through the
    // fields.
    textLabel31_3 = named<QLabel>(groupBox31, "textLabel31_3");
    edit_ebene = edit("edit_ebene");
    textSpeedScale1 = named<QLabel>(groupBox31, "textSpeedScale1");
    textLabel31 = named<QLabel>(groupBox31, "textLabel31");
    edit_5steig = edit("edit_5steig");
    textSpeedScale2 = named<QLabel>(groupBox31, "textSpeedScale2");
    textLabel31_5 = named<QLabel>(groupBox31, "textLabel31_5");
    edit_10steig = edit("edit_10steig");
    // The numbers of the unit labels do not follow the order of the fields: textSpeedScale4
    // belongs to the 10 percent climb and textSpeedScale3 to the 5 percent descent.
    textSpeedScale4 = named<QLabel>(groupBox31, "textSpeedScale4");
    textLabel31_2 = named<QLabel>(groupBox31, "textLabel31_2");
    edit_5fall = edit("edit_5fall");
    textSpeedScale3 = named<QLabel>(groupBox31, "textSpeedScale3");
    textLabel31_4 = named<QLabel>(groupBox31, "textLabel31_4");
    edit_10fall = edit("edit_10fall");
    textSpeedScale5 = named<QLabel>(groupBox31, "textSpeedScale5");
    // The table as it appears on screen: columns 0 to 2 hold label, field and unit of the left
    // half, column 3 is the gap, and columns 4 to 6 hold the right half. The first row has only a
    // left half, for the flat.
    QWidget* const cells[3][7] = { { textLabel31_3, edit_ebene, textSpeedScale1, nullptr, nullptr, nullptr, nullptr },
        { textLabel31, edit_5steig, textSpeedScale2, nullptr, textLabel31_5, edit_10steig, textSpeedScale4 },
        { textLabel31_2, edit_5fall, textSpeedScale3, nullptr, textLabel31_4, edit_10fall, textSpeedScale5 } };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 7; ++c) {
            // An empty cell gets a spacer whose width depends on its column: 40 for the gap, 60
            // for the places of label and field, 20 for that of the unit. The first row thus gets
            // spacers of 40, 60, 60 and 20, the other two rows only the 40.
            if (cells[r][c])
                table->addWidget(cells[r][c], r, c);
            else
                table->addItem(hSpace(c == 3 ? 40 : c == 6 ? 20 : 60), r, c);
        }
    tableRow->addLayout(table);
    // A fixed gap before the button, while the spacer after it takes the spare width.
    tableRow->addItem(hSpace(30, 20, QSizePolicy::Fixed));
    buttonNewProfile = named<QPushButton>(groupBox31, "buttonNewProfile");
    tableRow->addWidget(buttonNewProfile);
    tableRow->addItem(hSpace(20));
    speeds->addLayout(tableRow);
    // Fixed in height, so the profile row keeps the same distance from the table when the window
    // grows.
    speeds->addItem(new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* profileRow = new QHBoxLayout;
    textLabel33 = named<QLabel>(groupBox31, "textLabel33");
    combo_Profile = named<QComboBox>(groupBox31, "combo_Profile");
    // The entries come from retranslateUi; the minimum width keeps the combo usable independently
    // of them.
    combo_Profile->setMinimumWidth(200);
    buttonChangeProfile = named<QPushButton>(groupBox31, "buttonChangeProfile");
    buttonDelProfile = named<QPushButton>(groupBox31, "buttonDelProfile");
    profileRow->addWidget(textLabel33);
    profileRow->addWidget(combo_Profile);
    profileRow->addWidget(buttonChangeProfile);
    profileRow->addWidget(buttonDelProfile);
    profileRow->addItem(hSpace(50));
    speeds->addLayout(profileRow);
    page->addWidget(groupBox31);
}

// The page "Diagramme": the chart tools, the charts and the stack of legend, values and path data.
void Ui_GUI_Profile::setupChartsPage()
{
    TabPage2 = named<QWidget>(tabWidget, "TabPage2");
    auto* page2 = new QVBoxLayout(TabPage2);
    page2->setSpacing(6);
    page2->setContentsMargins(11, 11, 11, 11);
    auto* tools = new QHBoxLayout;
    frame6 = styledFrame(TabPage2, "frame6");
    auto* f6 = new QHBoxLayout(frame6);
    f6->setSpacing(6);
    f6->setContentsMargins(4, 4, 4, 4);
    // The last two arguments are checkable and checked: both tools can be latched, and the window
    // opens with the marker tool pressed.
    buttonZoom = iconButton(frame6, "buttonZoom", true, false);
    buttonMarker = iconButton(frame6, "buttonMarker", true, true);
    f6->addWidget(buttonZoom);
    f6->addWidget(buttonMarker);
    tools->addWidget(frame6);
    frame7 = styledFrame(TabPage2, "frame7");
    auto* f7 = new QHBoxLayout(frame7);
    f7->setSpacing(5);
    f7->setContentsMargins(4, 4, 4, 4);
    buttonShow2D = iconButton(frame7, "buttonShow2D", true, false);
    buttonCenter = iconButton(frame7, "buttonCenter", true, false);
    comboCurves = named<QComboBox>(frame7, "comboCurves");
    comboCurves->setMinimumWidth(250);
    // Unlike the other tool buttons this one is not checkable: it triggers a single action and
    // keeps no state. Its size is fixed and at most 34 x 34.
    buttonMarkPos = iconButton(frame7, "buttonMarkPos", false, false);
    buttonMarkPos->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    buttonMarkPos->setMaximumSize(34, 34);
    f7->addWidget(buttonShow2D);
    f7->addWidget(buttonCenter);
    f7->addWidget(comboCurves);
    f7->addItem(hSpace(16, 20, QSizePolicy::Fixed));
    f7->addWidget(buttonMarkPos);
    f7->addItem(hSpace(30));
    f7->addItem(hSpace(40));
    tools->addWidget(frame7);
    page2->addLayout(tools);
    frame8 = styledFrame(TabPage2, "frame8");
    QSizePolicy chartsPolicy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    // The large stretch gives the charts nearly all the extra height when the window grows; the
    // tool row and the legend group stay close to their own size.
    chartsPolicy.setVerticalStretch(100);
    frame8->setSizePolicy(chartsPolicy);
    auto* f8 = new QVBoxLayout(frame8);
    f8->setSpacing(6);
    f8->setContentsMargins(3, 3, 3, 3);
    // Only the empty scroll area is made here; no chart widget is put into it in this method.
    scrollViewDiagramme = named<QScrollArea>(frame8, "scrollViewDiagramme");
    f8->addWidget(scrollViewDiagramme);
    page2->addWidget(frame8);
    groupBox16 = named<QGroupBox>(TabPage2, "groupBox16");
    auto* legend = groupLayout<QVBoxLayout>(groupBox16, 6, 3);
    // The stack is the parent of the three pages built below, so it has to exist before those
    // calls.
    widgetStack1 = named<QStackedWidget>(groupBox16, "widgetStack1");
    legend->addWidget(widgetStack1);
    page2->addWidget(groupBox16);

    // The order of these calls fixes the page numbers in the stack: 0 is the legend, 1 the values
    // at the marker, 2 the data of one path. QStackedWidget shows the page added first, so the
    // form opens with the legend.
    setupLegendPage();
    setupValuesPage();
    setupPathDataPage();
    tabWidget->addTab(TabPage2, QString());
}

// The legend page of the widget stack: a colour swatch and a path name for each of the twelve curves.
void Ui_GUI_Profile::setupLegendPage()
{
    // Indexed by curve number minus one. It is static, so the colours are built once and not for
    // each window.
    static const QColor swatches[12] = { QColor(0xff, 0, 0), QColor(0, 0xa0, 0), QColor(0, 0, 0xff),
        QColor(0xff, 0xff, 0), QColor(0xff, 0x96, 0x32), QColor(0xd2, 0, 0xd2), QColor(0xb4, 0x6e, 0), QColor(0, 0, 0),
        QColor(0xff, 0x64, 0x64), QColor(0x82, 0xff, 0x82), QColor(0x82, 0xc8, 0xff), QColor(0xff, 0x64, 0xff) };
    WStackPage = named<QWidget>(widgetStack1, "WStackPage");
    auto* legendGrid = new QGridLayout(WStackPage);
    legendGrid->setSpacing(3);
    legendGrid->setContentsMargins(0, 0, 0, 0);
    for (int n = 0; n < 12; ++n) {
        // The array counts from 0, the object names from 1: textPic[0] is called "textPic1".
        textPic[n] = named<QLabel>(WStackPage, QStringLiteral("textPic%1").arg(n + 1));
        textPic[n]->setPixmap(swatch(swatches[n]));
        textPfadName[n] = named<QLabel>(WStackPage, QStringLiteral("textPfadName%1").arg(n + 1));
        // The curves fill two blocks of six rows. For n = 7, the eighth curve, the row is 7 % 6 =
        // 1 and the column 3, with its name in column 4; n = 1 stands in the same row in columns 0
        // and 1.
        const int row = n % 6, column = n < 6 ? 0 : 3;
        legendGrid->addWidget(textPic[n], row, column);
        legendGrid->addWidget(textPfadName[n], row, column + 1);
    }
    // Columns 2 and 5 are the spare space right of each block, so the swatches stay directly
    // beside their names.
    for (int row = 0; row < 6; ++row) {
        legendGrid->addItem(hSpace(200, 16), row, 2);
        legendGrid->addItem(hSpace(90, 16), row, 5);
    }
    widgetStack1->addWidget(WStackPage);
}

// The values page of the widget stack: the quantities at the position marker, a column per curve.
void Ui_GUI_Profile::setupValuesPage()
{
    WStackPage1 = named<QWidget>(widgetStack1, "WStackPage1");
    auto* valuesColumn = new QVBoxLayout(WStackPage1);
    valuesColumn->setSpacing(0);
    valuesColumn->setContentsMargins(0, 0, 0, 0);
    auto* valuesGrid = new QGridLayout;
    valuesGrid->setSpacing(6);
    // Four tables are paired by row index: the members for quantity and unit, and their object
    // names. The member names are irregular, for example textKat3 is the unit of the speed in row
    // 2, so a row must be changed in all four.
    QLabel** quantities[8]
        = { &textLabel3, &textLabel4, &textLabel5, &textLabel6, &textLabel7, &textLabel8, &textKat7, &textKat8 };
    QLabel** units[8]
        = { &textLabel11, &textLabel12, &textKat3, &textLabel14, &textLabel15, &textLabel16, &textKat7t, &textKat8t };
    const char* quantityNames[8] = { "textLabel3", "textLabel4", "textLabel5", "textLabel6", "textLabel7", "textLabel8",
        "textKat7", "textKat8" };
    const char* unitNames[8] = { "textLabel11", "textLabel12", "textKat3", "textLabel14", "textLabel15", "textLabel16",
        "textKat7t", "textKat8t" };
    for (int r = 0; r < 8; ++r) {
        *quantities[r] = named<QLabel>(WStackPage1, quantityNames[r]);
        *units[r] = named<QLabel>(WStackPage1, unitNames[r]);
        // Columns 0 and 1 hold quantity and unit, so the curves start at column 2: curve 1 (c = 0)
        // stands in column 2 and curve 12 (c = 11) in column 13.
        valuesGrid->addWidget(*quantities[r], r, 0);
        valuesGrid->addWidget(*units[r], r, 1);
        for (int c = 0; c < 12; ++c) {
            // The object name has the curve first and the row second, both counted from 1: c = 2
            // and r = 4 give "textV3_5".
            QLabel* value = named<QLabel>(WStackPage1, QStringLiteral("textV%1_%2").arg(c + 1).arg(r + 1));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Setting the width in the first row is enough, since a grid column is at least as
            // wide as the largest minimum among its cells.
            if (r == 0)
                value->setMinimumWidth(34);
            // The array is indexed by curve and then row, the reverse of the grid call below,
            // which takes the row first.
            textV[c][r] = value;
            valuesGrid->addWidget(value, r, c + 2);
        }
    }
    valuesColumn->addLayout(valuesGrid);
    // Takes the spare height, so the rows of values stay together at the top.
    valuesColumn->addItem(new QSpacerItem(1, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
    widgetStack1->addWidget(WStackPage1);
}

// The data page of the widget stack: the statistics of the one path shown.
void Ui_GUI_Profile::setupPathDataPage()
{
    WStackPage2 = named<QWidget>(widgetStack1, "WStackPage2");
    auto* dataOuter = new QHBoxLayout(WStackPage2);
    dataOuter->setSpacing(6);
    dataOuter->setContentsMargins(0, 0, 0, 0);
    dataOuter->addItem(hSpace(16, 20, QSizePolicy::Fixed));
    auto* dataColumn = new QVBoxLayout;
    // This spacer and its twin at the end of the column share the spare height, which centres the
    // data vertically.
    dataColumn->addItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
    textName = named<QLabel>(WStackPage2, "textName");
    // font() gives the current font, which cannot be changed in place; the copy is altered and set
    // again, so the family stays that of the application.
    QFont bold = textName->font();
    bold.setPointSize(10);
    bold.setBold(true);
    textName->setFont(bold);
    textName->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    dataColumn->addWidget(textName);
    line2 = named<QFrame>(WStackPage2, "line2");
    line2->setFrameShape(QFrame::HLine);
    line2->setFrameShadow(QFrame::Sunken);
    dataColumn->addWidget(line2);
    auto* dataGrid = new QGridLayout;
    dataGrid->setSpacing(0);
    dataGrid->setContentsMargins(0, 0, 0, 0);
    // pathData creates its own labels in this grid. That has to happen before retranslateUi, which
    // asks pathData to set their texts.
    pathData.setupGrid(WStackPage2, dataGrid);
    dataColumn->addLayout(dataGrid);
    dataColumn->addItem(new QSpacerItem(20, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
    dataOuter->addLayout(dataColumn);
    dataOuter->addItem(hSpace(16, 20, QSizePolicy::MinimumExpanding));
    widgetStack1->addWidget(WStackPage2);
}

// The menu bar with the menus "Datei", "Bearbeiten" and "Drucken".
void Ui_GUI_Profile::setupMenus(QMainWindow* window)
{
    // The menus are children of the menu bar and are deleted with it, since addMenu itself takes
    // no ownership. Their titles follow in retranslateUi.
    MenuBarEditor = named<QMenuBar>(window, "MenuBarEditor");
    Datei = named<QMenu>(MenuBarEditor, "Datei");
    Bearbeiten = named<QMenu>(MenuBarEditor, "Bearbeiten");
    Drucken = named<QMenu>(MenuBarEditor, "Drucken");
    MenuBarEditor->addMenu(Datei);
    MenuBarEditor->addMenu(Bearbeiten);
    MenuBarEditor->addMenu(Drucken);
    // The menus only refer to the actions, which belong to the window; createActions must have
    // run, as the pointers are used here.
    Datei->addAction(datei_Save_Bitmap_Action);
    Datei->addAction(datei_Export_Data_Action);
    Datei->addSeparator();
    Datei->addAction(export_Save_Excel_Action);
    Datei->addAction(datei_Save_ASCII_Action);
    Datei->addSeparator();
    Datei->addAction(datei_Close_Action);
    Bearbeiten->addAction(bearbeiten_Copy_Action);
    Bearbeiten->addAction(bearbeiten_Copy_Data_Action);
    Bearbeiten->addSeparator();
    Bearbeiten->addAction(bearbeiten_Copy_ASCII_Action);
    Drucken->addAction(drucken_Print_Action);
    Drucken->addAction(drucken_Print_Data_Action);
    Drucken->addSeparator();
    Drucken->addAction(drucken_Legende_Common_Action);
    // From here on the window owns the menu bar and places it above the central widget.
    window->setMenuBar(MenuBarEditor);
}

// Builds the whole form on the given window. It is meant to run once for a window, before any
// other code uses the widget members.
void Ui_GUI_Profile::setupUi(QMainWindow* window)
{
    // A name given by the caller is kept; only a window without one gets the default.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("GUI_Profile"));
    window->resize(704, 650);

    createActions(window);

    widget = named<QWidget>(window, "widget");
    vboxLayout = new QVBoxLayout(widget);
    vboxLayout->setSpacing(6);
    vboxLayout->setContentsMargins(0, 0, 0, 0);
    tabWidget = named<QTabWidget>(widget, "tabWidget");
    vboxLayout->addWidget(tabWidget);

    // The order matters twice: it is the order of the tabs, and the settings page touches the
    // group box of the selection page.
    setupSelectionPage();
    setupSettingsPage();
    setupChartsPage();

    window->setCentralWidget(widget);
    setupMenus(window);

    // findChildren searches all levels, so this also reaches the labels pathData has made. It
    // covers only labels that exist at this moment and therefore stands after all the pages.
    for (QLabel* label : window->findChildren<QLabel*>())
        label->setWordWrap(false);
    // Last, because it uses nearly all the widgets and actions made above without checking for
    // null.
    retranslateUi(window);
}

// Sets the texts, tool tips and combo entries in the current language. It may run repeatedly, but
// each call also puts the speed fields, path names and marker values back to their initial texts
// and selects the first entry in the three combos it fills.
void Ui_GUI_Profile::retranslateUi(QMainWindow* window)
{
    window->setWindowTitle(tr("Profile"));
    // The table holds this object's action pointers, so it is built anew on each call and cannot
    // be static. A null shortcut means that the action has none.
    const struct {
        QAction* action;
        const char* text;
        const char* shortcut;
    } actions[] = {
        { export_Save_Excel_Action, "Diagramm als &Excel-Blatt speichern", nullptr },
        { bearbeiten_Copy_Action, "Diagramm in Zwischenablage &kopieren", "Ctrl+C" },
        { datei_Save_ASCII_Action, "Einzelne Kurve als &ASCII-Text-Datei speichern", nullptr },
        { drucken_Print_Action, "Diagramm &Drucken", "Ctrl+P" },
        { drucken_Printer_Settings_Action, "Drucker-&Einstellungen", nullptr },
        { drucken_Legende_Common_Action, "&Legende drucken", nullptr },
        { datei_Close_Action, "Fenster &Schließen", "Ctrl+W" },
        { datei_Save_Bitmap_Action, "Diagramm als &Bild speichern", nullptr },
        { bearbeiten_Copy_ASCII_Action, "&Einzelne Kurve als Zahlenliste in Zwischenablage kopieren", nullptr },
        { drucken_Print_Data_Action, "Datenübersicht der &Strecken drucken", nullptr },
        { datei_Export_Data_Action, "&Datenübersicht der Strecken als Bild speichern", nullptr },
        { bearbeiten_Copy_Data_Action, "&Datenübersicht als Bild in Zwischenablage kopieren", nullptr },
    };
    for (const auto& a : actions) {
        const QString text = tr(a.text);
        a.action->setIconText(text);
        a.action->setText(text);
        // The ampersand marks the underlined letter of a menu entry and would show up in a tool
        // tip. The copy is needed because remove changes the string: "Diagramm &Drucken" becomes
        // "Diagramm Drucken" in the tool tip only.
        a.action->setToolTip(QString(text).remove(QLatin1Char('&')));
        // The shortcut is passed through tr as well, so a translation can choose other keys.
        if (a.shortcut)
            a.action->setShortcut(QKeySequence(tr(a.shortcut)));
    }
    // Group boxes, buttons and labels share one table through their common base QWidget; the loop
    // below finds the right setter. A null tip means no tool tip is set.
    const struct {
        QWidget* widget;
        const char* text;
        const char* tip;
    } texts[] = {
        { groupBox, "Strecken", nullptr },
        { buttonOff, "Alle abschalten", "Die Kurvenfarben aller Strecken auf \"Nicht anzeigen\" setzen" },
        { buttonOn, "Ersten 12 anschalten",
            "Die Kurvenfarben bis maximal zur 12. Kurve unterschiedlich setzen, alle anderen auf \"Nicht anzeigen\"." },
        { buttonColorDistr, "Restliche Farben verteilen",
            "Verteilt noch nicht vergebene Farben an die ersten bis zu 12 noch nicht dargestellten Strecken" },
        { buttonAllWidth, "Für alle setzen", "Für alle Kurven links stehende Kurvendicke verwenden." },
        { buttonAllMarker, "Für alle setzen", "Für alle Kurven links stehenden Markertyp verwenden." },
        { groupBox17, "Welche Diagramme sollen angezeigt werden ?", nullptr },
        { checkHoehen, "Höhenprofil", "Höhenprofil der Strecke in Meter über Normal Null" },
        { checkSteigung, "Steigungsprofil", "Steigungsprofil der Strecke in Steigungsprozenten" },
        { checkSpeed, "Geschwindigkeitsprofil",
            "Geschwindigkeitsprofil in Kilometer pro Stunde oder Minuten pro Kilometer" },
        { checkPuls, "Pulsprofil", "Pulsprofil in Schläge pro Minute" },
        { checkWatt, "Leistungsprofil", "Leistungsprofil in Watt" },
        { checkRPM, "Drehzahlprofil", "Drehzahlprofil bzw. Trittfrequenzprofil in Umdrehungen pro Minute" },
        { groupBox7, "Wenn nur eine Linie angezeigt wird...", nullptr },
        { checkOnlyOneData, "Statt Linienübersicht, Daten der Linie anzeigen.", nullptr },
        { checkOnlyOneAccel, "Höhenprofil mit Steigungsfärbung hinterlegen.", nullptr },
        { groupBox3, "Inhalte", nullptr },
        { buttonGroupXAchse, "X-Achse", nullptr },
        { radioWeg, "Wegstrecke", nullptr },
        { radioZeit, "Zeit", nullptr },
        { buttonGroupSpeed, "Verwendung von Geschwindigkeit oder Pace im Geschwindigkeitsdiagramm", nullptr },
        { radio_KMH, "Geschwindigkeit in Kilometer pro Stunde", nullptr },
        { radio_pace, "Pace in Minuten pro Kilometer", nullptr },
        { groupBox4, "Datenfilterung", nullptr },
        { textLabel28, "Filterung zum Ausgleich von Schwankungen in den Daten", nullptr },
        { textLabel26, "Keine Filterung", nullptr },
        { textLabel27, "Starke Filterung", nullptr },
        { groupBox31, "Geschwindigkeiten", nullptr },
        { textLabel30,
            "Hier können die Geschwindigkeiten festgelegt werden, welche das Programm\nbei Strecken annehmen soll, für "
            "die weder reale Geschwindigkeitswerte noch \nZeitangaben vorliegen. Die Werte werden über die Steigung "
            "der "
            "Strecke\nzugeordnet.",
            nullptr },
        { textLabel31_3, "Auf der Ebene : ", nullptr },
        { textLabel31, "Bei 5% Steigung : ", nullptr },
        { textLabel31_5, "Bei 10% Steigung : ", nullptr },
        { textLabel31_2, "Bei 5% Gefälle : ", nullptr },
        { textLabel31_4, "Bei 10% Gefälle : ", nullptr },
        { buttonNewProfile, "Werte in neuem\nProfil speichern",
            "Die links stehenden Werte als neues Profil abspeichern" },
        { textLabel33, "Vorgefertigtes Geschwindigkeitsprofil übernehmen : ", nullptr },
        { buttonChangeProfile, "Werte ändern", "Das links stehende Profil auf obige Werte umstellen" },
        { buttonDelProfile, "Profil löschen", "Das links stehende Profil löschen" },
        { buttonZoom, "", "Ausschnitte vergrößern" },
        { buttonMarker, "", "Position markieren / analysieren" },
        { buttonShow2D, "", "Markierte Position auf folgender Linie in 2D zeigen" },
        { buttonCenter, "", "Auf Markierung in 2D-Karte zentrieren." },
        { buttonMarkPos, "", "Textpunkt an aktuelle Markerposition setzen" },
        { groupBox16, "Legende / Werte an Positionsmarke", nullptr },
        { textLabel3, "Geländehöhe : ", nullptr },
        { textLabel4, "Steigung : ", nullptr },
        { textLabel5, "Geschwindigkeit : ", nullptr },
        { textLabel6, "Puls : ", nullptr },
        { textLabel7, "Leistung : ", nullptr },
        { textLabel8, "Drehzahl : ", nullptr },
        { textKat7, "Zurückgelegte Strecke : ", nullptr },
        { textKat8, "Bisherige Tourdauer : ", nullptr },
        { textLabel11, "[m über NN]", nullptr },
        { textLabel12, "[%]", nullptr },
        { textKat3, "[km/h]", nullptr },
        { textLabel14, "[1/min]", nullptr },
        { textLabel15, "[Watt]", nullptr },
        { textLabel16, "[1/min]", nullptr },
        { textKat7t, "[km]", nullptr },
        { textKat8t, "[h:min]", nullptr },
        { textName, "Name des Pfades", "Bezeichnung der Strecke" },
    };
    for (const auto& t : texts) {
        const QString text = tr(t.text);
        // QWidget has no common function for the text, so the type decides: a title for group
        // boxes, setText for buttons and labels. QAbstractButton covers push buttons, check boxes
        // and radio buttons alike. A widget of another type in the table would get its tool tip
        // but no text, without any message.
        if (auto* box = qobject_cast<QGroupBox*>(t.widget))
            box->setTitle(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(t.widget))
            button->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(t.widget))
            label->setText(text);
        if (t.tip)
            t.widget->setToolTip(tr(t.tip));
    }
    // The combos are not in the table above, as they have a list of entries instead of one text.
    comboWidth->setToolTip(tr("Dicke der Kurven im Diagramm"));
    comboMarker->setToolTip(tr("Markierungstyp der Punkte entlang der Kurve"));
    // The default speeds: 10 on the flat, slower uphill with 8 and 4, faster downhill with 12 and
    // 16.
    const struct {
        QLineEdit* field;
        const char* text;
    } fields[] = { { edit_ebene, "10.0" }, { edit_5steig, "8.0" }, { edit_10steig, "4.0" }, { edit_5fall, "12.0" },
        { edit_10fall, "16.0" } };
    // setText emits textChanged when the text differs. During construction nothing is connected
    // yet; in a later call the speed slots are run for each field whose value changes here.
    for (const auto& f : fields)
        f.field->setText(tr(f.text));
    for (QLabel* unit : { textSpeedScale1, textSpeedScale2, textSpeedScale3, textSpeedScale4, textSpeedScale5 })
        unit->setText(tr("km/h"));
    for (int n = 0; n < 12; ++n) {
        // Placeholder names numbered from 1, so n = 0 gives the name for curve 1.
        textPfadName[n]->setText(tr("Pfad-Name für Kurve ") + QString::number(n + 1));
        // Row 7 is the duration, whose unit is [h:min], so its placeholder looks like a time; the
        // other seven rows get a decimal number.
        for (int r = 0; r < 8; ++r)
            textV[n][r]->setText(r < 7 ? QStringLiteral("000.0") : QStringLiteral("00:00"));
    }
    // pathData gets the context name, so its texts are looked up together with those of this form.
    pathData.retranslate("GUI_Profile");
    // The tabs are found by their page widget, so the titles stay right if the order of the pages
    // changes.
    tabWidget->setTabText(tabWidget->indexOf(TabPage), tr("Auswahl"));
    tabWidget->setTabText(tabWidget->indexOf(TabPage1), tr("Einstellungen"));
    tabWidget->setTabText(tabWidget->indexOf(TabPage2), tr("Diagramme"));
    // Each combo is emptied first, since a second call would otherwise add the entries again. Here
    // the index is the width minus one: entry 0 is one point.
    comboWidth->clear();
    for (const char* item : { "1 Punkt", "2 Punkte", "3 Punkte", "4 Punkte", "5 Punkte" })
        comboWidth->addItem(tr(item));
    // Entry 0 stands for no marker, so a curve without markers is the initial choice.
    comboMarker->clear();
    for (const char* item : { "Ohne", "Kreuz", "Kreis", "Raute", "Quadrat", "Dreieck" })
        comboMarker->addItem(tr(item));
    // Holds just these 14 names after each call. Refilling does not run slotSelectProfil, because
    // activated is emitted only when the user picks an entry.
    combo_Profile->clear();
    for (const char* item : { "Läufer Anfänger", "Läufer Durchschnitt", "Läufer Fortgeschritten", "Läufer Profi",
             "Radfahrer Anfänger", "Radfahrer Durchschnitt", "Radfahrer Fortgeschritten", "Radfahrer Profi", "Wanderer",
             "Walker", "Ski Langläufer Anfänger", "Ski Langläufer Durchschnitt", "Ski Langläufer Fortgeschritten",
             "Ski Langläufer Profi" })
        combo_Profile->addItem(tr(item));
    Datei->setTitle(tr("&Datei"));
    Bearbeiten->setTitle(tr("&Bearbeiten"));
    // The underlined letter is the n, because D is already taken by the menu "Datei".
    Drucken->setTitle(tr("Drucke&n"));
}

GUI_Profile::GUI_Profile(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    // The name has to be set before setupUi, which fills in the default only while it is empty. A
    // null name leaves that default.
    if (name)
        setObjectName(QString::fromLatin1(name));
    setupUi(this);
    // The first call of statusBar creates the bar; the returned pointer is not needed.
    statusBar();
    // After setupUi, because the widgets must exist and the initial values should not reach the
    // slots.
    connectForm();
}

// Connects the widgets to the slots, mostly with the string form of connect. Qt checks those names
// only at run time: a misspelt signal or slot compiles, prints a warning and leaves the widget
// without effect.
void GUI_Profile::connectForm()
{
    connect(buttonOff, SIGNAL(clicked()), this, SLOT(slotAllOff()));
    connect(buttonOn, SIGNAL(clicked()), this, SLOT(slot12On()));
    // toggled also fires when code changes the state, so ticking a chart box with setChecked has
    // the same effect as a click. The slot receives the new state.
    connect(checkHoehen, SIGNAL(toggled(bool)), this, SLOT(slotShowHoehen(bool)));
    connect(checkSteigung, SIGNAL(toggled(bool)), this, SLOT(slotShowSteig(bool)));
    connect(checkSpeed, SIGNAL(toggled(bool)), this, SLOT(slotShowGeschw(bool)));
    connect(checkPuls, SIGNAL(toggled(bool)), this, SLOT(slotShowPuls(bool)));
    connect(checkWatt, SIGNAL(toggled(bool)), this, SLOT(slotShowLeistung(bool)));
    connect(checkRPM, SIGNAL(toggled(bool)), this, SLOT(slotShowRPM(bool)));
    // Changing the axis runs both slots, since one button reports false and the other true; each
    // slot has to look at its argument.
    connect(radioWeg, SIGNAL(toggled(bool)), this, SLOT(slotRadioWeg(bool)));
    connect(radioZeit, SIGNAL(toggled(bool)), this, SLOT(slotRadioZeit(bool)));
    connect(radio_KMH, SIGNAL(toggled(bool)), this, SLOT(slotRadioKMH(bool)));
    connect(radio_pace, SIGNAL(toggled(bool)), this, SLOT(slotRadioPace(bool)));
    // With tracking on, Qt's default, dragging the slider emits both signals, so slotFilter can
    // get the same value twice. valueChanged alone covers the keyboard and setValue.
    connect(sliderFilter, SIGNAL(sliderMoved(int)), this, SLOT(slotFilter(int)));
    connect(sliderFilter, SIGNAL(valueChanged(int)), this, SLOT(slotFilter(int)));
    // Runs on each change of the text, so the slot also sees half-typed numbers and an empty
    // field. The slots ending in "In" are for the finished input.
    connect(edit_ebene, SIGNAL(textChanged(QString)), this, SLOT(slotSpeedEbene(QString)));
    connect(edit_5steig, SIGNAL(textChanged(QString)), this, SLOT(slotSpeedSteig5(QString)));
    connect(edit_10steig, SIGNAL(textChanged(QString)), this, SLOT(slotSpeedSteig10(QString)));
    connect(edit_5fall, SIGNAL(textChanged(QString)), this, SLOT(slotSpeedFall5(QString)));
    connect(edit_10fall, SIGNAL(textChanged(QString)), this, SLOT(slotSpeedFall10(QString)));
    // activated reports only choices by the user, but also a repeated choice of the current entry,
    // so the same profile can be applied again.
    connect(combo_Profile, SIGNAL(activated(QString)), this, SLOT(slotSelectProfil(QString)));
    connect(bearbeiten_Copy_Action, SIGNAL(triggered()), this, SLOT(slotCopy()));
    connect(bearbeiten_Copy_ASCII_Action, SIGNAL(triggered()), this, SLOT(slotCopyASCII()));
    connect(datei_Close_Action, SIGNAL(triggered()), this, SLOT(slotClose()));
    connect(datei_Save_Bitmap_Action, SIGNAL(triggered()), this, SLOT(slotSave()));
    connect(datei_Save_ASCII_Action, SIGNAL(triggered()), this, SLOT(slotSaveASCII()));
    connect(drucken_Print_Action, SIGNAL(triggered()), this, SLOT(slotPrint()));
    connect(drucken_Print_Data_Action, SIGNAL(triggered()), this, SLOT(slotPrintData()));
    connect(drucken_Printer_Settings_Action, SIGNAL(triggered()), this, SLOT(slotPrinterSettings()));
    connect(export_Save_Excel_Action, SIGNAL(triggered()), this, SLOT(slotSaveExcel()));
    // The slot gets no state, so it has to ask the action whether it is checked. triggered comes
    // from the user's choice, not from setChecked.
    connect(drucken_Legende_Common_Action, SIGNAL(triggered()), this, SLOT(slotShowLegend()));
    connect(buttonColorDistr, SIGNAL(clicked()), this, SLOT(slotColorDistr()));
    // Turns the tab index into the page widget, so receivers need not know the order of the tabs.
    // The tabs were added before this connection, so the first page is not reported; with no tab
    // left the index is -1 and the page null.
    connect(tabWidget, &QTabWidget::currentChanged, this,
        [this](int index) { emit currentPageChanged(tabWidget->widget(index)); });
    // The form listens to its own signal, so slotTabChanged and outside receivers are told in the
    // same way.
    connect(this, SIGNAL(currentPageChanged(QWidget*)), this, SLOT(slotTabChanged(QWidget*)));
    const struct {
        QLineEdit* field;
        const char* slot;
    } ins[] = { { edit_ebene, SLOT(slotSpeedEbeneIn()) }, { edit_5steig, SLOT(slotSpeedSteig5In()) },
        { edit_10steig, SLOT(slotSpeedSteig10In()) }, { edit_5fall, SLOT(slotSpeedFall5In()) },
        { edit_10fall, SLOT(slotSpeedFall10In()) } };
    // The Enter key emits both signals, so the slot runs twice for it; leaving the field emits
    // only editingFinished. The slots therefore have to bear being called again with an unchanged
    // value.
    for (const auto& in : ins) {
        connect(in.field, SIGNAL(returnPressed()), this, in.slot);
        connect(in.field, SIGNAL(editingFinished()), this, in.slot);
    }
    // clicked is connected without its argument, so the slots of the checkable tool buttons have
    // to read the state from the button.
    connect(buttonZoom, SIGNAL(clicked()), this, SLOT(slotZoomOn()));
    connect(buttonMarker, SIGNAL(clicked()), this, SLOT(slotMarkerOn()));
    connect(buttonShow2D, SIGNAL(clicked()), this, SLOT(slot2DViewOn()));
    connect(comboCurves, SIGNAL(activated(QString)), this, SLOT(slotPathSelected(QString)));
    connect(buttonNewProfile, SIGNAL(clicked()), this, SLOT(slotNewProfile()));
    connect(buttonChangeProfile, SIGNAL(clicked()), this, SLOT(slotChangeProfile()));
    connect(buttonDelProfile, SIGNAL(clicked()), this, SLOT(slotDelProfile()));
    connect(datei_Export_Data_Action, SIGNAL(triggered()), this, SLOT(slotExportData()));
    connect(bearbeiten_Copy_Data_Action, SIGNAL(triggered()), this, SLOT(slotCopyData()));
    connect(buttonAllWidth, SIGNAL(clicked()), this, SLOT(slotWidthAll()));
    connect(buttonAllMarker, SIGNAL(clicked()), this, SLOT(slotMarkerAll()));
    // clicked reports only the user's clicks: unlike the chart boxes, these two can be ticked from
    // code without running their slots.
    connect(checkOnlyOneData, SIGNAL(clicked()), this, SLOT(slotCheckOnlyOneData()));
    connect(checkOnlyOneAccel, SIGNAL(clicked()), this, SLOT(slotCheckOnlyOneAccel()));
    connect(buttonMarkPos, SIGNAL(clicked()), this, SLOT(slotMarkActPos()));
}

// To be called after the application's translator has changed. The connections are in place by
// now, so speed fields that go back to their default text run their textChanged slots.
void GUI_Profile::languageChange()
{
    retranslateUi(this);
}

// Defines one member function that logs its own name. text must be a string literal, since it is
// joined with its neighbours at compile time, and must hold no percent sign, because the result is
// the format string of qWarning. Parameters are given as types only, as the body does not use
// them.
#define PROFILE_FORM_STUB(signature, text)                                                                             \
    void GUI_Profile::signature                                                                                        \
    {                                                                                                                  \
        qWarning("GUI_Profile::" text ": Not implemented yet");                                                        \
    }

// The signatures must match the declarations of the class exactly. Slots taking const QString&
// still fit the SLOT(...(QString)) strings in connectForm, because Qt normalises a const reference
// to the plain type.
PROFILE_FORM_STUB(slotAllOff(), "slotAllOff()")
PROFILE_FORM_STUB(slot12On(), "slot12On()")
PROFILE_FORM_STUB(slotShowHoehen(bool), "slotShowHoehen(bool)")
PROFILE_FORM_STUB(slotShowSteig(bool), "slotShowSteig(bool)")
PROFILE_FORM_STUB(slotShowGeschw(bool), "slotShowGeschw(bool)")
PROFILE_FORM_STUB(slotShowPuls(bool), "slotShowPuls(bool)")
PROFILE_FORM_STUB(slotShowLeistung(bool), "slotShowLeistung(bool)")
PROFILE_FORM_STUB(slotShowRPM(bool), "slotShowRPM(bool)")
PROFILE_FORM_STUB(slotRadioWeg(bool), "slotRadioWeg(bool)")
PROFILE_FORM_STUB(slotRadioZeit(bool), "slotRadioZeit(bool)")
PROFILE_FORM_STUB(slotRadioKMH(bool), "slotRadioKMH(bool)")
PROFILE_FORM_STUB(slotRadioPace(bool), "slotRadioPace(bool)")
PROFILE_FORM_STUB(slotFilter(int), "slotFilter(int)")
PROFILE_FORM_STUB(slotSpeedEbene(const QString&), "slotSpeedEbene(const QString&)")
PROFILE_FORM_STUB(slotSpeedSteig5(const QString&), "slotSpeedSteig5(const QString&)")
PROFILE_FORM_STUB(slotSpeedSteig10(const QString&), "slotSpeedSteig10(const QString&)")
PROFILE_FORM_STUB(slotSpeedFall5(const QString&), "slotSpeedFall5(const QString&)")
PROFILE_FORM_STUB(slotSpeedFall10(const QString&), "slotSpeedFall10(const QString&)")
PROFILE_FORM_STUB(slotSelectProfil(const QString&), "slotSelectProfil(const QString&)")
PROFILE_FORM_STUB(slotCopy(), "slotCopy()")
PROFILE_FORM_STUB(slotCopyASCII(), "slotCopyASCII()")
PROFILE_FORM_STUB(slotClose(), "slotClose()")
PROFILE_FORM_STUB(slotSave(), "slotSave()")
PROFILE_FORM_STUB(slotSaveASCII(), "slotSaveASCII()")
PROFILE_FORM_STUB(slotPrint(), "slotPrint()")
PROFILE_FORM_STUB(slotPrintData(), "slotPrintData()")
PROFILE_FORM_STUB(slotPrinterSettings(), "slotPrinterSettings()")
PROFILE_FORM_STUB(slotSaveExcel(), "slotSaveExcel()")
PROFILE_FORM_STUB(slotShowLegend(), "slotShowLegend()")
PROFILE_FORM_STUB(slotColorDistr(), "slotColorDistr()")
PROFILE_FORM_STUB(slotTabChanged(QWidget*), "slotTabChanged(QWidget*)")
PROFILE_FORM_STUB(slotSpeedEbeneIn(), "slotSpeedEbeneIn()")
PROFILE_FORM_STUB(slotSpeedSteig5In(), "slotSpeedSteig5In()")
PROFILE_FORM_STUB(slotSpeedSteig10In(), "slotSpeedSteig10In()")
PROFILE_FORM_STUB(slotSpeedFall5In(), "slotSpeedFall5In()")
PROFILE_FORM_STUB(slotSpeedFall10In(), "slotSpeedFall10In()")
PROFILE_FORM_STUB(slotZoomOn(), "slotZoomOn()")
PROFILE_FORM_STUB(slotMarkerOn(), "slotMarkerOn()")
PROFILE_FORM_STUB(slot2DViewOn(), "slot2DViewOn()")
PROFILE_FORM_STUB(slotPathSelected(const QString&), "slotPathSelected(const QString&)")
PROFILE_FORM_STUB(slotNewProfile(), "slotNewProfile()")
PROFILE_FORM_STUB(slotChangeProfile(), "slotChangeProfile()")
PROFILE_FORM_STUB(slotDelProfile(), "slotDelProfile()")
PROFILE_FORM_STUB(slotCenter(), "slotCenter()")
PROFILE_FORM_STUB(slotExportData(), "slotExportData()")
PROFILE_FORM_STUB(slotCopyData(), "slotCopyData()")
PROFILE_FORM_STUB(slotWidthAll(), "slotWidthAll()")
PROFILE_FORM_STUB(slotMarkerAll(), "slotMarkerAll()")
PROFILE_FORM_STUB(slotCheckOnlyOneData(), "slotCheckOnlyOneData()")
PROFILE_FORM_STUB(slotCheckOnlyOneAccel(), "slotCheckOnlyOneAccel()")
PROFILE_FORM_STUB(slotMarkActPos(), "slotMarkActPos()")
