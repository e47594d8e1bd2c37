/*
 * Builds the bookmark editor's widgets and layouts on a dialog supplied by the caller, then sets
 * their German source texts through Qt's translation. It connects no signals, so whoever owns the
 * dialog must wire the buttons and fill the list after setupUi.
 */
#include "OrbelGUI/mainwindow/GUI_EditBookmarks.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

void Ui_gui_EditBookmarks::setupUi(QDialog* dialog)
{
    // A name given by the caller beforehand is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("gui_EditBookmarks"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->resize(229, 318);
    dialog->setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
    dialog->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/editBookmark.png")));

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // Created without a parent; addLayout below hands it to verticalLayout.
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // The expanding spacer comes first and pushes the delete button to the right edge.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonDel = new QPushButton(dialog);
    buttonDel->setObjectName(QStringLiteral("buttonDel"));
    horizontalLayout->addWidget(buttonDel);
    verticalLayout->addLayout(horizontalLayout);

    listWidget = new QListWidget(dialog);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    verticalLayout->addWidget(listWidget);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttonClose = new QPushButton(dialog);
    buttonClose->setObjectName(QStringLiteral("buttonClose"));
    horizontalLayout_2->addWidget(buttonClose);
    // Standing between the two buttons, the spacer keeps close at the left edge and jump at the
    // right.
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonSelect = new QPushButton(dialog);
    buttonSelect->setObjectName(QStringLiteral("buttonSelect"));
    horizontalLayout_2->addWidget(buttonSelect);
    verticalLayout->addLayout(horizontalLayout_2);

    // Comes last because it writes to buttons that must already exist.
    retranslateUi(dialog);
}

// Can be called again after a language change, but not before setupUi, as the button pointers are
// null until then.
void Ui_gui_EditBookmarks::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("gui_EditBookmarks", "Favoriten bearbeiten"));
    buttonDel->setText(QCoreApplication::translate("gui_EditBookmarks", "Löschen"));
    buttonClose->setText(QCoreApplication::translate("gui_EditBookmarks", "Schließen"));
    buttonSelect->setText(QCoreApplication::translate("gui_EditBookmarks", "Springe zu Favorit"));
}
