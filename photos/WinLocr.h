#pragma once

#include "geometry/base/P2D.h"

#include <QDialog>
#include <QString>

#include <vector>

class Locr;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// The form of the photo portal dialog.
class Ui_GUI_Locr {
public:
    QDialogButtonBox* buttonBox = nullptr;
    QGroupBox* groupBox = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QLineEdit* lineEditLocrUsername = nullptr;
    QLineEdit* lineEditLocrPass = nullptr;
    QPushButton* pushButtonLocrRegister = nullptr;
    QPushButton* pushButtonLocrOpen = nullptr;
    QGroupBox* groupBox_2 = nullptr;
    QLabel* label_3 = nullptr;
    QWidget* layoutWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QRadioButton* radioButtonLocrPublic = nullptr;
    QRadioButton* radioButtonLocrFriends = nullptr;
    QRadioButton* radioButtonLocrFamily = nullptr;
    QRadioButton* radioButtonLocrPrivat = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// The dialog through which the user uploads the selected picture points to the photo portal: the
// portal user name and password, buttons to the portal's registration and home pages, and the
// privacy that uploaded pictures get. OK stores the settings and uploads every selected picture
// point with its picture file, name and position, with a progress dialog whose cancel stops before
// the next picture; each failure is explained, and the positions of the uploaded pictures go to the
// 2D map's photo layer. Boxes go through the prompt layer. GUI thread.
class WinLocr : public QDialog, public Ui_GUI_Locr {
    Q_OBJECT
public:
    explicit WinLocr(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Loads the settings into the form and runs the dialog modally; answers its result.
    int showSettings();
    // Shows why one upload failed; answers whether the run goes on (only with several objects
    // selected and the answer Yes).
    bool askAfterUploadError(int code, const QString& name, bool single);
    // The reason shown for an error code of the portal client.
    static QString errorReason(int code);

    // The portal client of the uploads (not owned); the process-wide one unless set.
    void setPortalClient(Locr* client) { portal = client; }
    int privacyIndex() const { return privacy; }
    // The portal's privacy value of an index: 1000 private, 800 family, 500 friends, 0 public.
    int privacyValue(int index) const { return index >= 0 && index < 4 ? privacyValues[index] : privacyValues[0]; }

public slots:
    // The upload run.
    void slotAccepted();
    void slotLocrRegister();
    void slotLocrOpen();

signals:
    // The geographic positions (x longitude, y latitude) of the pictures uploaded in a run.
    void sigUpdatePhotolayerRequestCache(std::vector<P2D> positions);

private:
    int privacyValues[4] = { 1000, 800, 500, 0 };
    QString userName;
    QString password;
    int privacy = 0;
    Locr* portal = nullptr; // not owned
};
