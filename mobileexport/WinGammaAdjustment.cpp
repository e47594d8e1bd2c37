/*
 * Lets the user set an overall and a green brightness beside a preview, and applies them to an
 * image. The sliders hold the state: position 50 is neutral, and gammaFactor turns 0 to 100 into
 * -0.5 to 0.5. Sliders and text fields update each other through signals, and a slider change
 * during run redraws the preview. run shows the dialog for an image and works on a preview buffer;
 * applyToImage changes an image in place from the positions the sliders then have.
 */
#include "mobileexport/WinGammaAdjustment.h"

#include "app/Prompt.h"
#include "engine3d/imagefiles/Picture.h"
#include "mobileexport/MobileDeviceExport.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A framed picture label that scales its picture to its size.
QLabel* gammaPictureFrame(
    QDialog* dialog, QVBoxLayout* column, QFrame*& frame, const char* frameName, const char* labelName)
{
    // The frame goes back through the reference and the label as the result, since setupUi keeps
    // both in members.
    frame = new QFrame(dialog);
    frame->setObjectName(QLatin1String(frameName));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inside = new QVBoxLayout(frame);
    auto* picture = new QLabel(frame);
    picture->setObjectName(QLatin1String(labelName));
    // The picture fills the label in both directions, without keeping its aspect ratio.
    picture->setScaledContents(true);
    inside->addWidget(picture);
    column->addWidget(frame, 1);
    return picture;
}

QSlider* gammaSlider(QDialog* dialog, const char* name)
{
    auto* slider = new QSlider(Qt::Horizontal, dialog);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(0, 100);
    // The neutral position, for which gammaFactor gives 0.
    slider->setValue(50);
    slider->setTickInterval(5);
    slider->setTickPosition(QSlider::TicksBelow);
    return slider;
}

QLineEdit* gammaField(QDialog* dialog, const char* name)
{
    auto* field = new QLineEdit(dialog);
    field->setObjectName(QLatin1String(name));
    field->setMaximumWidth(50);
    return field;
}

// Position 0 gives -0.5, 75 gives 0.25 and 100 gives 0.5. Position 50 gives exactly 0.0, which run
// and applyToImage rely on when they compare with 0.0.
double gammaFactor(int position)
{
    return (position - 50) / 50.0 * 0.5;
}

// The typed number as a slider position: no integer counts as 0, clamped to -50..50.
int gammaPositionOf(const QString& text)
{
    // "30" becomes position 80, "-70" is clamped to -50 and becomes 0, and "abc" or an empty field
    // becomes the neutral 50.
    bool ok = false;
    int n = text.toInt(&ok);
    if (!ok)
        n = 0;
    n = std::clamp(n, -50, 50);
    return (n + 50) * 100 / 100;
}

} // namespace

// Creates the widgets as children of the dialog, which therefore deletes them; the member pointers
// own nothing.
void Ui_GUI_GammaAdjustment::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("GUI_GammaAdjustment"));
    auto* layout = new QVBoxLayout(dialog);

    auto* pictures = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    textLabel1 = new QLabel(dialog);
    textLabel1->setObjectName(QStringLiteral("textLabel1"));
    left->addWidget(textLabel1);
    pixmapOrg = gammaPictureFrame(dialog, left, frame5, "frame5", "pixmapOrg");
    auto* right = new QVBoxLayout;
    textLabel2 = new QLabel(dialog);
    textLabel2->setObjectName(QStringLiteral("textLabel2"));
    right->addWidget(textLabel2);
    pixmapNew = gammaPictureFrame(dialog, right, frame6, "frame6", "pixmapNew");
    pictures->addLayout(left);
    pictures->addLayout(right);
    layout->addLayout(pictures, 1);

    auto* grid = new QGridLayout;
    textLabel3 = new QLabel(dialog);
    textLabel3->setObjectName(QStringLiteral("textLabel3"));
    slider_brightness_all = gammaSlider(dialog, "slider_brightness_all");
    slider_brightness_all->setPageStep(10);
    lineEdit_brightness_all = gammaField(dialog, "lineEdit_brightness_all");
    textLabel1_2 = new QLabel(dialog);
    textLabel1_2->setObjectName(QStringLiteral("textLabel1_2"));
    grid->addWidget(textLabel3, 0, 0);
    grid->addWidget(slider_brightness_all, 0, 1);
    grid->addWidget(lineEdit_brightness_all, 0, 2);
    grid->addWidget(textLabel1_2, 0, 3);
    textLabel4 = new QLabel(dialog);
    textLabel4->setObjectName(QStringLiteral("textLabel4"));
    slider_brightness_green = gammaSlider(dialog, "slider_brightness_green");
    lineEdit_brightness_green = gammaField(dialog, "lineEdit_brightness_green");
    textLabel1_2_2 = new QLabel(dialog);
    textLabel1_2_2->setObjectName(QStringLiteral("textLabel1_2_2"));
    grid->addWidget(textLabel4, 1, 0);
    grid->addWidget(slider_brightness_green, 1, 1);
    grid->addWidget(lineEdit_brightness_green, 1, 2);
    grid->addWidget(textLabel1_2_2, 1, 3);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    buttonCancel = new QPushButton(dialog);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    buttonStandard = new QPushButton(dialog);
    buttonStandard->setObjectName(QStringLiteral("buttonStandard"));
    buttonOK = new QPushButton(dialog);
    buttonOK->setObjectName(QStringLiteral("buttonOK"));
    // Enter in one of the text fields presses this button.
    buttonOK->setDefault(true);
    buttons->addWidget(buttonCancel);
    buttons->addStretch();
    buttons->addWidget(buttonStandard);
    buttons->addStretch();
    buttons->addWidget(buttonOK);
    layout->addLayout(buttons);

    // Comes after the last widget is made, because it sets the texts through the member pointers.
    retranslateUi(dialog);
    QWidget::setTabOrder(buttonOK, slider_brightness_green);
    QWidget::setTabOrder(slider_brightness_green, slider_brightness_all);
    QWidget::setTabOrder(slider_brightness_all, buttonCancel);
    QWidget::setTabOrder(buttonCancel, buttonStandard);
}

