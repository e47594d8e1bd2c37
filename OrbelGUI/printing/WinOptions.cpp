/*
 * Moves settings between the ConfigManager singleton and the widgets of a modal dialog. loadValues
 * copies the configuration into the widgets when the dialog is built, shown, set to defaults or
 * confirmed; applyValues copies them back and then emits sigApplyOptions. In between, the widgets
 * themselves hold the pending state, so even the grid colour lives in the palette of a frame until
 * OK. Some slots bypass this and act at once on the configuration, CoordManager or the 3D camera.
 * The proxy fields need extra members, because the same two fields show a different host and port
 * for each proxy type.
 */
#include "OrbelGUI/printing/WinOptions.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/SpecialFolders.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "app/config/ProductLanguage.h"
#include "engine3d/core/Camera.h"
#include "engine3d/gl/FlyPlaneViewer.h"
#include "geoobjects/coords/CoordManager.h"
#include "views/Viewer2D.h"
#include "views/WVentora.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

// A function-local static gives all dialogs one shared clearer, built on first use, so it can be
// installed before a dialog exists. Until then it is an empty function, which
// slotDeletePhotolayerCache tests for.
WinOptions::PhotoCacheClearer& installedClearer()
{
    static WinOptions::PhotoCacheClearer clearer;
    return clearer;
}

// The integer at the start of a text (blanks, a sign, digits); 0 when there is none.
int leadingInt(const QString& text)
{
    // " 8080 x" gives 8080 and "abc" gives 0. Digits that do not fit an int give 0 too, because
    // toInt returns 0 on failure.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\s*([+-]?\\d+)")).match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Null when the 3D view, its viewer or the camera is absent, so callers must test the result.
Camera* camera3D()
{
    WVentora* view = WVentora::instance();
    FlyPlaneViewer* viewer = view ? view->flyPlaneViewer() : nullptr;
    return viewer ? viewer->camera : nullptr;
}

// The user's configuration folder (stored with backslashes) as a folder of this system.
QString previewCacheFolder()
{
    QString folder = localFilePath(VersionControl::instance()->userConfigPath());
    // An empty folder gets no slash; otherwise the result would be "/PreviewCache" at the file
    // system root instead of a relative name.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("PreviewCache");
}

} // namespace

// Replaces the clearer for all dialogs. An empty function brings back the fallback to the 2D view.
void WinOptions::setPhotoCacheClearer(PhotoCacheClearer clearer)
{
    installedClearer() = std::move(clearer);
}

