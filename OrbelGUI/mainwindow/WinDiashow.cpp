#include "OrbelGUI/mainwindow/WinDiashow.h"

#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/ProjectLines.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/poi/POI.h"
#include "platform/debug/DebugOutput.h"
#include "views/Diashow.h"
#include "views/GuiHelpers.h"
#include "views/Viewer2D.h"
#include "views/Win2D.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QLabel* label(QWidget* parent, const char* name, const char* text)
{
    auto* made = new QLabel(QApplication::translate("gui_Diashow", text), parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

QHBoxLayout* row(QVBoxLayout* column, std::initializer_list<QWidget*> widgets)
{
    auto* line = new QHBoxLayout();
    for (QWidget* widget : widgets)
        line->addWidget(widget);
    column->addLayout(line);
    return line;
}

QSlider* slider(QWidget* parent, const char* name, int minimum, int maximum, int value)
{
    auto* made = new QSlider(Qt::Horizontal, parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setRange(minimum, maximum);
    made->setValue(value);
    return made;
}

QLineEdit* field(QWidget* parent, const char* name)
{
    auto* made = new QLineEdit(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setFixedWidth(50);
    return made;
}

} // namespace

void Ui_gui_Diashow::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("gui_Diashow"));
    auto tr = [](const char* text) { return QApplication::translate("gui_Diashow", text); };
    dialog->setWindowTitle(tr("Diashow"));
    dialog->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/Diashow.png")));
    dialog->resize(322, 303);
    auto* column = new QVBoxLayout(dialog);
    comboPath = new QComboBox(dialog);
    comboPath->setObjectName(QStringLiteral("comboPath"));
    label = ::label(dialog, "label", "Linie : ");
    row(column, { label, comboPath });
    labelNum = ::label(dialog, "labelNum", "Die Linie ist mit 0 Bildpunkten verknüpft.");
    column->addWidget(labelNum);
    auto* line = new QFrame(dialog);
    line->setObjectName(QStringLiteral("line3_7"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    comboStyle = new QComboBox(dialog);
    comboStyle->setObjectName(QStringLiteral("comboStyle"));
    comboStyle->addItems({ tr("Einfache Diashow"), tr("Bilder überblenden") });
    row(column, { ::label(dialog, "label_9", "Stil : "), comboStyle });
    comboSize = new QComboBox(dialog);
    comboSize->setObjectName(QStringLiteral("comboSize"));
    comboSize->addItems({ tr("Nur zu große verkleinern"), tr("Alle passend machen") });
    row(column, { ::label(dialog, "label_7", "Bildergröße :"), comboSize });
    column->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* legend = new QHBoxLayout();
    legend->addItem(new QSpacerItem(135, 13, QSizePolicy::Fixed, QSizePolicy::Minimum));
    legend->addWidget(::label(dialog, "label_17", "schnell"));
    legend->addItem(new QSpacerItem(20, 13, QSizePolicy::Expanding, QSizePolicy::Minimum));
    legend->addWidget(::label(dialog, "label_18", "langsam"));
    column->addLayout(legend);
    sliderTransitionSpeed = slider(dialog, "sliderTransitionSpeed", 0, 99, 20);
    row(column, { ::label(dialog, "label_8", "Übergangsgeschwindigkeit: "), sliderTransitionSpeed });
    sliderSpeed = slider(dialog, "sliderSpeed", 0, 90, 0);
    lineEditSpeed = field(dialog, "lineEditSpeed");
    row(column,
        { ::label(dialog, "label_10", "Bildwechsel : "), sliderSpeed, lineEditSpeed,
            ::label(dialog, "label_11", "s") });
    sliderStart = slider(dialog, "sliderStart", 1, 99, 1);
    editStart = field(dialog, "editStart");
    row(column, { ::label(dialog, "label_12", "Start bei Bild Nr. :"), sliderStart, editStart });
    checkRepeat = new QCheckBox(tr("In Endlosschleife wiederholen"), dialog);
    checkRepeat->setObjectName(QStringLiteral("checkRepeat"));
    column->addWidget(checkRepeat);
    buttonStart = new QPushButton(tr("Diashow starten"), dialog);
    buttonStart->setObjectName(QStringLiteral("buttonStart"));
    column->addWidget(buttonStart);
}

WinDiashow::WinDiashow(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    connect(comboPath, QOverload<int>::of(&QComboBox::activated), this, &WinDiashow::slotPathChanged);
    connect(buttonStart, &QPushButton::clicked, this, &WinDiashow::slotStartDiaShow);
    connect(sliderStart, &QSlider::valueChanged, this, &WinDiashow::slotStartSliderDiaShow);
    connect(sliderSpeed, &QSlider::valueChanged, this, &WinDiashow::slotSpeedSliderDiaShow);
    connect(editStart, &QLineEdit::textChanged, this, &WinDiashow::slotStartTextDiaShow);
    connect(lineEditSpeed, &QLineEdit::textChanged, this, &WinDiashow::slotSpeedTextDiaShow);
    slotSpeedSliderDiaShow(0);
    slotStartSliderDiaShow(1);
    refillPaths(true);
}

std::vector<POI*> WinDiashow::picturePoints(Path* line)
{
    std::vector<POI*> photos;
    if (!line)
        return photos;
    GeoObjectManager* objects = GeoObjectManager::instance();
    const int count = line->updateLinkedPointList();
    for (int i = 0; i < count; ++i) {
        KtGeoObject* object = objects->findObject(line->linkedPointId(i));
        if (object && object->type() == GEO_POI && static_cast<POI*>(object)->drawType2D() == 0)
            photos.push_back(static_cast<POI*>(object));
    }
    return photos;
}

void WinDiashow::showPanel()
{
    if (QWidget* window = parentWidget())
        move(window->pos() + QPoint(10, 180));
    refillPaths(true);
    show();
}

void WinDiashow::slotPathListChanged()
{
    refillPaths(false);
}

void WinDiashow::refillPaths(bool preferSelection)
{
    const bool hadCurrent = comboPath->currentIndex() >= 0;
    const QString remembered = fillLineBox(comboPath, preferSelection, comboPath->currentText());
    if (comboPath->count() == 0) {
        hide();
        return;
    }
    if (hadCurrent || (preferSelection && !remembered.isEmpty()))
        path = lastLineNamed(remembered);
    updatePhotoCount();
}

void WinDiashow::updatePhotoCount()
{
    const int n = static_cast<int>(picturePoints(path).size());
    if (n > 1)
        sliderStart->setMaximum(n);
    labelNum->setText(tr("Die Linie ist mit %1 Bildpunkten verknüpft.").arg(n));
    buttonStart->setEnabled(n > 0);
    sliderStart->setEnabled(n > 1);
    editStart->setEnabled(n > 1);
}

void WinDiashow::slotPathChanged(int index)
{
    path = lastLineNamed(comboPath->itemText(index));
    updatePhotoCount();
}

// The chosen line never outlives its deletion: the line then shown in the list is taken instead.
void WinDiashow::slotPathDeleted(Path* deleted)
{
    if (!deleted)
        return;
    const int entry = comboPath->findText(deleted->name(), Qt::MatchFixedString);
    if (entry >= 0)
        comboPath->removeItem(entry);
    if (deleted == path)
        path = comboPath->count() > 0 ? lastLineNamed(comboPath->currentText(), deleted) : nullptr;
    if (comboPath->count() == 0) {
        path = nullptr;
        hide();
        return;
    }
    updatePhotoCount();
}

void WinDiashow::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    path = nullptr;
    emit sigClosed();
}

void WinDiashow::keyPressEvent(QKeyEvent*)
{
    debugOutput("KeyPress");
}

void WinDiashow::slotStartSliderDiaShow(int value)
{
    editStart->setText(QString::number(value));
}

void WinDiashow::slotStartTextDiaShow(const QString& text)
{
    sliderStart->setValue(text.toInt());
}

void WinDiashow::slotSpeedSliderDiaShow(int value)
{
    secondsPerSlide = static_cast<float>(value * 0.1 + 1);
    lineEditSpeed->setText(QString::number(secondsPerSlide, 'g', 6));
    Diashow::instance()->interval = static_cast<int>(secondsPerSlide * 1000);
}

void WinDiashow::slotSpeedTextDiaShow(const QString& text)
{
    secondsPerSlide = text.toFloat();
    sliderSpeed->setValue(static_cast<int>((secondsPerSlide - 1) * 10));
}

void WinDiashow::slotStartDiaShow()
{
    if (!path)
        return;
    Diashow* show = Diashow::instance();
    show->clearSlides();
    const std::vector<POI*> photos = picturePoints(path);
    for (POI* photo : photos)
        show->addSlide(photo);
    if (photos.empty())
        return;
    show->setSourcePath(path);
    const int style = comboStyle->currentIndex() == 1 ? 1 : 0;
    const int options = (comboSize->currentIndex() == 0 ? 1 : 0) + (checkRepeat->isChecked() ? 2 : 0);
    const int first = editStart->text().toInt();
    WinPyrel* window = WinPyrel::mainWindow();
    Win2D* map = window ? window->win2D() : nullptr;
    if (window)
        window->slotFullscreen2D(true);
    const BBox2D area = visible2DMapExtent();
    if (window)
        connect(show, &Diashow::sigRedraw2D, window, &WinPyrel::slotUpdate2D);
    if (map) {
        connect(show, &Diashow::sigFlyTo, map->view(), &Viewer2D::slotCameraPosition);
        map->setInteractive(false);
    }
    connect(show, &Diashow::sigStopped, this, &WinDiashow::slotStopDiaShow);
    if (style == 1) {
        const float black[4] = { 0, 0, 0, 1 };
        std::copy(black, black + 4, show->backgroundColour);
        show->drawBackground = true;
    } else {
        show->drawBackground = false;
    }
    show->steps = sliderTransitionSpeed->value() + 3;
    show->start(first - 1, secondsPerSlide, style, options, area, GeoObjectManager::instance()->dispManager2D());
}

void WinDiashow::slotStopDiaShow()
{
    Diashow* show = Diashow::instance();
    WinPyrel* window = WinPyrel::mainWindow();
    Win2D* map = window ? window->win2D() : nullptr;
    if (map) {
        map->setInteractive(true);
        disconnect(show, &Diashow::sigFlyTo, map->view(), &Viewer2D::slotCameraPosition);
    }
    if (window)
        disconnect(show, &Diashow::sigRedraw2D, window, &WinPyrel::slotUpdate2D);
    disconnect(show, &Diashow::sigStopped, this, &WinDiashow::slotStopDiaShow);
    if (window && window->isFullScreen2D())
        window->slotFullscreen2D(false);
}
