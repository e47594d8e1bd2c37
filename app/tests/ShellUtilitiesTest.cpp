#include "ProductTestSupport.h"

#include "app/ShellUtilities.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace producttest;

namespace {

// A stand-in opener that writes each argument it gets on a line of its own.
class OpenerTest : public ProductTest {
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        log = tmp.file("opened.txt");
        opener = writeRecorder("opener.sh");
        ::setenv("VENTORA_OPEN_PROGRAM", opener.c_str(), 1);
        testRegistry().deleteKey(platform::RegistryHive::ClassesRoot, ".htm");
    }
    void TearDown() override
    {
        ::unsetenv("VENTORA_OPEN_PROGRAM");
        testRegistry().deleteKey(platform::RegistryHive::ClassesRoot, ".htm");
        testRegistry().deleteKey(platform::RegistryHive::ClassesRoot, "TestHtml");
        ProductTest::TearDown();
    }

    std::string writeRecorder(const std::string& name)
    {
        const std::string path = tmp.file(name);
        writeText(path,
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + log + ".part\nmv " + log + ".part " + log
                + "\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }

    // The arguments the opener got, once it has run.
    QStringList opened()
    {
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(QString::fromStdString(log)) && waited.elapsed() < 5000)
            QThread::msleep(10);
        QFile f(QString::fromStdString(log));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        lines.removeAll(QString());
        f.close();
        f.remove();
        return lines;
    }

    std::string log;
    std::string opener;
};

TEST_F(OpenerTest, WebAddressesAndDocumentsAreOpenedAsOneArgument)
{
    writeText(tmp.file("docs/Bericht 1; rm -rf.pdf"), "%PDF");
    writeText(tmp.file("docs/Bild.JPG"), "jpeg");
    const struct {
        std::string given;
        std::string handedOver;
    } cases[] = {
        { "http://example.org/a b?x=1&y=2", "http://example.org/a%20b?x=1&y=2" },
        { "HTTPS://example.org/", "https://example.org/" },
        { tmp.file("docs/Bericht 1; rm -rf.pdf"), tmp.file("docs/Bericht 1; rm -rf.pdf") },
        { tmp.file("docs\\Bild.JPG"), tmp.file("docs/Bild.JPG") },
        { "file://" + tmp.file("docs/Bild.JPG"), tmp.file("docs/Bild.JPG") },
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(openInBrowser(c.given.c_str(), 1)) << c.given;
        EXPECT_EQ(opened(), QStringList(QString::fromStdString(c.handedOver))) << c.given;
    }
}

TEST_F(OpenerTest, ProgramsScriptsSharesAndOtherAddressesAreRefused)
{
    writeText(tmp.file("x/setup.exe"), "MZ");
    writeText(tmp.file("x/run.sh"), "#!/bin/sh\n");
    writeText(tmp.file("x/link.desktop"), "[Desktop Entry]");
    const std::string refused[] = {
        tmp.file("x/setup.exe"),
        tmp.file("x/run.sh"),
        tmp.file("x/link.desktop"),
        tmp.file("x/missing.pdf"), // a document that is not there
        tmp.file("x"), // a folder
        "\\\\server\\share\\doc.pdf",
        "//server/share/doc.pdf",
        "ftp://example.org/x.pdf",
        "javascript:alert(1)",
        "mailto:a@example.org",
        "smb://server/doc.pdf",
        "http://",
        "",
        "   ",
    };
    for (const std::string& r : refused)
        EXPECT_FALSE(openInBrowser(r.c_str(), 1)) << r;
    EXPECT_FALSE(openInBrowser(nullptr, 1));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(log)));
}

TEST_F(OpenerTest, WithoutAnOpenerTheRegisteredHtmlViewerGetsTheTargetAsItsLastArgument)
{
    ::setenv("VENTORA_OPEN_PROGRAM", tmp.file("no-such-opener").c_str(), 1);
    EXPECT_FALSE(openInBrowser("http://example.org/", 1)); // nothing registered

    const std::string viewer = writeRecorder("viewer.sh");
    auto& registry = testRegistry();
    ASSERT_TRUE(registry.writeValue(
        platform::RegistryHive::ClassesRoot, ".htm", "", platform::RegistryValue::fromString("TestHtml")));
    const struct {
        std::string command;
        QStringList arguments;
    } cases[] = {
        // The placeholder in quotes: the command up to it; both blanks stay, the target is one argument.
        { "\"" + viewer + "\" -new \"%1\" -tail", { "-new", "http://example.org/?a=%22;x" } },
        { viewer + " %1", { "http://example.org/?a=%22;x" } },
        { viewer + " --window", { "--window", "http://example.org/?a=%22;x" } }, // no placeholder: appended
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(registry.writeValue(platform::RegistryHive::ClassesRoot, "TestHtml\\shell\\open\\command", "",
            platform::RegistryValue::fromString(c.command)));
        EXPECT_TRUE(openInBrowser("http://example.org/?a=\";x", 1)) << c.command;
        EXPECT_EQ(opened(), c.arguments) << c.command;
    }
}

TEST(SystemProxyTest, TheProxyTextSplitsAtTheFirstColon)
{
    const struct {
        const char* text;
        const char* host;
        int port;
    } cases[] = {
        { "proxy.example.org:8080", "proxy.example.org", 8080 },
        { "proxy.example.org", "proxy.example.org", 80 },
        { "http=proxy:3128;https=other:443", "http=proxy", 3128 }, // a per-protocol list as it comes
        { "host:81abc", "host", 81 },
        { "host:", "host", 0 },
    };
    for (const auto& c : cases) {
        QString host;
        int port = -1;
        parseProxyText(QString::fromLatin1(c.text), host, port);
        EXPECT_EQ(host, c.host) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

TEST(SystemProxyTest, TheEnvironmentNamesTheProxy)
{
    const char* saved = std::getenv("http_proxy");
    const std::string keep = saved ? saved : "";
    const struct {
        const char* value;
        bool set;
        const char* host;
        int port;
    } cases[] = {
        { "http://user:secret@proxy.example.org:3128/", true, "proxy.example.org", 3128 },
        { "proxy.example.org:8080", true, "proxy.example.org", 8080 },
        { "cache.local", true, "cache.local", 80 },
        { "", false, "unchanged", 7 },
    };
    ::unsetenv("HTTP_PROXY");
    for (const auto& c : cases) {
        ::setenv("http_proxy", c.value, 1);
        QString host = QStringLiteral("unchanged");
        int port = 7;
        EXPECT_EQ(systemProxy(host, port), c.set) << c.value;
        EXPECT_EQ(host, c.host) << c.value;
        EXPECT_EQ(port, c.port) << c.value;
    }
    if (saved)
        ::setenv("http_proxy", keep.c_str(), 1);
    else
        ::unsetenv("http_proxy");
}

TEST(WaitCursorTest, TheWaitCursorIsSetOnceAndRestored)
{
    beginWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    beginWaitCursor(); // already set: no second level
    endWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // An end without a begin before it leaves a cursor that somebody else set.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    endWaitCursor();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    beginWaitCursor();
    endWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
}

} // namespace