WinOptions::WinOptions(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    setModal(true);
    connect(btCancel, &QPushButton::clicked, this, &WinOptions::slotCancel);
    connect(btChangeGridColor, &QPushButton::clicked, this, &WinOptions::slotChooseGridColor);
    connect(btChooseExportDir, &QPushButton::clicked, this, &WinOptions::slotChooseExportDir);
    connect(btChooseImportDir, &QPushButton::clicked, this, &WinOptions::slotChooseImportDir);
    connect(btChooseProjectDir, &QPushButton::clicked, this, &WinOptions::slotChooseProjectDir);
    connect(btLoadDefaults, &QPushButton::clicked, this, &WinOptions::slotLoadDefaults);
    connect(btOK, &QPushButton::clicked, this, &WinOptions::slotApply);
    connect(btStartPos, &QPushButton::clicked, this, &WinOptions::slotNewStartPos);
    connect(btStartPos2D, &QPushButton::clicked, this, &WinOptions::slotNewStartPos2D);
    // activated is emitted only for a choice by the user, so filling the boxes or setting their
    // index in code does not run these slots.
    connect(cbCoordSystem, QOverload<int>::of(&QComboBox::activated), this, &WinOptions::slotActivatedCoordSystem);
    connect(cbSubSystem, QOverload<int>::of(&QComboBox::activated), this, &WinOptions::slotActivatedSubSystem);
    // valueChanged also fires when code sets the slider. The two edit slots rely on this to pass a
    // typed value on, and loadValues has to block it for the camera angle.
    connect(slCamAngle, &QSlider::valueChanged, this, &WinOptions::slotScaleFoVMove);
    connect(slScale, &QSlider::valueChanged, this, &WinOptions::slotScaleMove);
    connect(txtCamAngle, &QLineEdit::returnPressed, this, &WinOptions::slotScaleFoVEdit);
    connect(txtScale, &QLineEdit::returnPressed, this, &WinOptions::slotScaleEdit);
    connect(cbLanguageSelection, QOverload<int>::of(&QComboBox::activated), this, &WinOptions::slotLanguageSelection);
    connect(cbProxyType, QOverload<int>::of(&QComboBox::activated), this, &WinOptions::slotProxyTypeSelection);
    connect(cbAutoSave, &QCheckBox::stateChanged, this, &WinOptions::slotAutoSaveChanged);

    const VersionControl* product = VersionControl::instance();
    if (product->photoLayer()) {
        connect(
            lineEditPhotolayerCacheSize, &QLineEdit::returnPressed, this, &WinOptions::slotPhotolayerCacheSizeChanged);
        connect(lineEditPhotolayerCacheDir, &QLineEdit::returnPressed, this, &WinOptions::slotPhotolayerCacheDir);
        connect(pushButtonDeletePhotolayerCache, &QPushButton::clicked, this, &WinOptions::slotDeletePhotolayerCache);
        connect(
            pushButtonResetPhotolayerCacheDir, &QPushButton::clicked, this, &WinOptions::slotResetPhotolayerCacheDir);
    } else {
        // removeTab takes the page out of the tabs without deleting it, so loadValues and
        // applyValues can still use its controls.
        tabWidget->removeTab(tabWidget->indexOf(Photolayer));
    }
    // The proxy controls stay (loaded and stored unchanged) without their page.
    tabWidget->removeTab(tabWidget->indexOf(tabInternet));
    if (!product->mode3D()) {
        tabWidget->removeTab(tabWidget->indexOf(tab3DView));
        cbLink2D3D->hide();
        check3DPosin2D->hide();
        groupBox13->hide();
        groupBox14->hide();
    }
    // The row is used directly as the system number for CoordManager and the configuration: CH1903
    // is 0, BMN is 1. Reordering these rows would change the meaning of stored settings.
    cbCoordSystem->addItem(tr("CH1903"));
    cbCoordSystem->addItem(tr("BMN"));

    ConfigManager* config = ConfigManager::instance();
    const int languages = config->languageCount();
    if (languages < 2) {
        groupBox37->hide();
    } else {
        for (int i = 0; i < languages; ++i)
            if (const ProductLanguage* entry = config->languageEntry(i))
                cbLanguageSelection->addItem(entry->name);
        cbLanguageSelection->setCurrentIndex(config->languageIndex());
    }
    loadValues();
}

// Cancel leaves the edited widgets as they are; this reload is what drops those edits the next
// time the dialog opens.
void WinOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    loadValues();
}

// Rebuilds the sub-system box for one system. The old rows are cleared first because addItems
// appends, and the index is set last because it refers to the new rows. With fewer than two
// variants there is nothing to choose, so the box is disabled.
void WinOptions::fillSubSystems(int system, int current)
{
    const CoordSystemInfo info = CoordManager::instance()->coordSystemInfo(system);
    cbSubSystem->clear();
    cbSubSystem->addItems(info.variantNames);
    cbSubSystem->setEnabled(info.variantNames.size() > 1);
    cbSubSystem->setCurrentIndex(current);
}

