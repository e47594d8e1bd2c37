#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTextEdit;

// The project properties: description (rich text), project name and the number of objects.
class WinProjectPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    WinProjectPropertiesDialog(QWidget* parent, Qt::WindowFlags flags);

    void setDescription(const QString& richText);
    void setProjectName(const QString& name);
    void setObjectCount(int count);
    QString descriptionHtml() const;
    QString projectName() const;

private:
    QTextEdit* description = nullptr; // children
    QLineEdit* name = nullptr;
    QLabel* objectCount = nullptr;
};
