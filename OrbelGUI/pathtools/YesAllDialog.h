#pragma once

#include <QDialog>

// A question that repeats for many files of a batch, with four answers: its result is 0 "Ja" (also
// Escape and the close box), 1 "Ja, alle", 2 "Nein", 3 "Nein, alle". Remembering an "all" answer is
// the caller's business.
class YesAllDialog : public QDialog {
    Q_OBJECT
public:
    // The parent is not used: the dialog is a window of its own.
    explicit YesAllDialog(const QString& text, QWidget* parent = nullptr);

public slots:
    void clickedYes();
    void clickedYesAll();
    void clickedNo();
    void clickedNoAll();
};
