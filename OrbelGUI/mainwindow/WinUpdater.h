#pragma once

#include "OrbelGUI/mainwindow/GUI_Updater.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class QBuffer;
class QCloseEvent;
class QFile;
class QProgressDialog;
class UpdateClient;

// One update that the server offers.
struct UpdateEntry {
    QString name; // shown in the list; the key by which a row finds its entry
    QString description;
    int version = 0; // shown as version / 1000 "." version % 1000 / 100 "." version % 100
    QString file; // request path of the update's file
    QString size; // as the text to show
    QString link; // the page that describes the update
};

// An update already known to the program: offered updates of the same name and a version no
// higher are not listed. Nothing fills the table so far.
struct KnownUpdate {
    QString name;
    int version = 0;
};

// The update dialog: lists the updates that the product's update server offers, shows the details
// of the selected one, opens its page and downloads its file into a folder below the program's
// folder. The main window makes it only for a product that names an update definition.
//
// The download is not run: the list carries no hash or signature that would vouch for the file,
// so the box at the end names where the file lies and the program goes on.
class WinUpdater : public QDialog, public Ui_GUI_Updater {
    Q_OBJECT
public:
    static constexpr int maxEntries = 20;
    // Files smaller than this are taken for an error page, not an update.
    static constexpr qint64 minimumUpdateSize = 50000;

    explicit WinUpdater(QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WinUpdater() override;

    // Asks the product's update server for the list and shows the dialog; the end of the transfer
    // enables it.
    void checkForUpdates();
    // The same with a client of the caller's (the dialog owns it).
    void checkForUpdates(UpdateClient* client);

    // "4.0.12" for 4012.
    static QString versionText(int version);
    // The version as the list gives it: leading blanks, a sign, the digits up to the first other
    // character; 0 without digits.
    static int readVersion(const QString& text);
    // The file name an update's file is stored under: the last plain name of its request path
    // ('/', '\' and ':' separate); empty when nothing usable is left ("", ".", "..").
    static QString localFileName(const QString& file);

    const UpdateEntry* entry(int slot) const;
    const UpdateEntry* selected() const { return selectedEntry; }
    QString downloadedPath() const { return downloadPath; }
    QProgressDialog* progressDialog() const { return progress; }
    UpdateClient* httpClient() const { return client; }

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void httpRequestFinished(int id, bool error);
    void httpReadProgress(int done, int total);
    void httpDone(bool error);

public slots:
    void slotUpdateSelected();
    void slotLinkClicked();
    void slotCloseClicked();
    void slotInstallClicked();

private:
    void readUpdateList();
    void endDownload(bool error);

    QBuffer* listBuffer = nullptr;
    UpdateClient* client = nullptr;
    QString link;
    std::array<std::unique_ptr<UpdateEntry>, maxEntries> entries;
    UpdateEntry* selectedEntry = nullptr;
    std::array<std::unique_ptr<KnownUpdate>, maxEntries> knownUpdates;
    QProgressDialog* progress = nullptr;
    QFile* downloadFile = nullptr;
    bool listPhase = false;
    bool finished = false;
    bool cancelled = false;
    QString downloadPath;
};
