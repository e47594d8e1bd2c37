#pragma once

#include "views/MainWindowServices.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QListWidget;
class QListWidgetItem;
class QVBoxLayout;

// The form of the link question.
class Ui_DialogLinePOIConnect {
public:
    QVBoxLayout* verticalLayout = nullptr;
    QListWidget* listWidgetLinePOIConnect = nullptr;
    QCheckBox* checkBoxFixPathpointPosition = nullptr;
    QDialogButtonBox* buttonBoxLinePOIConnect = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// "Linie und Punkt verbinden?": the point objects near a dropped line point by name, and whether
// the line point keeps its place ("Linienposition beibehalten"). A double click on a name is OK.
// The 2D window asks it through the views' LinePoiConnectQuestion; it runs through the prompt layer.
class WinLinePOIConnect : public QDialog, public LinePoiConnectQuestion {
    Q_OBJECT
public:
    WinLinePOIConnect();

    void addName(const QString& name) override;
    void clearNames() override;
    int nameCount() const override;
    void selectFirst() override;
    bool run() override;
    QString chosenName() const override;
    bool keepLinePosition() const override;

    Ui_DialogLinePOIConnect ui;

public slots:
    void slotCancel();
    void slotOK();
    void slotOK(QListWidgetItem* item);
};
