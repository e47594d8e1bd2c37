/*
 * Builds the two-tab form for a line by hand and fills in its texts. setupUi() creates the widgets
 * under their tab page, arranges them in rows and then calls retranslateUi(), which holds the
 * visible texts apart from the percent suffix. Small helpers create a named widget, a separator, a
 * row, a colour field or a square button. Nothing is connected to slots here; the code that uses
 * the form does that through the public pointers.
 */
#include "OrbelGUI/pathtools/GUI_PathProperties.h"

#include "OrbelGUI/pathtools/WinLockButton.h"
#include "OrbelGUI/properties/widgets/QColorPickFrame.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString iconFolder = QStringLiteral(":/Orbel_Icons/Orbel_Icons/");

// Needs a T that can be built from a parent alone. The parent owns the widget and deletes it, and
// the object name lets findChild() and style sheets reach it.
template<typename T> T* make(QWidget* parent, const char* name)
{
    auto* widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Draws a separator: a horizontal line, engraved when sunken is true and flat otherwise.
QFrame* rule(QWidget* parent, const char* name, bool sunken)
{
    auto* frame = make<QFrame>(parent, name);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(sunken ? QFrame::Sunken : QFrame::Plain);
    return frame;
}

// Appends the row at once, so the moment of the call fixes its place in the column. The column
// takes ownership of the row. Widgets put into it still belong to the tab page, because a layout
// is never the parent of a widget.
QHBoxLayout* row(QVBoxLayout* column)
{
    auto* layout = new QHBoxLayout;
    column->addLayout(layout);
    return layout;
}

// Goes without make(), as QColorPickFrame takes its name in the constructor.
QColorPickFrame* colourField(QWidget* parent, const char* name)
{
    auto* field = new QColorPickFrame(parent, name);
    field->setFixedSize(20, 20);
    return field;
}

QPushButton* smallButton(QWidget* parent, const char* name)
{
    auto* button = make<QPushButton>(parent, name);
    button->setFixedSize(25, 25);
    return button;
}

} // namespace

