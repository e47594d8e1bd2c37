/*
 * Builds the widgets that the line dialogs have in common. The new widgets are handed back through
 * reference parameters; connecting the step buttons and the combo box, and refreshing the enabled
 * state when the entry changes, is left to the caller. The slider and its spin box are linked
 * here.
 */
#include "OrbelGUI/pathtools/PathLineChooser.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace PathLineChooser {

namespace {
QPushButton* stepButton(QWidget* parent, const char* name, const char* icon)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

QGroupBox* create(QWidget* dialog, QPushButton*& before, QComboBox*& combo, QPushButton*& after)
{
    auto* group = new QGroupBox(dialog);
    group->setObjectName(QStringLiteral("groupPathSelection"));
    auto* row = new QHBoxLayout(group);
    before = stepButton(group, "buttonBefore", ":/Orbel_Icons/Orbel_Icons/ebenehoch.png");
    combo = new QComboBox(group);
    combo->setObjectName(QStringLiteral("comboLineName"));
    combo->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    after = stepButton(group, "buttonAfter", ":/Orbel_Icons/Orbel_Icons/ebenerunter.png");
    row->addWidget(before);
    row->addWidget(combo);
    row->addWidget(after);
    return group;
}

void updateStepButtons(QPushButton* before, QPushButton* after, const QComboBox* combo)
{
    // An empty combo box has index -1 and count 0, which disables both buttons.
    before->setEnabled(combo->currentIndex() > 0);
    after->setEnabled(combo->currentIndex() < combo->count() - 1);
}

void step(QComboBox* combo, int delta)
{
    const int index = combo->currentIndex() + delta;
    // At either end the step is ignored, so the choice does not wrap round.
    if (index >= 0 && index < combo->count())
        combo->setCurrentIndex(index);
}

void addValueRow(QBoxLayout* column, QWidget* parent, QSlider*& slider, const char* sliderName, QSpinBox*& spin,
    const char* spinName)
{
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(sliderName));
    slider->setFocusPolicy(Qt::ClickFocus);
    spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(spinName));
    spin->setMinimumWidth(70);
    row->addWidget(slider);
    row->addWidget(spin);
    column->addLayout(row);
    // The two connections do not run in a circle because setValue emits valueChanged only when the
    // value changes. Both widgets need the same range from the caller, else one clamps the other's
    // value.
    QObject::connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
    QObject::connect(spin, qOverload<int>(&QSpinBox::valueChanged), slider, &QSlider::setValue);
}

} // namespace PathLineChooser
