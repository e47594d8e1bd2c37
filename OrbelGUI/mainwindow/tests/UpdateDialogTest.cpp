// The update dialog against an HTTPS server on the loopback address that the test starts, with a
// certificate made for it (openssl).
#include "OrbelGUI/mainwindow/UpdateClient.h"
#include "OrbelGUI/mainwindow/WinUpdater.h"
#include "app/Prompt.h"
#include "app/VersionControl.h"
#include "testsupport/TempFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>

namespace update_dialog_test {

namespace {

// Serves fixed bodies by request path over TLS; a path it does not know gets 404. A body listed as
// stalling is announced whole but only its first half is sent, a little at a time.
class LoopbackUpdateServer : public QTcpServer {
public:
    LoopbackUpdateServer(const QSslCertificate& certificate, const QSslKey& key)
        : certificate(certificate)
        , key(key)
    {
        listen(QHostAddress::LocalHost, 0);
    }
    QString address() const { return QStringLiteral("localhost:%1").arg(serverPort()); }

    std::map<QString, QByteArray> bodies;
    QString stalling;
    QStringList requested;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(key);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { answer(socket); });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    void answer(QSslSocket* socket)
    {
        QByteArray& request = pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QString path = QString::fromLatin1(request.split(' ').value(1));
        request.clear();
        requested << path;
        const auto found = bodies.find(path);
        if (found == bodies.end()) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found");
            socket->disconnectFromHost();
            return;
        }
        const QByteArray& body = found->second;
        socket->write(
            "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n");
        if (path == stalling) {
            // A slow line: a few kilobytes now and then, never the whole.
            auto* drip = new QTimer(socket);
            auto sent = std::make_shared<int>(0);
            connect(drip, &QTimer::timeout, socket, [socket, drip, sent, body] {
                if (*sent >= body.size() / 2)
                    return drip->stop();
                socket->write(body.mid(*sent, 4096));
                *sent += 4096;
            });
            drip->start(20);
            return;
        }
        socket->write(body);
        socket->disconnectFromHost();
    }

    QSslCertificate certificate;
    QSslKey key;
    std::map<QSslSocket*, QByteArray> pending;
};

class RecordingUpdatePrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString& title, const QString& text,
        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        boxes << title + ": " + text;
        return QMessageBox::Ok;
    }
    QStringList boxes;
};

QByteArray updateList(const QString& product, int extraUpdates = 0)
{
    QByteArray xml = "<Updates>"
                     "<Product><Update><Name>Vorher</Name></Update><Name>Anderes</Name>"
                     "<Update><Name>Fremd</Name></Update></Product>"
                     "<Product><Update><Name>Zu frueh</Name></Update><Name>"
        + product.toUtf8()
        + "</Name>"
          "<Update><Name>Karten</Name><Description>Neue Karten</Description><Version>4012</Version>"
          "<File>/files/Karten.bin</File><Size>48 KB</Size>"
          "</Update><Name>Noch ein Name</Name>"
          "<Update><Name>Programm</Name><Version>4.1.2</Version><File>Programm.bin</File>"
          "<Link>file:///etc/passwd.pdf</Link></Update>"
          "<Update><Name>Karten</Name><Version>4120</Version><File>/files/Karten2.bin</File>"
          "<Link>https://updates.example/karten</Link></Update>";
    for (int i = 0; i < extraUpdates; ++i)
        xml += "<Update><Name>Extra " + QByteArray::number(i) + "</Name><File>/x</File></Update>";
    return xml + "</Product></Updates>";
}

class UpdateDialogTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static TempFolder keys("update-server-keys");
        const QString folder = QString::fromStdString(keys.path().string());
        QProcess openssl;
        openssl.start("openssl",
            { "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=localhost", "-addext",
                "subjectAltName=DNS:localhost", "-keyout", folder + "/key.pem", "-out", folder + "/cert.pem" });
        ASSERT_TRUE(openssl.waitForFinished(60000));
        ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
        QFile certFile(folder + "/cert.pem");
        QFile keyFile(folder + "/key.pem");
        ASSERT_TRUE(certFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
        certificate() = QSslCertificate(&certFile, QSsl::Pem);
        key() = QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem);
        ASSERT_FALSE(certificate().isNull());
    }
    static QSslCertificate& certificate()
    {
        static QSslCertificate value;
        return value;
    }
    static QSslKey& key()
    {
        static QSslKey value;
        return value;
    }

    void SetUp() override
    {
        ASSERT_TRUE(QSslSocket::supportsSsl());
        before = setPrompter(&prompter);
        server = std::make_unique<LoopbackUpdateServer>(certificate(), key());
        ASSERT_TRUE(server->isListening());
        VersionControl* product = VersionControl::instance();
        saved = QStringList { product->updateServer(), product->updateDefinition(), product->updateProduct(),
            product->updateDownloadFolder() };
        product->setValue("UPDATE_SERVER", server->address());
        product->setValue("UPDATE_DEFINITION", "/liste.xml");
        product->setValue("UPDATE_PRODUCT", "Ventora Test");
        downloadFolder = QStringLiteral("update-test-%1").arg(QCoreApplication::applicationPid());
        product->setValue("UPDATE_DOWNLOADDIR", downloadFolder);
        server->bodies["/liste.xml"] = updateList("Ventora Test");
    }
    void TearDown() override
    {
        QDir(QCoreApplication::applicationDirPath() + "/" + downloadFolder).removeRecursively();
        const char* keys[] = { "UPDATE_SERVER", "UPDATE_DEFINITION", "UPDATE_PRODUCT", "UPDATE_DOWNLOADDIR" };
        for (int i = 0; i < 4; ++i)
            VersionControl::instance()->setValue(keys[i], saved[i]);
        setPrompter(before);
    }
    // A trusting client for the dialog, the list asked for, and its end awaited.
    void startWith(WinUpdater& dialog)
    {
        auto* client = new UpdateClient(server->address());
        client->addCaCertificates({ certificate() });
        dialog.checkForUpdates(client);
        ASSERT_TRUE(waitFor([&] { return dialog.isEnabled(); }));
    }
    template<typename Condition> static bool waitFor(Condition condition)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < 20000)
            QTest::qWait(10);
        return condition();
    }
    QStringList rows(WinUpdater& dialog)
    {
        QStringList texts;
        for (int i = 0; i < dialog.lbUpdates->count(); ++i)
            texts << dialog.lbUpdates->item(i)->text();
        return texts;
    }
    QString localFile(const QString& name) const
    {
        return QCoreApplication::applicationDirPath() + "/" + downloadFolder + "/" + name;
    }

    RecordingUpdatePrompter prompter;
    Prompter* before = nullptr;
    std::unique_ptr<LoopbackUpdateServer> server;
    QString downloadFolder;
    QStringList saved;
};

TEST(UpdateDialogNamesTest, VersionsAndLocalFileNamesReadAsTheListMeansThem)
{
    const struct {
        int version;
        const char* text;
    } versions[] = { { 4012, "4.0.12" }, { 4120, "4.1.20" }, { 4005, "4.0.5" }, { 4, "0.0.4" } };
    for (const auto& v : versions)
        EXPECT_EQ(WinUpdater::versionText(v.version), v.text);
    const struct {
        const char* text;
        int version;
    } read[] = { { "4.1.2", 4 }, { "  -12x", -12 }, { "+7", 7 }, { "abc", 0 }, { "", 0 } };
    for (const auto& r : read)
        EXPECT_EQ(WinUpdater::readVersion(r.text), r.version) << r.text;
    const struct {
        const char* file;
        const char* local;
    } names[]
        = { { "/dl/Update.bin", "Update.bin" }, { "Update.bin", "Update.bin" }, { "..\\..\\start.bin", "start.bin" },
              { "C:boot.bin", "boot.bin" }, { "/dl/..", "" }, { "/dl/", "" }, { ".", "" } };
    for (const auto& n : names)
        EXPECT_EQ(WinUpdater::localFileName(n.file), QString(n.local)) << n.file;
}

