/*
 * Builds the labels, value rows and button row shared by the tool dialogs and gives the widgets
 * object names, by which the forms later find the labels to set their texts; no text is set here.
 */
#include "OrbelGUI/pathtools/ToolDialogForm.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ToolDialogForm {

QLabel* namedLabel(QWidget* parent, const char* name, bool wordWrap)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(wordWrap);
    return label;
}

QLineEdit* valueField(QBoxLayout* column, QWidget* parent, const char* name, const char* unitName)
{
    // The row starts without a parent and addLayout hands it to the column; the field and labels
    // belong to the parent widget from the start.
    auto* row = new QHBoxLayout();
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(edit);
    row->addWidget(namedLabel(parent, unitName));
    row->addStretch();
    column->addLayout(row);
    return edit;
}

void addButtonRow(QBoxLayout* layout, QDialog* dialog, QPushButton*& cancel, QPushButton*& ok)
{
    auto* buttons = new QHBoxLayout();
    cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("button_Cancel"));
    // An auto-default button takes over the Enter key when it has the focus; with this off, Enter
    // stays with the default button below.
    cancel->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addStretch();
    ok = new QPushButton(dialog);
    ok->setObjectName(QStringLiteral("buttonOK"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

} // namespace ToolDialogForm
