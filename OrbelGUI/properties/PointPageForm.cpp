/*
 * Builds the widgets of the point pages in code and stores the ones the page needs later in
 * PointPageWidgets. A page calls buildGeneralTab first, then addAppearanceTab with the returned
 * tab widget, then the section functions it wants, and addDefaultsRow at the end. The section
 * functions share no row counter: each appends below the grid's current last row, so the order of
 * calls is the order on screen. The widgets get Qt parents and are deleted with the page. Nothing
 * is connected here; that is left to PointPropertiesPage::connectFields.
 */
#include "OrbelGUI/properties/PointPageForm.h"

#include "OrbelGUI/pathtools/WinLockButton.h"
#include "OrbelGUI/properties/PointPropertiesPage.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"
#include "OrbelGUI/properties/widgets/WinSliderEx.h"
#include "searchrouting/windows/WinCoordinateWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace PointPageForm {

namespace {
// The German texts hold umlauts, as in "Höhe:", so they are read as UTF-8; fromLatin1 would show
// two wrong characters for each umlaut. Object names are plain ASCII and can use fromLatin1.
QString formText(const char* text)
{
    return QString::fromUtf8(text);
}

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
} // namespace

// The page must not have a layout yet, since Qt does not replace an existing one. Only the fields
// of the general tab are set in w; the appearance fields stay as they were.
QTabWidget* buildGeneralTab(QWidget* page, PointPageWidgets& w, const char* tabName, const QString& kind,
    const char* openLinkName, const QString& chooseTip)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    w.tab = new QTabWidget(page);
    w.tab->setObjectName(QString::fromLatin1(tabName));
    w.tab->setMaximumWidth(330);
    layout->addWidget(w.tab);

    auto* general = new QWidget(w.tab);
    general->setObjectName(QStringLiteral("TabPage"));
    auto* grid = new QGridLayout(general);
    grid->addWidget(boldLabel(formText("Objekt:"), general), 0, 0);
    grid->addWidget(new QLabel(formText("Typ:"), general), 1, 0);
    w.typeValueLabel = boldLabel(kind, general);
    w.typeValueLabel->setObjectName(QStringLiteral("typeValueLabel"));
    grid->addWidget(w.typeValueLabel, 1, 1);
    w.lockButton = new WinLockButton(general);
    w.lockButton->setObjectName(QStringLiteral("lockButton"));
    w.lockButton->setCheckable(true);
    w.lockButton->setMaximumSize(25, 25);
    w.lockButton->setIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/unlocked.png")));
    w.lockButton->setToolTip(formText("Vor Verschieben schützen."));
    grid->addWidget(w.lockButton, 1, 2);

    grid->addWidget(new QLabel(formText("Name:"), general), 2, 0);
    w.nameLineEdit = new QLineEdit(general);
    w.nameLineEdit->setObjectName(QStringLiteral("nameLineEdit"));
    grid->addWidget(w.nameLineEdit, 2, 1, 1, 2);

    w.linkLabel = new QLabel(formText("Verknüpfung:"), general);
    grid->addWidget(w.linkLabel, 3, 0);
    // Created without a parent; addLayout below hands it to the grid, which then owns it.
    auto* linkRow = new QHBoxLayout;
    w.linkLineEdit = new QLineEdit(general);
    w.linkLineEdit->setObjectName(QStringLiteral("linkLineEdit"));
    w.linkPushButton = new QPushButton(QStringLiteral("..."), general);
    w.linkPushButton->setObjectName(QStringLiteral("linkPushButton"));
    w.linkPushButton->setToolTip(formText("Verknüpfung auswählen."));
    w.linkPushButton->setMaximumSize(25, 25);
    w.openLinkButton = new QPushButton(general);
    w.openLinkButton->setObjectName(QString::fromLatin1(openLinkName));
    w.openLinkButton->setIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/Link.png")));
    w.openLinkButton->setMaximumSize(25, 25);
    linkRow->addWidget(w.linkLineEdit);
    linkRow->addWidget(w.linkPushButton);
    linkRow->addWidget(w.openLinkButton);
    grid->addLayout(linkRow, 3, 1, 1, 2);

    grid->addWidget(new QLabel(formText("Koordinaten:"), general), 4, 0);
    w.coordWidget = new WinCoordinateWidget(general);
    w.coordWidget->setObjectName(QStringLiteral("coordWidget"));
    // The widget takes the focus by the Tab key but not by a click on it.
    w.coordWidget->setFocusPolicy(Qt::TabFocus);
    grid->addWidget(w.coordWidget, 4, 1, 1, 2);
    w.choosePositionButton = new QPushButton(formText("Neue Position wählen"), general);
    w.choosePositionButton->setObjectName(QStringLiteral("choosePositionButton"));
    // Checkable, because the page starts picking when the button goes down and ends it when the
    // button comes up, through the toggled signal.
    w.choosePositionButton->setCheckable(true);
    if (!chooseTip.isEmpty())
        w.choosePositionButton->setToolTip(chooseTip);
    grid->addWidget(w.choosePositionButton, 5, 1, 1, 2);
    // Row 6 stays empty and takes the spare height, which keeps rows 0 to 5 together at the top.
    grid->setRowStretch(6, 1);
    w.tab->addTab(general, formText("Allgemeines"));
    return w.tab;
}