void WinOptions::loadValues()
{
    ConfigManager* config = ConfigManager::instance();
    cbMipMap3D->setChecked(config->mipmapping != 0);
    cbTrilinear3D->setChecked(config->trilinear != 0);
    slScale->setValue(config->scaleZ);
    // Taken from the slider, not the configuration, so the text shows the value after the slider
    // has limited it to its range. Set explicitly because valueChanged stays silent when the value
    // is unchanged.
    txtScale->setText(QString::number(slScale->value()));
    cbLink2D3D->setChecked(config->map2DLink2D3D != 0);
    cbElevation->setChecked(config->showHeight2D != 0);
    // The box is the negation of the stored flag; applyValues negates it again.
    checkNoStatus->setChecked(!config->map2DShowState);
    checkRubberband->setChecked(config->map2DShowRubberBand);
    check3DPosin2D->setChecked(config->map2DShow3D2D != 0);
    cbMipMap2D->setChecked(config->map2DMipmapping != 0);
    cbTrilinear2D->setChecked(config->map2DTrilinear != 0);
    txtProjectDir->setText(config->projectDirectory());
    txtImportDir->setText(config->importDirectory());
    txtExportDir->setText(config->exportDirectory());

    cbCoordSystem->setCurrentIndex(config->coordSystem());
    fillSubSystems(config->coordSystem(), config->coordSubsystem());

    // The frame's Window colour is the only place the dialog keeps the grid colour, and
    // applyValues reads it from there. Components from 0 to 1 are scaled and truncated, so 0.5
    // becomes 127.
    const RGBAColor grid = config->gridColor;
    QPalette swatch = frmGridColor->palette();
    swatch.setColor(QPalette::Window,
        QColor(static_cast<int>(grid.r * 255), static_cast<int>(grid.g * 255), static_cast<int>(grid.b * 255), 255));
    frmGridColor->setPalette(swatch);

    {
        // Loading shows the stored angle; only the user's moves turn the 3D camera at once.
        const QSignalBlocker quiet(slCamAngle);
        slCamAngle->setValue(config->fieldOfView);
    }
    // The blocked signal also keeps slotScaleFoVMove from updating this text, so it is set here.
    txtCamAngle->setText(QString::number(slCamAngle->value()));

    cbProxyType->setCurrentIndex(config->proxyType);
    // Must be set before slotProxyTypeSelection is called. If a cancelled edit had left it at 2
    // and the stored type is 0, that slot would take this for leaving type 2 and overwrite the
    // host and port loaded below with the old field texts.
    lastProxyType = config->proxyType;
    customProxyHost = config->proxyHostname();
    customProxyPort = config->proxyPort;
    slotProxyTypeSelection(config->proxyType);

    cbAutoSave->setChecked(config->autoSaveConfig);
    cbCheckUpdates->setChecked(config->checkUpdates);
    cbAutoSaveView->setChecked(config->autoSaveView);
    cbAutoSaveView->setEnabled(config->autoSaveConfig);
    cbTutAutoStart->setChecked(config->showTutorialOnStart);
    lineEditPhotolayerCacheSize->setText(QString::number(config->photoLayerCacheSize));
    // An empty cache folder is replaced in the configuration itself while loading, not only in the
    // field.
    if (config->photoLayerCacheDir().isEmpty())
        config->setPhotoLayerCacheDir(previewCacheFolder());
    lineEditPhotolayerCacheDir->setText(config->photoLayerCacheDir());
    combo_MouseWheel->setCurrentIndex(config->mouseWheelFunc);
}

