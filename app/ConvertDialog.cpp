/*
 * Builds the widgets, layouts and texts of a dialog form and wires its buttons and its list. The
 * constructor names the dialog first, lets setupUi create everything, and connects the list last,
 * since its pointer is null until then. A choice in the list reaches slotChooseDestination, which
 * a subclass overrides; the buttons end the dialog through accept or reject. languageChange sets
 * the translated texts again and keeps the widgets.
 */
#include "app/ConvertDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE needs: the pictures live in this static library.
static void initialiseIcons()
{
    // Resources in a static library are not registered reliably by themselves; without this call
    // the ":/" path of the arrow picture may not be found.
    Q_INIT_RESOURCE(ventora_icons);
}

namespace {

QLabel* iconLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // The fixed size keeps the icon's place while the label is empty, so the form does not jump
    // when a picture is set.
    label->setFixedSize(32, 32);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

void Ui::ConvertDialog::setupUi(QDialog* dialog)
{
    initialiseIcons();
    // A name given to the constructor is already set here and wins over the default.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("ConvertDialog"));
    dialog->resize(250, 116);
    dialog->setSizeGripEnabled(true);
    vboxLayout = new QVBoxLayout(dialog);
    // The layout holds the dialog at its size hint, so the window follows its contents when longer
    // texts or wider entries are put in.
    vboxLayout->setSizeConstraint(QLayout::SetFixedSize);

    // Inner layouts are created without a parent; addLayout hands them to the outer layout, which
    // then owns them. The widgets belong to the dialog.
    kindsLayout = new QHBoxLayout();
    sourceLayout = new QVBoxLayout();
    srcLabel = new QLabel(dialog);
    srcLabel->setObjectName(QStringLiteral("srcLabel"));
    srcLabel->setFrameShape(QFrame::NoFrame);
    sourceLayout->addWidget(srcLabel);
    srcPicLabel = iconLabel(dialog, "srcPicLabel");
    sourceLayout->addWidget(srcPicLabel, 0, Qt::AlignVCenter);
    kindsLayout->addLayout(sourceLayout);
    // This spacer and its twin behind the arrow stretch equally and keep the arrow midway between
    // the two columns.
    kindsLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    arrowLabel = new QLabel(dialog);
    arrowLabel->setObjectName(QStringLiteral("arrowLabel"));
    arrowLabel->setPixmap(QPixmap(QStringLiteral(":/ConvertDialog/convert_arrow.png")));
    kindsLayout->addWidget(arrowLabel);
    kindsLayout->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    destinationLayout = new QVBoxLayout();
    destinationComboBox = new QComboBox(dialog);
    destinationComboBox->setObjectName(QStringLiteral("destinationComboBox"));
    destinationLayout->addWidget(destinationComboBox);
    destPicLabel = iconLabel(dialog, "destPicLabel");
    destinationLayout->addWidget(destPicLabel);
    kindsLayout->addLayout(destinationLayout);
    vboxLayout->addLayout(kindsLayout);

    buttonLayout = new QHBoxLayout();
    buttonLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonOk = new QPushButton(dialog);
    buttonOk->setObjectName(QStringLiteral("buttonOk"));
    buttonOk->setAutoDefault(true);
    buttonOk->setDefault(true);
    buttonLayout->addWidget(buttonOk);
    buttonCancel = new QPushButton(dialog);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    // With autoDefault, Enter presses this button while it has the focus; otherwise OK remains the
    // default.
    buttonCancel->setAutoDefault(true);
    buttonLayout->addWidget(buttonCancel);
    vboxLayout->addLayout(buttonLayout);

    // Must follow the creation of both buttons, whose pointers it dereferences.
    retranslateUi(dialog);
    QObject::connect(buttonOk, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(buttonCancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

void Ui::ConvertDialog::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("ConvertDialog", "Konvertieren"));
    buttonOk->setText(QCoreApplication::translate("ConvertDialog", "&OK"));
    buttonCancel->setText(QCoreApplication::translate("ConvertDialog", "&Abbrechen"));
    // Has to come after setText, which replaces the shortcut by the one derived from the text's
    // "&" letter.
    buttonCancel->setShortcut(QKeySequence(QCoreApplication::translate("ConvertDialog", "Alt+A")));
}

ConvertDialog::ConvertDialog(QWidget* parent, const char* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(modal);
    setupUi(this);
    // The activated signal comes from the user's choice only, so filling the list or setting its
    // index from code does not call the slot. The call is virtual and reaches a subclass's
    // override.
    connect(
        destinationComboBox, QOverload<int>::of(&QComboBox::activated), this, &ConvertDialog::slotChooseDestination);
}

void ConvertDialog::slotChooseDestination(int)
{
    qWarning("ConvertDialog::slotChooseDestination(int): Not implemented yet");
}

void ConvertDialog::slotChooseSource(int)
{
    qWarning("ConvertDialog::slotChooseSource(int): Not implemented yet");
}

void ConvertDialog::languageChange()
{
    retranslateUi(this);
}
