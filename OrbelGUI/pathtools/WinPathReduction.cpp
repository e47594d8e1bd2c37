/*
 * Builds the dialog that thins out a line and keeps its two pairs of controls in step. fillLines
 * has to run before the dialog is of use: it lists the lines and, through updateForSelection,
 * ranks the points of the chosen line and sets the ranges from that ranking. A new choice in the
 * combo box takes the same path. A changed error then looks up a point count in `reduction`, a
 * changed count looks up an error, and the line stays untouched meanwhile. Points are removed in
 * slotAccept alone, which goes by the position of the point slider.
 */
#include "OrbelGUI/pathtools/WinPathReduction.h"

#include "OrbelGUI/pathtools/ObjectListUndo.h"
#include "OrbelGUI/pathtools/PathLineChooser.h"
#include "geoobjects/path/Path.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// One flag for the whole program: set while a dialog moves the other control itself.
bool updating = false;
} // namespace

void Ui_GUI_PathReduction::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("GUI_PathReduction"));
    dialog->resize(315, 266);
    dialog->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/kticon.png")));
    auto* layout = new QVBoxLayout(dialog);
    // create sets the three pointers handed to it, as addValueRow does further down for each
    // slider and spin box. They are null before, so the tab order and the constructor's
    // connections can only come afterwards.
    groupPathSelection = PathLineChooser::create(dialog, buttonBefore, comboLineName, buttonAfter);
    layout->addWidget(groupPathSelection);

    groupReduction = new QGroupBox(dialog);
    groupReduction->setObjectName(QStringLiteral("groupReduction"));
    auto* column = new QVBoxLayout(groupReduction);
    radioByNumPoints = new QRadioButton(groupReduction);
    radioByNumPoints->setObjectName(QStringLiteral("radioByNumPoints"));
    // Both radio buttons have groupReduction as parent, which makes them exclusive in Qt: checking
    // one unchecks the other. The slider slots rely on this and set just one of them.
    radioByNumPoints->setChecked(true);
    column->addWidget(radioByNumPoints);
    PathLineChooser::addValueRow(
        column, groupReduction, sliderNumPoints, "sliderNumPoints", spinNumPoints, "spinNumPoints");
    radioByError = new QRadioButton(groupReduction);
    radioByError->setObjectName(QStringLiteral("radioByError"));
    column->addWidget(radioByError);
    PathLineChooser::addValueRow(
        column, groupReduction, sliderMaxError, "sliderMaxError", spinMaxError, "spinMaxError");
    layout->addWidget(groupReduction);
    layout->addSpacerItem(new QSpacerItem(296, 16, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* buttons = new QHBoxLayout;
    buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonAccept = new QPushButton(dialog);
    buttonAccept->setObjectName(QStringLiteral("buttonAccept"));
    buttonAccept->setDefault(true);
    buttonCancel = new QPushButton(dialog);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    buttons->addWidget(buttonAccept);
    buttons->addWidget(buttonCancel);
    layout->addLayout(buttons);

    // Each call puts its second widget right behind its first, so the calls form a chain and their
    // order counts. Both spin boxes come before the sliders and the step buttons.
    QWidget::setTabOrder(comboLineName, radioByNumPoints);
    QWidget::setTabOrder(radioByNumPoints, spinNumPoints);
    QWidget::setTabOrder(spinNumPoints, radioByError);
    QWidget::setTabOrder(radioByError, spinMaxError);
    QWidget::setTabOrder(spinMaxError, sliderNumPoints);
    QWidget::setTabOrder(sliderNumPoints, buttonAfter);
    QWidget::setTabOrder(buttonAfter, sliderMaxError);
    QWidget::setTabOrder(sliderMaxError, buttonBefore);
    retranslateUi(dialog);
    // The dialog has no slot named in the on_object_signal pattern, so nothing is connected here;
    // the constructor makes the connections one by one.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_GUI_PathReduction::retranslateUi(QDialog* dialog)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("GUI_PathReduction", text); };
    dialog->setWindowTitle(tr("Linienvereinfachung"));
    groupPathSelection->setTitle(tr("Linienauswahl"));
    groupReduction->setTitle(tr("Vereinfachung"));
    radioByNumPoints->setText(tr("Anzahl der Punkte festlegen"));
    radioByError->setText(tr("Größe der maximalen Abweichung in Meter festlegen"));
    const QString numTip = tr("Wieviel Punkte soll die Linie nach der Vereinfachung noch haben?");
    const QString errorTip = tr("Wie weit darf die vereinfachte Linie vom Original abweichen?");
    // The casts give the list one element type; a slider and a spin box pointer side by side would
    // not deduce.
    for (QWidget* w : { static_cast<QWidget*>(sliderNumPoints), static_cast<QWidget*>(spinNumPoints) }) {
        w->setToolTip(numTip);
        w->setStatusTip(numTip);
    }
    for (QWidget* w : { static_cast<QWidget*>(sliderMaxError), static_cast<QWidget*>(spinMaxError) }) {
        w->setToolTip(errorTip);
        w->setStatusTip(errorTip);
    }
    buttonAccept->setText(tr("OK"));
    buttonCancel->setText(tr("Abbrechen"));
}

WinPathReduction::WinPathReduction(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    connect(
        comboLineName, qOverload<int>(&QComboBox::currentIndexChanged), this, &WinPathReduction::slotSelectionChanged);
    connect(buttonBefore, &QPushButton::clicked, this, &WinPathReduction::slotBefore);
    connect(buttonAfter, &QPushButton::clicked, this, &WinPathReduction::slotAfter);
    // sliderMoved is sent while the user drags, not on setValue, so the slider slots need no
    // guard. valueChanged of a spin box also comes from changes made by the program, so the spin
    // box slots test `updating` first.
    connect(sliderMaxError, &QSlider::sliderMoved, this, &WinPathReduction::slotErrorChanged);
    connect(sliderNumPoints, &QSlider::sliderMoved, this, &WinPathReduction::slotNumChanged);
    connect(spinMaxError, qOverload<int>(&QSpinBox::valueChanged), this, &WinPathReduction::slotErrorChangedSpin);
    connect(spinNumPoints, qOverload<int>(&QSpinBox::valueChanged), this, &WinPathReduction::slotNumChangedSpin);
    connect(buttonAccept, &QPushButton::clicked, this, &WinPathReduction::slotAccept);
    connect(buttonCancel, &QPushButton::clicked, this, &WinPathReduction::slotReject);
}

bool WinPathReduction::fillLines()
{
    const int chosen = fillLineList(lines, comboLineName);
    // A negative index means that there is no line to choose. The old ranking goes too, so that no
    // control can read distances of a line that is no longer listed.
    if (chosen < 0) {
        reduction.clear();
        for (QWidget* w : { static_cast<QWidget*>(sliderNumPoints), static_cast<QWidget*>(spinNumPoints),
                 static_cast<QWidget*>(sliderMaxError), static_cast<QWidget*>(spinMaxError) })
            w->setEnabled(false);
        buttonBefore->setEnabled(false);
        buttonAfter->setEnabled(false);
        return false;
    }
    selectedLine = chosen;
    updateForSelection();
    return true;
}

void WinPathReduction::slotSelectionChanged(int)
{
    updateForSelection();
}

void WinPathReduction::slotBefore()
{
    // Only the combo box is moved; its currentIndexChanged signal brings the new line in through
    // slotSelectionChanged.
    PathLineChooser::step(comboLineName, -1);
}

void WinPathReduction::slotAfter()
{
    PathLineChooser::step(comboLineName, 1);
}

void WinPathReduction::updateForSelection()
{
    // The index in the combo box is also the index into `lines`, so both must keep the same order.
    // With an empty box it is -1, and the code below copes with lineAt giving null.
    selectedLine = comboLineName->currentIndex();
    PathLineChooser::updateStepButtons(buttonBefore, buttonAfter, comboLineName);
    // The ranking has to be new before the error range is taken from it below.
    computeReduction();
    Path* line = lineAt(lines, selectedLine);
    const int n = line ? line->pointCount() : 0;
    const bool enabled = n > 2;
    // Without the blockers the new ranges and values would run the spin box slots halfway through
    // the setup. As blocked controls cannot pass values on to each other, slider and spin box are
    // each set by hand.
    const QSignalBlocker guard1(sliderNumPoints), guard2(spinNumPoints), guard3(sliderMaxError), guard4(spinMaxError);
    sliderNumPoints->setRange(std::min(n, 2), n);
    spinNumPoints->setRange(std::min(n, 2), n);
    sliderNumPoints->setValue(n);
    spinNumPoints->setValue(n);
    int maxError = 0;
    if (line && n < 3)
        maxError = static_cast<int>(line->length() + static_cast<double>(0.99f));
    else if (reduction.size() > 2)
        maxError = static_cast<int>(reduction[2].distance + static_cast<double>(1.99f));
    sliderMaxError->setRange(0, maxError);
    spinMaxError->setRange(0, maxError);
    sliderMaxError->setValue(0);
    spinMaxError->setValue(0);
    for (QWidget* w : { static_cast<QWidget*>(sliderNumPoints), static_cast<QWidget*>(spinNumPoints),
             static_cast<QWidget*>(sliderMaxError), static_cast<QWidget*>(spinMaxError) })
        w->setEnabled(enabled);
}

void WinPathReduction::computeReduction()
{
    Path* line = lineAt(lines, selectedLine);
    // The leading :: picks the free function; the member of the same name would hide it.
    reduction = line ? ::computeReduction(line->mapPositions(), line->length()) : std::vector<ReductionEntry> {};
}

void WinPathReduction::showPointsForError(int value)
{
    // A count of 0 means that the ranking has no answer, and the point controls keep their value.
    const int count = pointsForMaxError(reduction, value);
    if (count == 0)
        return;
    // Moving the other control can make its spin box report a change. Without the flag that slot
    // would look up an error for the new count and overwrite the value the user is just setting.
    updating = true;
    if (sliderNumPoints->value() != count)
        sliderNumPoints->setValue(count);
    updating = false;
}

void WinPathReduction::showErrorForPoints(int value)
{
    // A line of fewer than two points has no ranking: nothing to read.
    if (value < 1 || value > static_cast<int>(reduction.size()))
        return;
    // Counts start at 1 and entries at 0: a count of 5 reads reduction[4], and a distance of 7.8
    // there is shown as 7.
    const int error = static_cast<int>(reduction[static_cast<std::size_t>(value - 1)].distance);
    updating = true;
    if (sliderMaxError->value() != error)
        sliderMaxError->setValue(error);
    updating = false;
}

void WinPathReduction::slotErrorChanged(int value)
{
    // The radio button only shows which control was dragged last. slotAccept does not ask it,
    // since the point slider holds the count in both cases.
    radioByError->setChecked(true);
    showPointsForError(value);
}

void WinPathReduction::slotNumChanged(int value)
{
    radioByNumPoints->setChecked(true);
    showErrorForPoints(value);
}

void WinPathReduction::slotErrorChangedSpin(int value)
{
    if (!updating)
        showPointsForError(value);
}

void WinPathReduction::slotNumChangedSpin(int value)
{
    if (!updating)
        showErrorForPoints(value);
}

void WinPathReduction::slotAccept()
{
    // Without a line (an empty project) there is nothing to simplify.
    if (Path* line = lineAt(lines, selectedLine)) {
        // The undo step is pushed before the first point goes, and also when the chosen count
        // drops none.
        pushObjectListStep(QCoreApplication::translate("WinPathReduction", "Linie vereinfachen"));
        // A line of fewer than two points has no ranking and keeps its points.
        if (reduction.size() >= 2) {
            const std::vector<bool> kept = keptPoints(reduction, sliderNumPoints->value(), line->pointCount());
            // Removal runs from the back so that the indexes still to come stay valid. To drop
            // points 1 and 3 of five, 3 goes first and 1 is still in its place; the other way
            // round, point 3 would have moved to 2.
            for (int i = static_cast<int>(kept.size()) - 1; i >= 0; --i)
                if (!kept[static_cast<std::size_t>(i)])
                    line->removePoint(i);
        }
    }
    QDialog::accept();
}

void WinPathReduction::slotReject()
{
    QDialog::reject();
}
