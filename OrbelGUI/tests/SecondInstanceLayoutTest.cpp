// The main window of an instance started beside another on the same user folder, on the demo in this
// process under an X server: at its end it writes the window layout only when its own layout
// changed, and the settings only where it changed them; the other instance's stay.
#include "OrbelGUI/WinPyrel.h"
#include "app/config/ConfigManager.h"
#include "testsupport/FileBytes.h"
#include "testsupport/TempFolder.h"

#include "MainWindowOnInstallation.h"

#include <QDomDocument>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace second_instance_layout_test {

using namespace mainwindowtest;

using filebytes::readAll;
using filebytes::writeAll;

QString globalKey(const QString& file, const char* key)
{
    QDomDocument document;
    document.setContent(readAll(file));
    return document.documentElement().firstChildElement("GLOBAL_SETTINGS").firstChildElement(key).text();
}

TEST(SecondInstanceLayoutTest, AtItsEndItWritesOnlyTheLayoutAndSettingsItChanged)
{
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
    static TempFolder user("secondlayout");
    WinPyrel* w = mainWindowOnTheDemo(user);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(showActive(w));
    ConfigManager* config = ConfigManager::instance();
    config->setSharedUserFolder(true); // as the start-up's "Trotzdem starten" leaves it
    w->restoreLayout();
    QTest::qWait(200);
    const QString layout = w->userLayoutFileName();
    const QString settings = config->userSettingsFileName();
    ASSERT_TRUE(QFile::exists(layout));

    // The other instance ends first and writes its layout and settings.
    const QByteArray othersLayout = readAll(layout).replace("<Visible>True</Visible>", "<Visible>True</Visible> ");
    writeAll(layout, othersLayout);
    QByteArray othersSettings = readAll(settings);
    ASSERT_TRUE(othersSettings.contains("<FIELD_OF_VIEW>"));
    const int fieldOfView = config->fieldOfView;
    othersSettings.replace(QByteArray("<FIELD_OF_VIEW>") + QByteArray::number(fieldOfView) + "</FIELD_OF_VIEW>",
        QByteArray("<FIELD_OF_VIEW>") + QByteArray::number(fieldOfView + 7) + "</FIELD_OF_VIEW>");
    writeAll(settings, othersSettings);

    // This one's end, its layout unchanged and one setting changed: the other's layout stays, its
    // settings too but for that one.
    config->scaleZ = config->scaleZ + 50;
    config->modified = true;
    w->saveLayout();
    w->saveSettings();
    w->saveLayout();
    EXPECT_EQ(readAll(layout), othersLayout);
    EXPECT_EQ(globalKey(settings, "FIELD_OF_VIEW"), QString::number(fieldOfView + 7));
    EXPECT_EQ(globalKey(settings, "SCALEZ"), QString::number(config->scaleZ));

    // Once this window's layout changed, its end writes it.
    w->resize(w->width() - 40, w->height() - 30);
    QTest::qWait(200);
    w->saveLayout();
    EXPECT_NE(readAll(layout), othersLayout);
    EXPECT_TRUE(readAll(layout).contains(QByteArray::number(w->width()) + ".0000000000"))
        << readAll(layout).constData();
    config->setSharedUserFolder(false);
}

} // namespace second_instance_layout_test