void Ui_GUI_GammaAdjustment::retranslateUi(QDialog* dialog)
{
    // Translations are looked up under this context, so a changed name would leave the German
    // source texts in place.
    const char* const context = "GUI_GammaAdjustment";
    dialog->setWindowTitle(QCoreApplication::translate(context, "Farbanpassung"));
    textLabel1->setText(QCoreApplication::translate(context, "Original"));
    textLabel2->setText(QCoreApplication::translate(context, "Aktuell"));
    textLabel3->setText(QCoreApplication::translate(context, "Helligkeit gesamt:"));
    textLabel1_2->setText(QStringLiteral("%"));
    textLabel4->setText(QCoreApplication::translate(context, "Helligkeit grün:"));
    textLabel1_2_2->setText(QStringLiteral("%"));
    buttonCancel->setText(QCoreApplication::translate(context, "&Abbruch"));
    // Has to follow setText, which replaces a button's shortcut by the one its text defines.
    buttonCancel->setShortcut(QKeySequence(QCoreApplication::translate(context, "Alt+A")));
    buttonStandard->setText(QCoreApplication::translate(context, "Standardwerte"));
    buttonOK->setText(QCoreApplication::translate(context, "&OK"));
    buttonOK->setShortcut(QKeySequence(QCoreApplication::translate(context, "Alt+O")));
}

WinGammaAdjustment::WinGammaAdjustment(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    // The connections come after setupUi, so setting the sliders to 50 there calls no slot. The
    // text fields stay empty until run fills them.
    setupUi(this);
    connect(buttonCancel, &QPushButton::clicked, this, &WinGammaAdjustment::slotCancel);
    connect(slider_brightness_green, &QSlider::valueChanged, this, &WinGammaAdjustment::slotBrightnessGreen);
    connect(slider_brightness_all, &QSlider::valueChanged, this, &WinGammaAdjustment::slotBrightnessAll);
    connect(buttonStandard, &QPushButton::clicked, this, &WinGammaAdjustment::slotStandard);
    connect(lineEdit_brightness_all, &QLineEdit::textChanged, this, &WinGammaAdjustment::slotBrightnessAllText);
    connect(buttonOK, &QPushButton::clicked, this, &WinGammaAdjustment::slotOK);
    connect(lineEdit_brightness_green, &QLineEdit::textChanged, this, &WinGammaAdjustment::slotBrightnessGreenText);
}

WinGammaAdjustment::~WinGammaAdjustment()
{
    // Matters when the dialog is destroyed while run is still open; run itself clears the pointer
    // and drops the working image at its end.
    if (working)
        working->pixels = nullptr; // the preview's buffer
}

