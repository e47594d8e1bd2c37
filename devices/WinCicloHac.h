#pragma once

#include <QDialog>

class Path;

// The import of a HAC cycling computer's recorded training onto a line: run with the line as its
// target, it applies the chosen training's recorded values to the line's points on OK. So far the
// dialog has no training files to offer and changes nothing.
class WinCicloHac : public QDialog {
    Q_OBJECT
public:
    WinCicloHac();

    // The line the values go to (not owned).
    void setPath(Path* path) { target = path; }
    Path* path() const { return target; }
    // Runs the dialog modally through the prompt layer; QDialog::Accepted or Rejected.
    int run();

private:
    Path* target = nullptr;
};
