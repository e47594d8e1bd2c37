#pragma once

#include <QDialog>
#include <QString>

// The tutorial assistant. Its pages address ribbon buttons as "RIBBON:" + tab index + "/" + the
// button's object name. So far it keeps the folder it was started on; its pages come with it.
class WinAssistant : public QDialog {
    Q_OBJECT
public:
    WinAssistant(QWidget* mainWindow, Qt::WindowFlags flags);

    // Places the assistant beside the main window and shows the folder's start page.
    void start(const QString& tutorialFolder);
    QString tutorialFolder() const { return folder; }
    // The tutorial identifier of a widget; false when it has none.
    bool tutorialId(const QWidget* widget, QString& id) const;

signals:
    void sigClosed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString folder;
};
