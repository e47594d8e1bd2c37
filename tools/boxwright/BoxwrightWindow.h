#pragma once

#include <QWidget>

class QLineEdit;

// The small window of Boxwright: the POI document's path under its label, a browse button and a
// run button that writes the box set beside the document (same name, ".bbs").
class BoxwrightWindow : public QWidget {
    Q_OBJECT
public:
    explicit BoxwrightWindow(QWidget* parent = nullptr);

private slots:
    void browse();
    void run();

private:
    QLineEdit* pathField;
};
