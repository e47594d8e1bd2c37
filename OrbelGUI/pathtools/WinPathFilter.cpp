/*
 * Lets the user pick a line and a filter strength and changes that line when OK is pressed. The
 * form builds its widgets first and gives them their texts last; the dialog then connects the
 * signals itself. fillLines has to run before the dialog is shown, as it supplies both the line
 * list and the combo box. From then on selectedLine follows the combo box, and the tab shown at OK
 * decides which of the two filters runs.
 */
#include "OrbelGUI/pathtools/WinPathFilter.h"

#include "OrbelGUI/pathtools/ObjectListUndo.h"
#include "OrbelGUI/pathtools/PathFilter.h"
#include "OrbelGUI/pathtools/PathLineChooser.h"
#include "geoobjects/path/Path.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Builds one tab page and hands the label, slider and spin box back through the reference
// parameters, which the form passes as its own members. Label and tab title stay empty until
// retranslateUi fills them in.
QWidget* controlPage(QTabWidget* tabs, const char* name, QLabel*& label, const char* labelName, QSlider*& slider,
    const char* sliderName, QSpinBox*& spin, const char* spinName, int maximum, int pageStep, int value)
{
    auto* page = new QWidget(tabs);
    page->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(page);
    label = new QLabel(page);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setWordWrap(true);
    column->addWidget(label);
    PathLineChooser::addValueRow(column, page, slider, sliderName, spin, spinName);
    // Slider and spin box get the same range and start value. Ranges come first, since Qt clamps a
    // value to the current range.
    slider->setRange(0, maximum);
    slider->setPageStep(pageStep);
    slider->setValue(value);
    spin->setRange(0, maximum);
    spin->setValue(value);
    column->addStretch();
    tabs->addTab(page, QString());
    return page;
}
} // namespace

void Ui_GUI_PathFilter::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("GUI_PathFilter"));
    dialog->resize(328, 247);
    dialog->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/kticon.png")));
    auto* layout = new QVBoxLayout(dialog);
    groupPathSelection = PathLineChooser::create(dialog, buttonBefore, comboLineName, buttonAfter);
    layout->addWidget(groupPathSelection);

    tabWidget = new QTabWidget(dialog);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // The order of these two calls fixes the tab indexes: 0 removes outliers, 1 rounds corners.
    // retranslateUi and slotAccept rely on them.
    tab = controlPage(
        tabWidget, "tab", label_2, "label_2", sliderEpsilon, "sliderEpsilon", spinEpsilon, "spinEpsilon", 100, 10, 50);
    tab_2 = controlPage(
        tabWidget, "tab_2", label_3, "label_3", sliderRunden, "sliderRunden", spinRunden, "spinRunden", 175, 20, 0);
    tabWidget->setCurrentIndex(0);
    layout->addWidget(tabWidget);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttonAccept = new QPushButton(dialog);
    buttonAccept->setObjectName(QStringLiteral("buttonAccept"));
    buttonAccept->setDefault(true);
    buttonCancel = new QPushButton(dialog);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    buttons->addWidget(buttonAccept);
    buttons->addWidget(buttonCancel);
    layout->addLayout(buttons);
    // Needs every widget above to exist already, since it writes to them through the member
    // pointers.
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_GUI_PathFilter::retranslateUi(QDialog* dialog)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("GUI_PathFilter", text); };
    dialog->setWindowTitle(tr("Linienfilterung"));
    groupPathSelection->setTitle(tr("Linienauswahl"));
    tabWidget->setTabText(0, tr("Ausreißer entfernen"));
    tabWidget->setTabText(1, tr("Abrunden"));
    label_2->setText(tr("Wie \"empfindlich\" (in Prozent) soll die Suche nach Ausreißern geschehen? (0% nur "
                        "deutliche Ausreißer entfernen, 100% schon kleine Abweichungen löschen)"));
    label_3->setText(tr("Kleinster erlaubter Knickwinkel zwischen zwei Abschnitten der Linie in Grad. (Je "
                        "größer dieser Wert, um so \"glatter\" wird die Linie.)"));
    const QString tip = tr("Wie weit darf die vereinfachte Linie vom Original abweichen?");
    for (QWidget* w : { static_cast<QWidget*>(sliderEpsilon), static_cast<QWidget*>(spinEpsilon),
             static_cast<QWidget*>(sliderRunden), static_cast<QWidget*>(spinRunden) }) {
        w->setToolTip(tip);
        w->setStatusTip(tip);
    }
    buttonAccept->setText(tr("OK"));
    buttonCancel->setText(tr("Abbrechen"));
}

WinPathFilter::WinPathFilter(QWidget*)
    : QDialog(nullptr)
{
    setupUi(this);
    connect(comboLineName, qOverload<int>(&QComboBox::currentIndexChanged), this, &WinPathFilter::slotSelectionChanged);
    connect(buttonBefore, &QPushButton::clicked, this, &WinPathFilter::slotBefore);
    connect(buttonAfter, &QPushButton::clicked, this, &WinPathFilter::slotAfter);
    connect(buttonAccept, &QPushButton::clicked, this, &WinPathFilter::slotAccept);
    connect(buttonCancel, &QPushButton::clicked, this, &WinPathFilter::slotReject);
}

bool WinPathFilter::fillLines()
{
    // A negative index becomes 0 for the moment; the direct slot call then takes over the combo
    // box's own index and sets the step buttons even if no index change was signalled.
    const int chosen = fillLineList(lines, comboLineName);
    selectedLine = chosen < 0 ? 0 : chosen;
    slotSelectionChanged(selectedLine);
    return chosen >= 0;
}

void WinPathFilter::slotSelectionChanged(int)
{
    // Read from the combo box instead of the argument; an empty box gives -1.
    selectedLine = comboLineName->currentIndex();
    PathLineChooser::updateStepButtons(buttonBefore, buttonAfter, comboLineName);
}

void WinPathFilter::slotBefore()
{
    // Only the combo box is moved; selectedLine follows through slotSelectionChanged.
    PathLineChooser::step(comboLineName, -1);
}

void WinPathFilter::slotAfter()
{
    PathLineChooser::step(comboLineName, 1);
}

void WinPathFilter::slotAccept()
{
    // Without a line (an empty project) there is nothing to filter.
    if (Path* line = lineAt(lines, selectedLine)) {
        if (tabWidget->currentIndex() == 1) {
            // The undo step is pushed before the line is changed.
            pushObjectListStep(QCoreApplication::translate("WinPathFilter", "Linie abrunden"));
            // Degrees to radians: 90 on the slider becomes about 1.571.
            PathFilter::roundCorners(*line, sliderRunden->value() * 3.1415926535897 / 180);
        } else {
            pushObjectListStep(QCoreApplication::translate("WinPathFilter", "Linie filtern"));
            // Percent to a fraction: the initial 50 becomes 0.5.
            PathFilter::removeOutliers(*line, sliderEpsilon->value() / 100.0);
        }
    }
    QDialog::accept();
}

void WinPathFilter::slotReject()
{
    QDialog::reject();
}