bool WinGammaAdjustment::run(ExportImage* image)
{
    // The loop below reads three bytes per pixel, and a fourth with 4 channels, so other layouts
    // are refused before anything changes.
    if (!image || !image->pixels || image->width <= 0 || image->height <= 0
        || (image->channels != 3 && image->channels != 4))
        return false;
    // slotCancel goes back to these positions. The sliders keep their values between runs of the
    // same dialog object, so a new run starts from the last ones.
    savedAll = slider_brightness_all->value();
    savedGreen = slider_brightness_green->value();
    // From here until the end of run the image is only borrowed, so it has to outlive the dialog's
    // execution.
    source = image;

    working = std::make_unique<ExportImage>();
    working->channels = 4;
    working->reserved = image->reserved;
    working->hasAlpha = image->hasAlpha;
    working->width = image->width;
    working->height = image->height;

    preview = QImage(image->width, image->height, QImage::Format_RGB32);
    // Format_RGB32 takes 4 bytes per pixel, so its rows have no padding and the loop can fill the
    // image as one run of width x height values.
    original = QImage(image->width, image->height, QImage::Format_RGB32);
    const size_t count = size_t(image->width) * size_t(image->height);
    auto* to = reinterpret_cast<uint32_t*>(original.bits());
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* from = image->pixels + i * size_t(image->channels);
        const uint32_t fourth = image->channels == 4 ? from[3] : 255;
        // The source bytes are red, green, blue: 10, 20, 30 from a 3-channel image become
        // 0xff0a141e.
        to[i] = (fourth << 24) | (uint32_t(from[0]) << 16) | (uint32_t(from[1]) << 8) | from[2];
    }
    pixmapOrg->setPixmap(QPixmap::fromImage(original));
    // Called directly, because a slider that does not move emits no signal and would leave the
    // preview unfilled.
    updatePreview();
    lineEdit_brightness_all->setText(
        QString::number(displayMinimum + (displayMaximum - displayMinimum) * savedAll / 100));
    lineEdit_brightness_green->setText(
        QString::number(displayMinimum + (displayMaximum - displayMinimum) * savedGreen / 100));

    // While the dialog is open the slots redraw through source and working. Both are dropped
    // afterwards, which makes updatePreview do nothing until the next run.
    const int result = promptExecDialog(this);

    working->pixels = nullptr;
    working.reset();
    source = nullptr;
    // OK with both sliders at neutral also gives false, as there is nothing to apply; the caller
    // cannot tell it from a cancelled dialog.
    return result == QDialog::Accepted && (getBrightnessAll() != 0.0 || getBrightnessGreen() != 0.0);
}

bool WinGammaAdjustment::applyToImage(ExportImage* image, QProgressDialog* progress)
{
    if (!image)
        return false;
    // Neutral settings count as success and leave the image untouched.
    if (getBrightnessAll() == 0.0 && getBrightnessGreen() == 0.0)
        return true;
    // The image is both source and target, so a second call would adjust pixels that are already
    // adjusted.
    return MobileDeviceExport::adjustImageColours(
        image, image, getBrightnessAll(), getBrightnessGreen(), true, progress);
}

// Fetches the buffer address anew on each call, because QImage::bits() may detach the image and so
// move its pixels.
void WinGammaAdjustment::updatePreview()
{
    if (!source || !working)
        return;
    // The preview is a 32-bit picture buffer: blue first in memory.
    working->pixels = preview.bits();
    // Starts from the untouched source each time, so that successive slider moves do not add up.
    MobileDeviceExport::adjustImageColours(
        source, working.get(), getBrightnessAll(), getBrightnessGreen(), false, nullptr);
    pixmapNew->setPixmap(QPixmap::fromImage(preview));
}

void WinGammaAdjustment::slotOK()
{
    accept();
}

void WinGammaAdjustment::slotCancel()
{
    // Restored before the dialog closes, so that the getters and a later applyToImage see the
    // earlier values again.
    slider_brightness_all->setValue(savedAll);
    slider_brightness_green->setValue(savedGreen);
    reject();
}

void WinGammaAdjustment::slotStandard()
{
    slider_brightness_all->setValue(50);
    slider_brightness_green->setValue(50);
    // Sliders that already stand at 50 emit nothing, so the redraw is asked for here as well.
    updatePreview();
}

// Typing 80 moves the slider to 100, and slotBrightnessAll then rewrites the field from that
// position. If the slider already stands there, no signal follows and the typed text stays. The
// same rule ends the loop between slider and field: setValue with an unchanged value emits
// nothing.
void WinGammaAdjustment::slotBrightnessAllText(const QString& text)
{
    slider_brightness_all->setValue(gammaPositionOf(text));
}

// Works as the overall field does, with slotBrightnessGreen writing the text back.
void WinGammaAdjustment::slotBrightnessGreenText(const QString& text)
{
    slider_brightness_green->setValue(gammaPositionOf(text));
}

// setText can call slotBrightnessAllText before it returns. The preview comes last and reads the
// slider rather than the argument, so it shows the position that was finally settled on.
void WinGammaAdjustment::slotBrightnessAll(int position)
{
    lineEdit_brightness_all->setText(
        QString::number(displayMinimum + (displayMaximum - displayMinimum) * position / 100));
    updatePreview();
}

// Redraws with both factors, not only the green one, since the preview is computed from the source
// again.
void WinGammaAdjustment::slotBrightnessGreen(int position)
{
    lineEdit_brightness_green->setText(
        QString::number(displayMinimum + (displayMaximum - displayMinimum) * position / 100));
    updatePreview();
}

// Read from the slider on each call, so the value is also available after the dialog has closed.
double WinGammaAdjustment::getBrightnessAll()
{
    return gammaFactor(slider_brightness_all->value());
}

double WinGammaAdjustment::getBrightnessGreen()
{
    return gammaFactor(slider_brightness_green->value());
}
