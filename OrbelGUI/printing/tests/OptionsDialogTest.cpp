// The settings dialog: OK writes every control into the settings and the file, Cancel nothing; the
// numbers typed without return, the proxy fields and the 2D filter flag.
#include "OrbelGUI/printing/WinOptions.h"
#include "app/config/ConfigHost.h"
#include "app/config/ConfigManager.h"
#include "app/config/ProductLanguage.h"
#include "testsupport/TempFolder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Points the settings at a temporary folder and offers no languages. Warnings are collected in a
// list, so no message box can hold up a test run.
class TempConfigHost : public ConfigHost {
public:
    bool hasProduct() const override { return true; }
    QString userConfigFolder() const override { return folder; }
    QString userConfigFile() const override { return QStringLiteral("Ventora"); }
    QString defaultConfigFile() const override { return QStringLiteral("VentoraDefault"); }
    int languageCount() const override { return 0; }
    const ProductLanguage* languageEntry(int) const override { return nullptr; }
    QString projectBase() const override { return QStringLiteral("/docs/Projekte"); }
    QString importBase() const override { return QStringLiteral("/docs/Import"); }
    QString exportBase() const override { return QStringLiteral("/docs/Export"); }
    void showWarning(const QString& title, const QString& text) override { warnings << title + text; }
    QString folder;
    QStringList warnings;
};

// Every key the dialog edits, as the settings hold it.
QStringList snapshot(ConfigManager* c)
{
    QStringList values;
    // Each entry reads KEY=value, so a failed comparison of two snapshots shows which setting
    // differs.
    for (const char* key : { "MIPMAPPING", "TRILINEAR", "USE_LOWRES", "SCALEZ", "MAP2D_LINK2D3D", "MAP2D_SHOW3D2D",
             "SHOW_HEIGHT2D", "MAP2D_SHOWSTATE", "MAP2D_SHOWRUBBERBAND", "MAP2D_MIPMAPPING", "MAP2D_TRILINEAR",
             "COORD_SYSTEM", "COORD_SUBSYSTEM", "PROJECTDIR", "IMPORTDIR", "EXPORTDIR", "FIELD_OF_VIEW", "PROXY_TYPE",
             "PROXY_HOSTNAME", "PROXY_PORT", "AUTOSAVECONFIG", "CHECKUPDATES", "AUTOSAVEVIEW", "PHOTOLAYERCACHESIZE",
             "PHOTOLAYERCACHEDIR", "MOUSEWHEELFUNC", "SHOW_TUTORIAL_ON_START" })
        values << QString::fromLatin1(key) + QLatin1Char('=') + c->value(QString::fromLatin1(key)).toString();
    // The grid colour is read from its field and added channel by channel, so a change in alpha
    // alone also shows.
    const RGBAColor g = c->gridColor;
    values << QStringLiteral("GRIDCOLOR=%1,%2,%3,%4").arg(g.r).arg(g.g).arg(g.b).arg(g.a);
    return values;
}

// Gives each test its own folder and host, but the settings object is the shared instance. Values
// that SetUp does not set can carry over from an earlier test, so tests compare with a snapshot or
// set what they check.
class OptionsDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The closing slash is needed because settingsFile appends the file name directly.
        host.folder = QString::fromStdString(folder.path().string()) + QLatin1Char('/');
        config->setHost(&host);
        // Type 2 is the one whose host and port fields the dialog enables; the proxy test relies
        // on these values.
        config->proxyType = 2;
        config->setProxyHostname(QStringLiteral("proxy.local"));
        config->proxyPort = 3128;
        config->setPhotoLayerCacheDir(QStringLiteral("/tmp/cache"));
        // Clears the mark after the preparation above, so that isChanged tells what the dialog
        // did.
        config->setChanged(false);
    }
    // The settings object outlives the fixture, so it must let go of the host before that member
    // is destroyed.
    void TearDown() override { config->setHost(nullptr); }
    QString settingsFile() const { return host.folder + QStringLiteral("Ventora.xml"); }

    TempFolder folder { "options" };
    TempConfigHost host;
    ConfigManager* config = ConfigManager::instance();
};

