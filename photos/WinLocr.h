#pragma once

#include "geometry/base/P2D.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QRadioButton;

// The photo portal dialog: the user's portal name and password and the privacy that uploaded
// pictures get (0 private, 1 family, 2 friends, 3 public). So far it shows and keeps the settings;
// uploading the selected picture points is the portal client's.
class WinLocr : public QDialog {
    Q_OBJECT
public:
    explicit WinLocr(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Fills the fields and the privacy choice (stored choice 1 to 3, anything else the fourth) from
    // the user settings and runs the dialog modally; accepted, the settings take the fields.
    int run();

    QLineEdit* editUser = nullptr;
    QLineEdit* editPassword = nullptr; // shown masked
    QRadioButton* privacy[4] = {};

signals:
    // Positions where the portal holds new photos, for the 2D view's photo layer.
    void sigUpdatePhotolayerRequestCache(const std::vector<P2D>& positions);
};
