#pragma once

#include <QDialog>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace Ui {

// The widgets of the conversion dialog's form.
class ConvertDialog {
public:
    QVBoxLayout* vboxLayout = nullptr;
    QHBoxLayout* kindsLayout = nullptr;
    QVBoxLayout* sourceLayout = nullptr;
    QLabel* srcLabel = nullptr;
    QLabel* srcPicLabel = nullptr;
    QLabel* arrowLabel = nullptr;
    QVBoxLayout* destinationLayout = nullptr;
    QComboBox* destinationComboBox = nullptr;
    QLabel* destPicLabel = nullptr;
    QHBoxLayout* buttonLayout = nullptr;
    QPushButton* buttonOk = nullptr;
    QPushButton* buttonCancel = nullptr;

    // The present kind with its icon, the arrow, the list of target kinds with the chosen one's
    // icon; below them "&OK" and "&Abbrechen". The labels are left empty.
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

} // namespace Ui

// The form of the object conversion dialog (WinConvertDialog fills it).
class ConvertDialog : public QDialog, public Ui::ConvertDialog {
    Q_OBJECT
public:
    // The object name "ConvertDialog" unless one is given.
    explicit ConvertDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
        Qt::WindowFlags flags = Qt::WindowFlags());
    ~ConvertDialog() override = default;

public slots:
    // Only warn: the subclass chooses.
    virtual void slotChooseDestination(int index);
    virtual void slotChooseSource(int index);
    virtual void languageChange();
};