void WinOptions::applyValues()
{
    ConfigManager* config = ConfigManager::instance();
    // The key is taken by reference, so the assignment goes straight into the configuration. The
    // changed mark is set even when the value is the same.
    auto store = [config](int& key, int value) {
        key = value;
        config->setChanged(true);
    };
    auto storeFlag = [config](bool& key, bool value) {
        key = value;
        config->setChanged(true);
    };
    store(config->mipmapping, cbMipMap3D->isChecked() ? 1 : 0);
    store(config->trilinear, cbTrilinear3D->isChecked() ? 1 : 0);
    store(config->useLowRes, cbTrilinear3D->isChecked() ? 1 : 0);
    store(config->scaleZ, slScale->value());
    store(config->map2DLink2D3D, cbLink2D3D->isChecked() ? 1 : 0);
    store(config->map2DShow3D2D, check3DPosin2D->isChecked() ? 1 : 0);
    store(config->showHeight2D, cbElevation->isChecked() ? 1 : 0);
    storeFlag(config->map2DShowState, !checkNoStatus->isChecked());
    storeFlag(config->map2DShowRubberBand, checkRubberband->isChecked());
    // The comparison has to come before the two values are stored; afterwards old and new would be
    // equal and filter2DChanged would not be set.
    const int mipmap2D = cbMipMap2D->isChecked() ? 1 : 0;
    const int trilinear2D = cbTrilinear2D->isChecked() ? 1 : 0;
    if (mipmap2D != config->map2DMipmapping || trilinear2D != config->map2DTrilinear)
        config->filter2DChanged = true;
    store(config->map2DMipmapping, mipmap2D);
    store(config->map2DTrilinear, trilinear2D);
    // applyCoordSystem selects variant 0 of the system, so the chosen sub-system must be set after
    // it. The other way round, a choice of row 1 would be displayed as variant 0.
    applyCoordSystem();
    const int subSystem = cbSubSystem->currentIndex();
    CoordManager::instance()->setDisplayVariant(subSystem);
    config->setCoordSubsystem(subSystem);
    // Reverses the scaling in loadValues: a red of 51 becomes 0.2. Alpha is fixed at 1.
    const QColor swatch = frmGridColor->palette().color(QPalette::Window);
    config->gridColor = RGBAColor(static_cast<float>(swatch.red() / 255.0), static_cast<float>(swatch.green() / 255.0),
        static_cast<float>(swatch.blue() / 255.0), 1.0f);
    config->setProjectDirectory(txtProjectDir->text());
    config->setImportDirectory(txtImportDir->text());
    config->setExportDirectory(txtExportDir->text());
    store(config->fieldOfView, slCamAngle->value());
    store(config->proxyType, cbProxyType->currentIndex());
    // Only with type 2 do the fields hold the user's own proxy. For other types they show the
    // system proxy or nothing, so the remembered pair is stored and a later return to type 2 finds
    // it again.
    if (cbProxyType->currentIndex() == 2) {
        config->setProxyHostname(leProxyHostname->text());
        store(config->proxyPort, leadingInt(leProxyPort->text()));
    } else {
        config->setProxyHostname(customProxyHost);
        store(config->proxyPort, customProxyPort);
    }
    storeFlag(config->autoSaveConfig, cbAutoSave->isChecked());
    storeFlag(config->checkUpdates, cbCheckUpdates->isChecked());
    storeFlag(config->autoSaveView, cbAutoSaveView->isChecked());
    bool ok = false;
    // The whole text must be a number here, unlike in leadingInt: "12x" fails, the stored size
    // stays and is put back into the field.
    const int cacheSize = lineEditPhotolayerCacheSize->text().toInt(&ok, 10);
    if (ok)
        store(config->photoLayerCacheSize, cacheSize);
    else
        lineEditPhotolayerCacheSize->setText(QString::number(config->photoLayerCacheSize));
    config->setPhotoLayerCacheDir(lineEditPhotolayerCacheDir->text());
    store(config->mouseWheelFunc, combo_MouseWheel->currentIndex());
    storeFlag(config->showTutorialOnStart, cbTutAutoStart->isChecked());
    // Emitted after the last store, so receivers that read ConfigManager find the complete new
    // settings.
    emit sigApplyOptions();
}

// Takes the system from the box, not from the configuration; syncCoordSystem goes the other way.
void WinOptions::applyCoordSystem()
{
    const int system = cbCoordSystem->currentIndex();
    cbSubSystem->setEnabled(CoordManager::instance()->coordSystemInfo(system).variantNames.size() > 1);
    CoordManager::instance()->setDisplayFormat(system, 0);
    ConfigManager::instance()->setCoordSystem(system);
}

// Changes the system but passes on the variant currently displayed. The stored sub-system takes
// effect only through syncCoordSubSystem.
void WinOptions::syncCoordSystem()
{
    ConfigManager* config = ConfigManager::instance();
    CoordManager* coords = CoordManager::instance();
    coords->setDisplayFormat(config->coordSystem(), coords->displayVariant());
    config->setCoordSystem(config->coordSystem());
}