// Call it once, on a widget that has no layout yet: Qt refuses a second layout on the same widget,
// and another call would overwrite the pointers to the first set of widgets.
void Ui_GUI_PathProperties::setupUi(QWidget* widget)
{
    // A name the owner has already given is kept, so lookups by that name go on working.
    if (widget->objectName().isEmpty())
        widget->setObjectName(QStringLiteral("GUI_PathProperties"));
    widget->resize(259, 252);
    // The action belongs to the widget but is put into no menu or widget here. Qt fires its
    // shortcut only after it has been added to one, which is left to the user of the form. The
    // application context then lets it work from whichever window of the program is active.
    actionPOIonLine = new QAction(widget);
    actionPOIonLine->setObjectName(QStringLiteral("actionPOIonLine"));
    actionPOIonLine->setShortcutContext(Qt::ApplicationShortcut);
    verticalLayout_2 = new QVBoxLayout(widget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // No spacing and no margins: the tab widget reaches to the edge of the page, and the tabs
    // bring their own margins.
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    pathTab = make<QTabWidget>(widget, "pathTab");
    pathTab->setMaximumWidth(330);
    pathTab->setTabShape(QTabWidget::Rounded);
    pathTab->setElideMode(Qt::ElideRight);

    tabGeneral = make<QWidget>(pathTab, "tabGeneral");
    verticalLayout = new QVBoxLayout(tabGeneral);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(4);
    verticalLayout->setContentsMargins(5, 5, 5, 5);
    line1 = rule(tabGeneral, "line1", true);
    verticalLayout->addWidget(line1);
    textLabel1 = make<QLabel>(tabGeneral, "textLabel1");
    // A copy of the label's own font, so family and size stay as they are; the type value below
    // gets the same bold font.
    QFont bold = textLabel1->font();
    bold.setBold(true);
    textLabel1->setFont(bold);
    verticalLayout->addWidget(textLabel1);
    QHBoxLayout* typeRow = row(verticalLayout);
    typeLabel = make<QLabel>(tabGeneral, "typeLabel");
    typeValueLabel = make<QLabel>(tabGeneral, "typeValueLabel");
    typeValueLabel->setFont(bold);
    lockButton = make<WinLockButton>(tabGeneral, "lockButton");
    lockButton->setFixedSize(25, 25);
    lockButton->setIcon(QIcon(iconFolder + QStringLiteral("unlocked.png")));
    lockButton->setIconSize(QSize(20, 20));
    // Checkable makes the button hold its state between clicks. It starts unchecked, which fits
    // the open lock set as its icon.
    lockButton->setCheckable(true);
    typeRow->addWidget(typeLabel);
    typeRow->addWidget(typeValueLabel);
    // The stretch takes the spare width and so pushes the lock button to the right edge.
    typeRow->addStretch();
    typeRow->addWidget(lockButton);
    QHBoxLayout* nameRow = row(verticalLayout);
    nameLabel = make<QLabel>(tabGeneral, "nameLabel");
    nameLineEdit = make<QLineEdit>(tabGeneral, "nameLineEdit");
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(nameLineEdit);
    QHBoxLayout* linkRow = row(verticalLayout);
    linkLabel = make<QLabel>(tabGeneral, "linkLabel");
    linkLineEdit = make<QLineEdit>(tabGeneral, "linkLineEdit");
    linkPushButton = smallButton(tabGeneral, "linkPushButton");
    pushButton12 = smallButton(tabGeneral, "pushButton12");
    pushButton12->setIcon(QIcon(iconFolder + QStringLiteral("Link.png")));
    linkRow->addWidget(linkLabel);
    linkRow->addWidget(linkLineEdit);
    linkRow->addWidget(linkPushButton);
    linkRow->addWidget(pushButton12);
    line2 = rule(tabGeneral, "line2", false);
    verticalLayout->addWidget(line2);
    txtWerte = make<QLabel>(tabGeneral, "txtWerte");
    verticalLayout->addWidget(txtWerte);
    // Three columns: caption, number, unit. The number of points has no unit, so its third cell
    // stays empty.
    valuesLayout = new QGridLayout;
    valuesLayout->setObjectName(QStringLiteral("valuesLayout"));
    verticalLayout->addLayout(valuesLayout);
    countWaypointsLabel = make<QLabel>(tabGeneral, "countWaypointsLabel");
    countWaypointValue = make<QLabel>(tabGeneral, "countWaypointValue");
    countWaypointValue->setMinimumWidth(25);
    pathLengthLabel = make<QLabel>(tabGeneral, "pathLengthLabel");
    pathLengthValue = make<QLabel>(tabGeneral, "pathLengthValue");
    pathLengthUnit = make<QLabel>(tabGeneral, "pathLengthUnit");
    label = make<QLabel>(tabGeneral, "label");
    selectionLengthValue = make<QLabel>(tabGeneral, "selectionLengthValue");
    selectionLengthUnit = make<QLabel>(tabGeneral, "selectionLengthUnit");
    // Right alignment puts the last digits of the three numbers under each other, next to their
    // units.
    for (QLabel* value : { countWaypointValue, pathLengthValue, selectionLengthValue })
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valuesLayout->addWidget(countWaypointsLabel, 0, 0);
    valuesLayout->addWidget(countWaypointValue, 0, 1);
    valuesLayout->addWidget(pathLengthLabel, 1, 0);
    valuesLayout->addWidget(pathLengthValue, 1, 1);
    valuesLayout->addWidget(pathLengthUnit, 1, 2);
    valuesLayout->addWidget(label, 2, 0);
    valuesLayout->addWidget(selectionLengthValue, 2, 1);
    valuesLayout->addWidget(selectionLengthUnit, 2, 2);
    // Takes the spare height, so the rows stay together at the top when the tab grows.
    verticalLayout->addStretch();
    // The title is empty for now; retranslateUi() finds the tab again by its page and sets it.
    pathTab->addTab(tabGeneral, QString());

    tabAppearance = make<QWidget>(pathTab, "tabAppearance");
    vboxLayout = new QVBoxLayout(tabAppearance);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    line3 = rule(tabAppearance, "line3", false);
    vboxLayout->addWidget(line3);
    txtHintergrund = make<QLabel>(tabAppearance, "txtHintergrund");
    vboxLayout->addWidget(txtHintergrund);
    QHBoxLayout* lineRow = row(vboxLayout);
    pathTransparencyLabel = make<QLabel>(tabAppearance, "pathTransparencyLabel");
    transparencySpinBox = make<QSpinBox>(tabAppearance, "transparencySpinBox");
    // Percent from 0 to 100. The spin box clamps what it is given, so 120 is shown as 100.
    transparencySpinBox->setRange(0, 100);
    transparencySpinBox->setSuffix(QStringLiteral(" %"));
    pathcolorLabel = make<QLabel>(tabAppearance, "pathcolorLabel");
    pathColorPickFrame = colourField(tabAppearance, "pathColorPickFrame");
    lineRow->addWidget(pathTransparencyLabel);
    lineRow->addWidget(transparencySpinBox);
    lineRow->addWidget(pathcolorLabel);
    lineRow->addWidget(pathColorPickFrame);
    QHBoxLayout* widthRow = row(vboxLayout);
    txtBreite = make<QLabel>(tabAppearance, "txtBreite");
    sliderPathWidth = make<QSlider>(tabAppearance, "sliderPathWidth");
    sliderPathWidth->setOrientation(Qt::Horizontal);
    // Setting the range lifts the slider's initial 0 to 20. Values set later are clamped as well:
    // 10 becomes 20 and 300 becomes 250, so a width outside the range can't be read back
    // unchanged.
    sliderPathWidth->setRange(20, 250);
    widthRow->addWidget(txtBreite);
    widthRow->addWidget(sliderPathWidth);
    line3_2 = rule(tabAppearance, "line3_2", false);
    vboxLayout->addWidget(line3_2);
    txtPunkte = make<QLabel>(tabAppearance, "txtPunkte");
    vboxLayout->addWidget(txtPunkte);
    QHBoxLayout* pointRow = row(vboxLayout);
    waypointColorLabel = make<QLabel>(tabAppearance, "waypointColorLabel");
    waypointColorPickFrame = colourField(tabAppearance, "waypointColorPickFrame");
    markingColorLabel = make<QLabel>(tabAppearance, "markingColorLabel");
    markingColorPickFrame = colourField(tabAppearance, "markingColorPickFrame");
    pointRow->addWidget(waypointColorLabel);
    pointRow->addWidget(waypointColorPickFrame);
    pointRow->addWidget(markingColorLabel);
    pointRow->addWidget(markingColorPickFrame);
    line3_2_2_2 = rule(tabAppearance, "line3_2_2_2", false);
    vboxLayout->addWidget(line3_2_2_2);
    QHBoxLayout* defaultRow = row(vboxLayout);
    textLabel1_2 = make<QLabel>(tabAppearance, "textLabel1_2");
    bDefStandard = make<QPushButton>(tabAppearance, "bDefStandard");
    defaultRow->addWidget(textLabel1_2);
    defaultRow->addWidget(bDefStandard);
    vboxLayout->addStretch();
    pathTab->addTab(tabAppearance, QString());

    verticalLayout_2->addWidget(pathTab);
    // Has no height of its own but grows, and so shares spare height below the tab widget.
    verticalLayout_2->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Has to follow the creation of all widgets and both addTab() calls: it uses the pointers
    // unchecked, and a page that isn't in the tab widget yet would get no title.
    retranslateUi(widget);
    // Counted from 0 in the order of the addTab() calls, so a tab inserted ahead of the appearance
    // page would shift this number.
    pathTab->setCurrentIndex(1);
}

// Can run again after a change of language, but it also sets the count and both lengths back to
// "0", so the current values must be filled in again afterwards.
void Ui_GUI_PathProperties::retranslateUi(QWidget* widget)
{
    // The context and the German source text together form the key into the translations. Changing
    // either one loses the translation, and the German text is shown instead.
    const auto tr = [](const char* text) { return QCoreApplication::translate("GUI_PathProperties", text); };
    widget->setWindowTitle(tr("Linie"));
    actionPOIonLine->setText(tr("Textpunkt an Linie"));
    // The key goes through the translation too, so a language can choose a different one.
    actionPOIonLine->setShortcut(QKeySequence(tr("Ctrl+Ins")));
    textLabel1->setText(tr("Objekt:"));
    typeLabel->setText(tr("Typ:"));
    typeValueLabel->setText(tr("Linie"));
    lockButton->setToolTip(tr("Vor Verschieben schützen."));
    nameLabel->setText(tr("Name:"));
    linkLabel->setText(tr("Verknüpfung:"));
    linkPushButton->setText(tr("..."));
    linkPushButton->setToolTip(tr("Verknüpfung auswählen."));
    pushButton12->setToolTip(tr("Verknüpfung öffnen."));
    txtWerte->setText(tr("Werte:"));
    countWaypointsLabel->setText(tr("Anzahl der Punkte:"));
    countWaypointValue->setText(tr("0"));
    pathLengthLabel->setText(tr("Streckenlänge:"));
    pathLengthValue->setText(tr("0"));
    pathLengthUnit->setText(tr("km"));
    label->setText(tr("Länge markierter Abschnitt:"));
    selectionLengthValue->setText(tr("0"));
    selectionLengthUnit->setText(tr("km"));
    // The index is looked up from the page, so this holds even if the tabs change their order.
    pathTab->setTabText(pathTab->indexOf(tabGeneral), tr("Allgemeines"));
    txtHintergrund->setText(tr("Linienzug:"));
    pathTransparencyLabel->setText(tr("Transparenz:"));
    pathcolorLabel->setText(tr("Farbe:"));
    txtBreite->setText(tr("Breite:"));
    txtPunkte->setText(tr("Punkte:"));
    waypointColorLabel->setText(tr("Punktfarbe:"));
    markingColorLabel->setText(tr("Markierungsfarbe:"));
    // Label and button read as one sentence: "Obige Einstellungen als Standard" and then
    // "übernehmen". A translation has to fit that order, and the blank at the end is part of the
    // key.
    textLabel1_2->setText(tr("Obige Einstellungen als Standard "));
    bDefStandard->setText(tr("übernehmen"));
    pathTab->setTabText(pathTab->indexOf(tabAppearance), tr("Darstellung"));
}
