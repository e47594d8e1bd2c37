#pragma once

#include "OrbelGUI/profile/ProfileStatisticsLabels.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The widgets of the curve selector form: one path's name and statistics, its colour, line width,
// point marker and chart choices. Built by hand; the members carry their object names.
class Ui_GUI_ProfileSelektor : public ProfileStatisticsLabels {
public:
    QVBoxLayout* vboxLayout = nullptr;
    QFrame* line4 = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QVBoxLayout* vboxLayout1 = nullptr;
    QLabel* textName = nullptr;
    QHBoxLayout* hboxLayout1 = nullptr;
    QLabel* textLabel23 = nullptr;
    QComboBox* comboColor = nullptr;
    QLabel* textLabel24 = nullptr;
    QComboBox* comboWidth = nullptr;
    QLabel* textLabel1 = nullptr;
    QComboBox* comboMarker = nullptr;
    QFrame* line1 = nullptr;
    QCheckBox* checkHoehen = nullptr;
    QCheckBox* checkSteigung = nullptr;
    QCheckBox* checkSpeed = nullptr;
    QCheckBox* checkPuls = nullptr;
    QCheckBox* checkWatt = nullptr;
    QCheckBox* checkRPM = nullptr;
    QFrame* line2 = nullptr;
    QGridLayout* gridLayout = nullptr;
    QFrame* line3 = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

namespace Ui {
class GUI_ProfileSelektor : public Ui_GUI_ProfileSelektor { };
} // namespace Ui

// The form of one path's curve selector; its slots only warn until the selector overrides them.
class GUI_ProfileSelektor : public QWidget, public Ui::GUI_ProfileSelektor {
    Q_OBJECT
public:
    explicit GUI_ProfileSelektor(QWidget* parent = nullptr, const char* name = nullptr, Qt::WindowFlags flags = {});

public slots:
    virtual void slotColor(const QString& text);
    virtual void slotWidth(const QString& text);
    virtual void slotHoehen(bool on);
    virtual void slotSteig(bool on);
    virtual void slotSpeed(bool on);
    virtual void slotPuls(bool on);
    virtual void slotWatt(bool on);
    virtual void slotRPM(bool on);

protected slots:
    virtual void languageChange();
};
