// The device export dialog as it is seen when it opens for a Garmin device on a removable drive:
// the target path whole (it is the folder the map goes to), and every other text of the dialog.
#include "mobileexport/MobileExportJob.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"
#include "mobileexport/WinMobileExportDirectoryTrees.h"

#include "testsupport/TempFolder.h"
#include "testsupport/WholeTexts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdlib>

namespace device_export_texts_test {

constexpr int kGarminDevice = 7; // the device code of "Karte zu Garmin GPS exportieren"

class DeviceExportTextsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A drive mounted where desktops mount them, with the device's folders.
        const QString garmin = drive() + "/Garmin";
        ASSERT_TRUE(QDir().mkpath(garmin + "/CustomMaps"));
        QFile description(garmin + "/GarminDevice.xml");
        ASSERT_TRUE(description.open(QIODevice::WriteOnly));
        ::setenv("VENTORA_REMOVABLE_DRIVES", drive().toLocal8Bit().constData(), 1);
    }
    void TearDown() override { ::unsetenv("VENTORA_REMOVABLE_DRIVES"); }
    QString drive() const { return QString::fromStdString(drives.file("media/wanderer/GARMIN OREGON")); }

    TempFolder drives { "exporttexts" };
};

TEST_F(DeviceExportTextsTest, TheGarminTargetPathAndTheOtherTextsStandWhole)
{
    WinMobileDeviceExportDialog dialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    ASSERT_TRUE(dialog.prepareForDevice(kGarminDevice, TargetDeviceDrive));
    dialog.show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QLabel* path = dialog.directoryTreeWidget->pathLabel;
    EXPECT_EQ(path->text().toStdString(), (drive() + "/Garmin/CustomMaps").toStdString());
    EXPECT_TRUE(path->isVisible());
    EXPECT_EQ(wholetexts::cutTexts(&dialog).join("\n").toStdString(), "");
}

} // namespace device_export_texts_test