void WinOptions::syncCoordSubSystem()
{
    CoordManager::instance()->setDisplayVariant(ConfigManager::instance()->coordSubsystem());
}

void WinOptions::slotApply()
{
    beginWaitCursor();
    hide();
    // Text typed without pressing Return has not reached the sliders, and applyValues reads only
    // the sliders. Without these two calls, typing 60 as the angle and clicking OK would store the
    // old angle.
    slotScaleEdit();
    slotScaleFoVEdit();
    applyValues();
    emit sigRepaintSurveyMap();
    // The function is tested first because calling an empty std::function throws.
    if (txtProjectDir->text() == ConfigManager::instance()->projectDirectory() && projectFolderReset)
        projectFolderReset();
    // Shows the values as the configuration now holds them, before they are saved.
    loadValues();
    ConfigManager::instance()->saveUserSettings(true);
    endWaitCursor();
    accept();
}

// Nothing is rolled back here: an angle already given to the 3D camera, for example, stays.
void WinOptions::slotCancel()
{
    hide();
    reject();
}

// The defaults go into ConfigManager first and reach the controls from there, so they are in force
// in the configuration before OK.
void WinOptions::slotLoadDefaults()
{
    ConfigManager::instance()->loadDefaultSettings(true);
    loadValues();
}

// Preselects the variant CoordManager has as current for the newly chosen system. The displayed
// system itself changes only with OK.
void WinOptions::slotActivatedCoordSystem(int index)
{
    fillSubSystems(index, CoordManager::instance()->coordSystemInfo(index).currentVariant);
}

// Addressed to the system chosen in the box, which need not be the one displayed yet.
void WinOptions::slotActivatedSubSystem(int subSystem)
{
    CoordManager::instance()->setFormatVariant(cbCoordSystem->currentIndex(), subSystem);
}

void WinOptions::slotScaleMove(int value)
{
    txtScale->setText(QString::number(value));
}

// Text that is not a number counts as 0, which the slider then limits to its range.
void WinOptions::slotScaleEdit()
{
    slScale->setValue(txtScale->text().trimmed().toInt());
}

// Runs for slider moves and, through slotScaleFoVEdit, for typed angles. A camera can only have
// come from an existing WVentora, so the instance needs no second test before the update.
void WinOptions::slotScaleFoVMove(int value)
{
    txtCamAngle->setText(QString::number(value));
    if (Camera* camera = camera3D()) {
        camera->setFovY(static_cast<float>(value));
        WVentora::instance()->updateScene();
    }
}

// Going through the slider limits the value and lets slotScaleFoVMove turn the camera. An
// unchanged angle emits nothing, so OK then leaves the camera alone.
void WinOptions::slotScaleFoVEdit()
{
    slCamAngle->setValue(txtCamAngle->text().trimmed().toInt());
}

void WinOptions::slotChooseGridColor()
{
    const QColor colour = QColorDialog::getColor(Qt::white, nullptr);
    // An invalid colour means the colour dialog was cancelled; the swatch stays.
    if (!colour.isValid())
        return;
    QPalette swatch = frmGridColor->palette();
    swatch.setColor(QPalette::Window, colour);
    frmGridColor->setPalette(swatch);
}

// The callers only mark their titles with QT_TR_NOOP; the translation happens here. An empty
// folder means the choice was cancelled, so the field keeps its text.
void WinOptions::chooseFolder(QLineEdit* field, const char* title)
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr(title), QStringLiteral("/"), QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        field->setText(folder);
}

void WinOptions::slotChooseProjectDir()
{
    chooseFolder(txtProjectDir, QT_TR_NOOP("Bitte wählen Sie ein Projektverzeichnis aus:"));
}

void WinOptions::slotChooseImportDir()
{
    chooseFolder(txtImportDir, QT_TR_NOOP("Bitte wählen Sie ein Importverzeichnis aus:"));
}

