#pragma once

#include <QDialog>
#include <QStringList>

class QVBoxLayout;
class QtDirectoryBrowser;
class QtDirectoryBrowserItem;

// The tour picker: a tree of a device's tour folders, on the Windows CE device or in folders of
// the PC; a double-click on a GPX file hands its path on. The picker stays open.
class PDAWidget : public QDialog {
    Q_OBJECT
public:
    // Where the listed files lie: on the Windows CE device (device paths) or in folders of the PC.
    enum TransferMode { RapiTransfer = 0, DriveTransfer = 1 };

    // Without folders the device's default tour folder; with folders those the device has.
    PDAWidget(QWidget* parent, Qt::WindowFlags flags, QStringList* folders = nullptr);

    void setTransferMode(TransferMode mode) { transferMode = mode; }
    // Lists these folders of the PC instead (empty entries left out).
    void setStartPaths(const QStringList& paths);
    // Shows the picker; on the Windows CE device only when one answers, else warns and stays hidden.
    bool showIfConnected();
    QtDirectoryBrowser* pane() const { return browser; }

signals:
    // The path lives only during the emission.
    void sigFileSelected(QString* path, PDAWidget::TransferMode mode);

public slots:
    void btRefresh();
    void slotItemDoubleClicked(QtDirectoryBrowserItem* item);

private:
    QtDirectoryBrowser* browser; // child
    QVBoxLayout* layout;
    TransferMode transferMode = RapiTransfer;
};