TEST_F(UpdateDialogTest, TheListOffersTheProductsUpdatesAndShowsTheLatestOfAName)
{
    WinUpdater dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Update");
    EXPECT_FALSE(dialog.isEnabled());
    EXPECT_FALSE(dialog.pbInstall->isEnabled());
    startWith(dialog);
    EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.join('|').toStdString();
    EXPECT_EQ(server->requested, QStringList { "/liste.xml" });
    EXPECT_EQ(rows(dialog), (QStringList { "Karten", "Programm", "Karten" }));
    EXPECT_EQ(dialog.entry(1)->version, 4);

    dialog.lbUpdates->setCurrentRow(2);
    EXPECT_EQ(dialog.tlName->text(), "Karten");
    EXPECT_EQ(dialog.tlVersion->text(), "4.1.20");
    EXPECT_EQ(dialog.tlFileName->text(), "Karten2.bin");
    EXPECT_TRUE(dialog.pbInstall->isEnabled());
    dialog.lbUpdates->setCurrentRow(0);
    EXPECT_EQ(dialog.selected(), dialog.entry(2)) << "the later of the same name";
    dialog.lbUpdates->setCurrentRow(1);
    EXPECT_EQ(dialog.tlVersion->text(), "0.0.4");
    EXPECT_EQ(dialog.tlFileName->text(), "Programm.bin");
}

TEST_F(UpdateDialogTest, TwentyUpdatesAreKeptOfALongerList)
{
    server->bodies["/liste.xml"] = updateList("Ventora Test", 30);
    WinUpdater dialog(nullptr);
    startWith(dialog);
    EXPECT_EQ(rows(dialog).size(), WinUpdater::maxEntries);
    EXPECT_EQ(dialog.entry(19)->name, "Extra 16");
}