// Must follow buildGeneralTab, so that this tab gets index 1, the one
// PointPropertiesPage::activateWidget selects. The grid belongs to the new tab, so its
// parentWidget() gives the other functions the parent for their widgets.
QGridLayout* addAppearanceTab(QTabWidget* tab)
{
    auto* appearance = new QWidget(tab);
    appearance->setObjectName(QStringLiteral("tabAppearance"));
    auto* grid = new QGridLayout(appearance);
    tab->addTab(appearance, formText("Darstellung"));
    return grid;
}

QLabel* addSection(QGridLayout* grid, const QString& title)
{
    QLabel* label = boldLabel(title, grid->parentWidget());
    // An empty QGridLayout already counts one row, so the first section lands in row 1 and its
    // first field in row 2. The title spans both columns.
    grid->addWidget(label, grid->rowCount(), 0, 1, 2);
    return label;
}

QLabel* addField(QGridLayout* grid, const QString& text, QWidget* field)
{
    auto* label = new QLabel(text, grid->parentWidget());
    // Read once before anything is added: the label makes rowCount() grow, and a second call would
    // put the field one row lower.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return label;
}

void addDefaultsRow(QGridLayout* grid, PointPageWidgets& w)
{
    QWidget* parent = grid->parentWidget();
    w.bDefStandard = new QPushButton(formText("übernehmen"), parent);
    w.bDefStandard->setObjectName(QStringLiteral("bDefStandard"));
    // The label is named through the pointer addField returns, as w has no field set for it here.
    addField(grid, formText("Obige Einstellungen als Standard "), w.bDefStandard)
        ->setObjectName(QStringLiteral("textLabel1_2"));
    // The row after the button takes the spare height. It counts as a row from now on, so anything
    // added later would stand below the gap; this makes the defaults row the last call.
    grid->setRowStretch(grid->rowCount(), 1);
}

void addTextSection(QGridLayout* grid, PointPageWidgets& w, const QString& title)
{
    QWidget* tab = grid->parentWidget();
    addSection(grid, title);
    w.textLineEdit = new QLineEdit(tab);
    w.textLineEdit->setObjectName(QStringLiteral("textLineEdit"));
    addField(grid, formText("Text:"), w.textLineEdit);
    w.textColorPickFrame = colourField(tab, "textColorPickFrame");
    addField(grid, formText("Farbe:"), w.textColorPickFrame);
}

void addBackgroundSection(QGridLayout* grid, PointPageWidgets& w, bool withColour)
{
    QWidget* tab = grid->parentWidget();
    addSection(grid, formText("Hintergrund:"));
    w.transparencySpinBox = transparencyField(tab);
    addField(grid, formText("Transparenz:"), w.transparencySpinBox);
    // Without a colour, w.backColorPickFrame is not set and has to be null, because connectFields
    // connects it whenever it is not.
    if (!withColour)
        return;
    w.backColorPickFrame = colourField(tab, "backColorPickFrame");
    addField(grid, formText("Farbe:"), w.backColorPickFrame);
}

void addBorderSection(QGridLayout* grid, PointPageWidgets& w)
{
    QWidget* tab = grid->parentWidget();
    addSection(grid, formText("Rand:"));
    w.borderTypeComboBox = borderList(tab);
    addField(grid, formText("Typ:"), w.borderTypeComboBox);
    w.borderColorPickFrame = colourField(tab, "borderColorPickFrame");
    addField(grid, formText("Farbe:"), w.borderColorPickFrame);
}

QLabel* addArrowSection(QGridLayout* grid, PointPageWidgets& w, const QString& title)
{
    QWidget* tab = grid->parentWidget();
    addSection(grid, title);
    w.arrowTypeComboBox = arrowList(tab);
    addField(grid, formText("Typ:"), w.arrowTypeComboBox);
    w.arrowColorPickFrame = colourField(tab, "arrowColorPickFrame");
    addField(grid, formText("Farbe:"), w.arrowColorPickFrame);
    // The value is the arrow's length in percent of the sign's height, so 10000 stands for 100
    // times that height; the logarithmic scale is requested for this wide range.
    w.sliderArrowLength = sliderField(tab, "sliderArrowLength", 0, 10000, true);
    return addField(grid, formText("Höhe:"), w.sliderArrowLength);
}

QSpinBox* transparencyField(QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QStringLiteral("transparencySpinBox"));
    // Percent of transparency, the reverse of opacity: the page turns 30 into an alpha of 0.7.
    box->setRange(0, 100);
    box->setSuffix(QStringLiteral(" %"));
    return box;
}

QColorPickFrame* colourField(QWidget* parent, const char* name)
{
    auto* field = new QColorPickFrame(parent, name);
    field->setFixedSize(20, 20);
    return field;
}

QComboBox* borderList(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("borderTypeComboBox"));
    // The order matters: PointPropertiesPage takes index 0 as no border and any other index as a
    // border.
    list->addItems({ formText("kein Rand"), formText("Rand") });
    return list;
}

QComboBox* arrowList(QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("arrowTypeComboBox"));
    // The index is used as the arrow type itself, 0 to 2, so entries must not be reordered or put
    // in between.
    list->addItems({ formText("kein Pfeil"), formText("Kugel"), formText("Pfeilspitze") });
    return list;
}

WinSliderEx* sliderField(QWidget* parent, const char* name, int min, int max, bool logScale)
{
    auto* slider = new WinSliderEx(parent);
    slider->setObjectName(QString::fromLatin1(name));
    // Properties are set by name. A misspelled name still compiles and only adds a dynamic
    // property that the slider does not know.
    slider->setProperty("logScale", logScale);
    slider->setProperty("max", max);
    slider->setProperty("min", min);
    return slider;
}

} // namespace PointPageForm
