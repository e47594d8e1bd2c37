#pragma once

class QBoxLayout;
class QComboBox;
class QGroupBox;
class QPushButton;
class QSlider;
class QSpinBox;
class QWidget;

// The parts the line dialogs' forms share.
namespace PathLineChooser {

// The group "Linienauswahl": a step-up button, the line combo box and a step-down button in a row.
QGroupBox* create(QWidget* dialog, QPushButton*& before, QComboBox*& combo, QPushButton*& after);
// Enables the step buttons that lead to another entry.
void updateStepButtons(QPushButton* before, QPushButton* after, const QComboBox* combo);
// Moves the combo box by one entry (-1 up, +1 down) when there is one.
void step(QComboBox* combo, int delta);

// A row of a slider (click focus) and its spin box (at least 70 pixels wide) after a 20-pixel
// indent, each moving the other; appended to the layout.
void addValueRow(QBoxLayout* column, QWidget* parent, QSlider*& slider, const char* sliderName, QSpinBox*& spin,
    const char* spinName);

} // namespace PathLineChooser