TEST_F(UpdateDialogTest, NoListOrNoUpdateEndsTheDialogWithItsBox)
{
    // Nested deeper than the stack holds, with a bad byte at the end that the parser reads past.
    std::string deep = "<Updates>";
    for (int i = 0; i < 200000; ++i)
        deep += "<Product>";
    deep += "\xff";
    const struct {
        const char* list; // null: the server knows no list
        bool trusted;
        const char* box;
    } cases[] = {
        { nullptr, true, "Fehler: Es konnten keine Updates ermittelt werden. Überprüfen Sie Ihre Internetverbindung!" },
        { "<Updates><Product><Name>Anderes</Name><Update><Name>x</Name></Update></Product></Updates>", true,
            "Updates: Keine Verfügbaren Updates!" },
        { "kein XML", true, "Updates: Keine Verfügbaren Updates!" },
        { deep.c_str(), true, "Updates: Keine Verfügbaren Updates!" },
        // A server whose certificate nobody vouches for is not believed.
        { "<Updates/>", false,
            "Fehler: Es konnten keine Updates ermittelt werden. Überprüfen Sie Ihre Internetverbindung!" },
    };
    for (const auto& c : cases) {
        prompter.boxes.clear();
        server->bodies.clear();
        if (c.list)
            server->bodies["/liste.xml"] = c.list;
        WinUpdater dialog(nullptr);
        auto* client = new UpdateClient(server->address());
        if (c.trusted)
            client->addCaCertificates({ certificate() });
        dialog.checkForUpdates(client);
        ASSERT_TRUE(waitFor([&] { return !prompter.boxes.isEmpty(); })) << c.box;
        EXPECT_EQ(prompter.boxes, QStringList { c.box });
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(UpdateDialogTest, ADownloadOfFiftyThousandBytesIsKeptAndOneByteLessFails)
{
    QByteArray full(50000, 'u');
    full[0] = 'A';
    server->bodies["/files/Karten2.bin"] = full;
    server->bodies["/Programm.bin"] = QByteArray(49999, 'p');
    {
        WinUpdater dialog(nullptr);
        startWith(dialog);
        dialog.lbUpdates->setCurrentRow(0);
        dialog.pbInstall->click();
        ASSERT_NE(dialog.progressDialog(), nullptr);
        EXPECT_EQ(dialog.progressDialog()->labelText(), "Lade Karten2.bin herunter...");
        ASSERT_TRUE(waitFor([&] { return !prompter.boxes.isEmpty(); }));
        QFile file(localFile("Karten2.bin"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), full);
        EXPECT_EQ(dialog.downloadedPath(), localFile("Karten2.bin"));
        ASSERT_EQ(prompter.boxes.size(), 1);
        EXPECT_TRUE(prompter.boxes[0].startsWith("Update: Das Update wurde heruntergeladen."));
        EXPECT_TRUE(prompter.boxes[0].contains(localFile("Karten2.bin"))) << prompter.boxes[0].toStdString();
        EXPECT_EQ(dialog.progressDialog(), nullptr);
        EXPECT_FALSE(dialog.isVisible());
    }
    prompter.boxes.clear();
    WinUpdater dialog(nullptr);
    startWith(dialog);
    dialog.lbUpdates->setCurrentRow(1);
    dialog.pbInstall->click();
    ASSERT_TRUE(waitFor([&] { return !prompter.boxes.isEmpty(); }));
    EXPECT_EQ(prompter.boxes,
        QStringList { "Fehler: Das Update konnte nicht heruntergeladen werden. "
                      "Überprüfen Sie Ihre Internetverbindung!" });
    EXPECT_TRUE(dialog.downloadedPath().isEmpty());
    EXPECT_EQ(QFileInfo(localFile("Programm.bin")).size(), 49999) << "the partial file stays";
}

TEST_F(UpdateDialogTest, CancellingTheProgressEndsWithTheDownloadError)
{
    server->bodies["/files/Karten2.bin"] = QByteArray(400000, 'u');
    server->stalling = "/files/Karten2.bin";
    WinUpdater dialog(nullptr);
    startWith(dialog);
    dialog.lbUpdates->setCurrentRow(0);
    dialog.pbInstall->click();
    QProgressDialog* progress = dialog.progressDialog();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(waitFor([&] { return progress->value() > 0; }));
    EXPECT_EQ(progress->maximum(), 400000);
    progress->cancel();
    ASSERT_TRUE(waitFor([&] { return !prompter.boxes.isEmpty(); }));
    EXPECT_EQ(prompter.boxes,
        QStringList { "Fehler: Das Update konnte nicht heruntergeladen werden. "
                      "Überprüfen Sie Ihre Internetverbindung!" });
    EXPECT_TRUE(dialog.downloadedPath().isEmpty());
}

TEST_F(UpdateDialogTest, TheLinkOpensOnlyAWebPage)
{
    TempFolder folder("update-links");
    const std::string script = folder.file("open.sh");
    const std::string log = folder.file("opened.txt");
    std::ofstream(script) << "#!/bin/sh\necho \"$1\" >> '" << log << "'\n";
    QFile::setPermissions(QString::fromStdString(script), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    ::setenv("VENTORA_OPEN_PROGRAM", script.c_str(), 1);
    WinUpdater dialog(nullptr);
    startWith(dialog);
    dialog.lbUpdates->setCurrentRow(1);
    dialog.pbLink->click();
    dialog.lbUpdates->setCurrentRow(0);
    dialog.pbLink->click();
    QFile opened(QString::fromStdString(log));
    ASSERT_TRUE(waitFor([&] { return opened.exists(); }));
    QTest::qWait(200);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), "https://updates.example/karten\n");
    ::unsetenv("VENTORA_OPEN_PROGRAM");
}

} // namespace

} // namespace update_dialog_test
