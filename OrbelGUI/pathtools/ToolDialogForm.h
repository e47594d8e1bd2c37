#pragma once

class QBoxLayout;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Pieces that the bearing and circle forms share.
namespace ToolDialogForm {

QLabel* namedLabel(QWidget* parent, const char* name, bool wordWrap = false);
// A right-aligned field followed by its unit label and a spacer, as one row of the column.
QLineEdit* valueField(QBoxLayout* column, QWidget* parent, const char* name, const char* unitName);
// "button_Cancel" (not auto-default), a spacer and "buttonOK" (the default) as the last row.
void addButtonRow(QBoxLayout* layout, QDialog* dialog, QPushButton*& cancel, QPushButton*& ok);

} // namespace ToolDialogForm
