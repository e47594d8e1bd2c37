/*
 * Builds a selector widget holding one tree in a grid layout; setupUi creates the tree without
 * rows and then calls retranslateUi for the title and column header, so the rows have to be added
 * by the form's user.
 */
#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QGridLayout>
#include <QTreeWidget>
#include <QWidget>

// The form of the road and POI layer selector: one tree with the column "Typ".
class Ui_GUI_VectorSelector {
public:
    QGridLayout* gridLayout;
    QTreeWidget* twSelectorList;

    void setupUi(QWidget* widget)
    {
        widget->setObjectName(QStringLiteral("GUI_VectorSelector"));
        widget->resize(250, 200);
        // The minimum equals the starting size, so the widget can grow but not shrink below it.
        widget->setMinimumSize(250, 200);
        gridLayout = new QGridLayout(widget);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        gridLayout->setHorizontalSpacing(2);
        gridLayout->setVerticalSpacing(2);
        gridLayout->setContentsMargins(2, 2, 2, 2);
        twSelectorList = new QTreeWidget(widget);
        twSelectorList->setObjectName(QStringLiteral("twSelectorList"));
        // Stops edits started by the user; code can still change the items' texts.
        twSelectorList->setEditTriggers(QAbstractItemView::NoEditTriggers);
        twSelectorList->setDropIndicatorShown(false);
        twSelectorList->setAlternatingRowColors(false);
        twSelectorList->setIconSize(QSize(20, 20));
        twSelectorList->setRootIsDecorated(true);
        // Each row is measured by itself, which allows rows of different heights at some cost in
        // long lists.
        twSelectorList->setUniformRowHeights(false);
        twSelectorList->setAnimated(true);
        twSelectorList->setColumnCount(1);
        gridLayout->addWidget(twSelectorList, 0, 0);
        retranslateUi(widget);
    }

    // Touches only title and header, so rows already in the tree survive a repeated call.
    void retranslateUi(QWidget* widget)
    {
        auto tr = [](const char* text) { return QCoreApplication::translate("GUI_VectorSelector", text); };
        widget->setWindowTitle(tr("Straßen und POI Anzeige"));
        twSelectorList->headerItem()->setText(0, tr("Typ"));
    }
};

namespace Ui {
class GUI_VectorSelector : public Ui_GUI_VectorSelector { };
} // namespace Ui