// Edits controls on most pages, applies them, then checks the settings in memory and again after
// reading the file back.
TEST_F(OptionsDialog, OkRoundTripsEveryKeyThroughTheSettingsFile)
{
    WinOptions dialog(nullptr);
    int applied = 0;
    QObject::connect(&dialog, &WinOptions::sigApplyOptions, [&] { ++applied; });
    // Showing loads the settings into the controls, so it must come before the edits, or it would
    // overwrite them.
    dialog.show();
    dialog.cbMipMap3D->setChecked(true);
    dialog.cbTrilinear3D->setChecked(true);
    dialog.txtScale->setText(QStringLiteral("9999")); // no return: OK takes it, clamped
    dialog.cbLink2D3D->setChecked(true);
    dialog.check3DPosin2D->setChecked(true);
    dialog.cbElevation->setChecked(true);
    dialog.checkNoStatus->setChecked(true);
    dialog.checkRubberband->setChecked(false);
    dialog.cbMipMap2D->setChecked(true);
    dialog.cbTrilinear2D->setChecked(true);
    dialog.cbCoordSystem->setCurrentIndex(2);
    // Changing the index in code does not emit the combo box's activated signal, so the slot is
    // called by hand.
    dialog.slotActivatedCoordSystem(2);
    // The dialog takes the grid colour from the swatch's window colour; full green of 255 must
    // arrive as 1.0 in the settings.
    QPalette swatch = dialog.frmGridColor->palette();
    swatch.setColor(QPalette::Window, QColor(0, 255, 0));
    dialog.frmGridColor->setPalette(swatch);
    dialog.txtProjectDir->setText(QStringLiteral("/data/projekte"));
    // An emptied folder must be stored as empty and not fall back to the host's /docs/Import.
    dialog.txtImportDir->clear();
    dialog.txtExportDir->setText(QStringLiteral("/data/export"));
    dialog.txtCamAngle->setText(QStringLiteral("5")); // below the slider's 10
    dialog.cbAutoSave->setChecked(true);
    dialog.cbAutoSaveView->setChecked(true);
    dialog.cbCheckUpdates->setChecked(false);
    dialog.cbTutAutoStart->setChecked(false);
    dialog.lineEditPhotolayerCacheSize->setText(QStringLiteral("250"));
    dialog.lineEditPhotolayerCacheDir->setText(QStringLiteral("/tmp/photos"));
    dialog.combo_MouseWheel->setCurrentIndex(1);
    // Cleared just before applying, so that a true value afterwards can come only from slotApply.
    config->filter2DChanged = false;

    dialog.slotApply();
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(config->filter2DChanged) << "the 2D filters changed";
    // The typed 9999 is cut to the upper limit of 2000, and the angle of 5 below is raised to 10.
    EXPECT_EQ(config->scaleZ, 2000);
    EXPECT_EQ(config->fieldOfView, 10);
    EXPECT_EQ(config->useLowRes, 1);
    EXPECT_EQ(config->value(QStringLiteral("IMPORTDIR")).toString(), QString());
    EXPECT_EQ(config->gridColor.g, 1.0f);
    EXPECT_EQ(config->proxyHostname(), QStringLiteral("proxy.local")) << "the hidden proxy page passes through";
    EXPECT_EQ(config->proxyPort, 3128);
    EXPECT_FALSE(config->isChanged()) << "saved";
    ASSERT_TRUE(QFileInfo::exists(settingsFile()));

    // The file holds what the settings hold: change them in memory, read the file back.
    const QStringList written = snapshot(config);
    // Spoils a number, a path, the colour and the proxy type, so that a load which restored
    // nothing could not pass the comparison.
    config->scaleZ = 55;
    config->setProjectDirectory(QStringLiteral("/elsewhere"));
    config->gridColor = RGBAColor(0, 0, 1, 1);
    config->proxyType = 0;
    ASSERT_TRUE(config->load(settingsFile(), false));
    EXPECT_EQ(snapshot(config), written);

    // OK without changing the 2D filters does not ask the 2D view to reapply them.
    config->filter2DChanged = false;
    // Showing again loads the values just saved, so both 2D filter boxes already match the
    // settings when slotApply compares them.
    dialog.show();
    dialog.slotApply();
    EXPECT_FALSE(config->filter2DChanged);
}

// Cancelling must leave the settings, their changed mark and the disk alone, and the same dialog
// must drop its edits when shown again.
TEST_F(OptionsDialog, CancelChangesNothingAndTheNextShowReloads)
{
    WinOptions dialog(nullptr);
    dialog.show();
    const QStringList before = snapshot(config);
    // Toggling from the current state makes this a real change, whatever value an earlier test
    // left behind.
    dialog.cbMipMap3D->setChecked(!dialog.cbMipMap3D->isChecked());
    dialog.slScale->setValue(700);
    dialog.txtProjectDir->setText(QStringLiteral("/nowhere"));
    dialog.slotProxyTypeSelection(0);
    dialog.slotCancel();
    EXPECT_EQ(snapshot(config), before);
    EXPECT_FALSE(config->isChanged());
    // The folder is new for this test, so a file found here could only have been written during
    // it.
    EXPECT_FALSE(QFileInfo::exists(settingsFile()));
    dialog.show();
    // The slider stood at 700 when the dialog was cancelled; matching the setting shows that the
    // second show reloaded it.
    EXPECT_EQ(dialog.slScale->value(), config->scaleZ);
    EXPECT_EQ(dialog.txtProjectDir->text(), config->projectDirectory());
}

// Switching to another proxy type empties and locks the fields, yet the typed host and port must
// survive, both in the settings and on the way back.
TEST_F(OptionsDialog, TheCustomProxyIsKeptWhileAnotherTypeIsShown)
{
    WinOptions dialog(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.leProxyHostname->text(), QStringLiteral("proxy.local"));
    EXPECT_TRUE(dialog.leProxyHostname->isEnabled());
    dialog.leProxyHostname->setText(QStringLiteral("neu.local"));
    // Leading space and trailing letter are deliberate: the port must come out as 8080.
    dialog.leProxyPort->setText(QStringLiteral(" 8080x"));
    dialog.cbProxyType->setCurrentIndex(0);
    // Called by hand for the same reason as the coordinate system's slot: setting the index does
    // not count as a user's choice.
    dialog.slotProxyTypeSelection(0);
    EXPECT_TRUE(dialog.leProxyHostname->text().isEmpty());
    EXPECT_FALSE(dialog.leProxyPort->isEnabled());
    dialog.applyValues();
    EXPECT_EQ(config->proxyType, 0);
    // The field is empty by now, so the name must come from what the dialog kept when the type
    // changed.
    EXPECT_EQ(config->proxyHostname(), QStringLiteral("neu.local"));
    EXPECT_EQ(config->proxyPort, 8080);
    dialog.slotProxyTypeSelection(2);
    EXPECT_EQ(dialog.leProxyHostname->text(), QStringLiteral("neu.local"));
    // The field shows the number as it was understood, without the stray characters typed before.
    EXPECT_EQ(dialog.leProxyPort->text(), QStringLiteral("8080"));
}

} // namespace