void WinOptions::slotChooseExportDir()
{
    chooseFolder(txtExportDir, QT_TR_NOOP("Bitte wählen Sie ein Exportverzeichnis aus:"));
}

// Stores the current 3D camera as the start view, then behaves like OK: slotApply also stores all
// other pending edits, saves the file and closes the dialog. The start values must be set first to
// be part of that save.
void WinOptions::slotNewStartPos()
{
    ConfigManager* config = ConfigManager::instance();
    if (const Camera* camera = camera3D()) {
        config->startEye = camera->eye;
        config->startPoi = camera->lookAt;
        config->startUp = P3D(camera->up.x, camera->up.y, camera->up.z);
    }
    config->startData = VersionControl::instance()->dataBasis3DIndex();
    config->setChanged(true);
    slotApply();
}

void WinOptions::slotNewStartPos2D()
{
    ConfigManager* config = ConfigManager::instance();
    if (Viewer2D* view = Viewer2D::instance())
        config->startView2D = view->cameraPosition();
    config->startData2D = VersionControl::instance()->dataBasis2DIndex();
    config->setChanged(true);
    slotApply();
}

void WinOptions::slotLanguageSelection(int index)
{
    ConfigManager::instance()->selectLanguage(index);
}

// Shows host and port for the new type: the system proxy for 1, the user's own editable entry for
// 2, empty fields otherwise. Going from 2 to 1 and back brings the typed entry back, because it is
// kept in customProxyHost and customProxyPort.
void WinOptions::slotProxyTypeSelection(int type)
{
    leProxyHostname->setEnabled(false);
    leProxyPort->setEnabled(false);
    QString host;
    int port = 0;
    // Has to run before the fields are overwritten below and before lastProxyType changes, or the
    // typed entry would be lost.
    if (lastProxyType == 2 && type != 2) {
        customProxyHost = leProxyHostname->text();
        customProxyPort = leadingInt(leProxyPort->text());
    }
    lastProxyType = type;
    if (type == 1) {
        // Clearing both makes a failed lookup show empty fields, whatever it may have written into
        // them.
        if (!systemProxy(host, port)) {
            host.clear();
            port = 0;
        }
    } else if (type == 2) {
        leProxyHostname->setEnabled(true);
        leProxyPort->setEnabled(true);
        host = customProxyHost;
        port = customProxyPort;
    }
    leProxyHostname->setText(host);
    // Port 0 is shown as an empty field, which leadingInt reads back as 0.
    leProxyPort->setText(port != 0 ? QString::number(port) : QString());
}

void WinOptions::slotAutoSaveChanged(int)
{
    cbAutoSaveView->setEnabled(cbAutoSave->isChecked());
}

// Return in the field stores the size at once, without OK. Text that is not entirely a number is
// replaced by the stored size.
void WinOptions::slotPhotolayerCacheSizeChanged()
{
    ConfigManager* config = ConfigManager::instance();
    bool ok = false;
    const int size = lineEditPhotolayerCacheSize->text().toInt(&ok, 10);
    if (ok) {
        config->photoLayerCacheSize = size;
        config->setChanged(true);
    } else {
        lineEditPhotolayerCacheSize->setText(QString::number(config->photoLayerCacheSize));
    }
}

void WinOptions::slotPhotolayerCacheDir()
{
    ConfigManager::instance()->setPhotoLayerCacheDir(lineEditPhotolayerCacheDir->text());
}

void WinOptions::slotDeletePhotolayerCache()
{
    // The first pair of brackets fetches the installed function, the second one calls it.
    if (installedClearer())
        installedClearer()();
    else if (Viewer2D* view = Viewer2D::instance())
        view->clearPhotoCache();
}

void WinOptions::slotResetPhotolayerCacheDir()
{
    ConfigManager::instance()->setPhotoLayerCacheDir(previewCacheFolder());
    lineEditPhotolayerCacheDir->setText(ConfigManager::instance()->photoLayerCacheDir());
}
