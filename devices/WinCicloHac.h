#pragma once

#include "devices/GUI_CicloHac.h"

#include <QDialog>

#include <memory>

class CicloHac;
class Path;
class QListWidgetItem;

// The import of a HAC4 cycling computer's recorded training onto a line ("Ciclo Import"): the user
// loads a training file, picks a training, and on OK its pulse (with recorded distances also its
// cadence and height) goes into the line's points, which get times where the line has none. Opened
// without a line it lists trainings and changes nothing. A value the training does not have leaves
// the point's value unset; the points are changed in place without an undo step.
class WinCicloHac : public QDialog, public Ui_GUI_CicloHac {
    Q_OBJECT
public:
    WinCicloHac();
    ~WinCicloHac() override;

    // The line the values go to (not owned).
    void setPath(Path* path) { target = path; }
    Path* path() const { return target; }
    // Runs the dialog modally through the prompt layer and, on OK with a row chosen, imports that
    // row's training; QDialog::Accepted or Rejected.
    int run();

public slots:
    void slotCicloLoad();
    void slotCicloSelect(QListWidgetItem* item);

private:
    Path* target = nullptr;
    std::unique_ptr<CicloHac> reader;
};
