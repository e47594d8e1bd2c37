/*
 * Builds the flight panel's form in code and ties it to the one FlightManager. Control runs both
 * ways: sliders, check boxes and the Start/Stop button write into the manager, and its signals
 * move the position slider or release the button. The chosen line is held both in chosenPath and
 * in the manager's path, which choose() sets together. Lines are looked up by the name the combo
 * box shows. Releasing the button ends a flight through slotFly(false), which needs a chosen line.
 */
#include "OrbelGUI/mainwindow/WinPathFlight.h"

#include "OrbelGUI/WinPyrel.h"
#include "OrbelGUI/mainwindow/ProjectLines.h"
#include "geoobjects/GeoObjectManager.h"
#include "views/FlightManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// The range ends at 99, so setValue(100) shows 99. The start value is set before the constructor
// connects anything, so it reaches the slider but not the flight manager.
QSlider* slider(QWidget* parent, const char* name, int value)
{
    auto* made = new QSlider(Qt::Horizontal, parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setRange(0, 99);
    made->setValue(value);
    return made;
}

QLabel* label(QWidget* parent, const char* name)
{
    auto* made = new QLabel(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setWordWrap(false);
    return made;
}

} // namespace

void Ui_gui_PathFlight::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("gui_PathFlight"));
    dialog->resize(214, 287);
    dialog->setWindowIcon(QIcon(QStringLiteral(":/Orbel_Icons/Orbel_Icons/Flugmodus.png")));
    dialog->setSizeGripEnabled(false);
    dialog->setFocusPolicy(Qt::TabFocus);
    dialog->setContextMenuPolicy(Qt::NoContextMenu);
    auto* column = new QVBoxLayout(dialog);
    auto* row = new QHBoxLayout();
    // In here the member of the same name hides the helper function; the leading :: reaches it.
    label = ::label(dialog, "label");
    row->addWidget(label);
    comboPath = new QComboBox(dialog);
    comboPath->setObjectName(QStringLiteral("comboPath"));
    row->addWidget(comboPath);
    column->addLayout(row);
    column->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* buttons = new QHBoxLayout();
    flyButton = new QPushButton(dialog);
    flyButton->setObjectName(QStringLiteral("flyButton"));
    flyButton->setCheckable(true);
    buttons->addWidget(flyButton);
    buttons->addItem(new QSpacerItem(10, 16, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(buttons);
    column->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* flags = new QHBoxLayout();
    cbConstantHeight = new QCheckBox(dialog);
    cbConstantHeight->setObjectName(QStringLiteral("cbConstantHeight"));
    flags->addWidget(cbConstantHeight);
    cbContinue = new QCheckBox(dialog);
    cbContinue->setObjectName(QStringLiteral("cbContinue"));
    flags->addWidget(cbContinue);
    column->addLayout(flags);
    column->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    positionLabel = ::label(dialog, "positionLabel");
    column->addWidget(positionLabel);
    positionSlider = slider(dialog, "positionSlider", 0);
    column->addWidget(positionSlider);
    heightLabel = ::label(dialog, "heightLabel");
    column->addWidget(heightLabel);
    heightSlider = slider(dialog, "heightSlider", 23);
    column->addWidget(heightSlider);
    speedLabel = ::label(dialog, "speedLabel");
    column->addWidget(speedLabel);
    speedSlider = slider(dialog, "speedSlider", 7);
    column->addWidget(speedSlider);
    QWidget::setTabOrder(comboPath, flyButton);
    QWidget::setTabOrder(flyButton, cbConstantHeight);
    QWidget::setTabOrder(cbConstantHeight, cbContinue);
    QWidget::setTabOrder(cbContinue, positionSlider);
    QWidget::setTabOrder(positionSlider, heightSlider);
    QWidget::setTabOrder(heightSlider, speedSlider);

    // The form class is no QObject and has no tr() of its own, so the translation context is named
    // here.
    auto tr = [](const char* text) { return QApplication::translate("gui_PathFlight", text); };
    dialog->setWindowTitle(tr("Linie abfliegen"));
    label->setText(tr("Linie : "));
    flyButton->setText(tr("Start/Stop"));
    flyButton->setToolTip(tr("Startet bzw. beendet 3D-Flug"));
    cbConstantHeight->setText(tr("Konstante Höhe"));
    cbContinue->setText(tr("Endlosflug"));
    positionLabel->setText(tr("Position entlang der Linie:"));
    heightLabel->setText(tr("Höhe:"));
    speedLabel->setText(tr("Geschwindigkeit:"));
}

WinPathFlight::WinPathFlight(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    FlightManager* flight = FlightManager::instance();
    connect(flyButton, &QPushButton::toggled, this, &WinPathFlight::slotFly);
    connect(flight, &FlightManager::sigDeactivateFlight, this, &WinPathFlight::slotDeactivateFlight);
    connect(positionSlider, &QSlider::valueChanged, this, &WinPathFlight::slotPositionChanged);
    // A reported position moves the slider, whose valueChanged hands it back to the manager
    // through slotPositionChanged(). The round ends when the value repeats, since setValue() with
    // the value already shown emits nothing.
    connect(flight, &FlightManager::sigSetPosition, this, &WinPathFlight::slotPosition);
    connect(speedSlider, &QSlider::valueChanged, this, &WinPathFlight::slotSpeedChanged);
    connect(heightSlider, &QSlider::valueChanged, this, &WinPathFlight::slotHeightChanged);
    connect(cbConstantHeight, &QCheckBox::stateChanged, this, &WinPathFlight::slotConstantHeight);
    connect(cbContinue, &QCheckBox::stateChanged, this, &WinPathFlight::slotContinueFlight);
    // activated comes from the user's choice and not from filling the box, so fillPathList() has
    // to call choose() itself.
    connect(comboPath, QOverload<int>::of(&QComboBox::activated), this, &WinPathFlight::slotPathChanged);
    connect(GeoObjectManager::instance(), &GeoObjectManager::sigDeletingPath, this, &WinPathFlight::slotPathDeleted);
    // A project loaded, added or closed while the panel is open changes its lines at once.
    connect(GeoObjectManager::instance(), &GeoObjectManager::sigObjectListChanged, this, [this] {
        // A hidden panel can wait: showPanel() fills the list before showing it.
        if (isVisible())
            slotPathListChanged();
    });
    fillPathList(true);
}

void WinPathFlight::showPanel()
{
    // With the parent window at (100, 50) the panel goes to (110, 230); without a parent it keeps
    // its place.
    if (QWidget* window = parentWidget())
        move(window->pos() + QPoint(10, 180));
    fillPathList(true);
    show();
}

void WinPathFlight::choose(Path* line)
{
    chosenPath = line;
    FlightManager* flight = FlightManager::instance();
    // A refill of the list often finds the same line again; returning here keeps a running flight
    // from jumping to the slider's rounded share.
    if (flight->path == line)
        return;
    // Another line is flown from the share the slider shows, not from where the last one stopped.
    flight->path = line;
    flight->setPositionPercent(positionSlider->value());
}

void WinPathFlight::fillPathList(bool preferSelection)
{
    const QString shown = fillLineBox(comboPath, preferSelection, comboPath->currentText());
    // An empty list makes no choice: chosenPath and the manager's path stay as they were.
    if (comboPath->count() == 0)
        return;
    choose(lastLineNamed(shown));
}

void WinPathFlight::slotFly(bool on)
{
    if (!chosenPath)
        return;
    // Starting switches the 3D view on before the flight becomes active; stopping leaves the view
    // as it is.
    if (on)
        if (WinPyrel* window = WinPyrel::mainWindow())
            window->slot3D(true);
    FlightManager* flight = FlightManager::instance();
    flight->active = on;
    flight->path = chosenPath;
    comboPath->setEnabled(!on);
}

void WinPathFlight::slotDeactivateFlight()
{
    // Releasing a pressed button runs slotFly(false), which clears the manager's active flag. The
    // box is enabled again below all the same, because a button that is already up emits nothing.
    flyButton->setChecked(false);
    positionSlider->setValue(0);
    comboPath->setEnabled(true);
}

void WinPathFlight::slotPositionChanged(int percent)
{
    FlightManager::instance()->setPositionPercent(percent);
}

void WinPathFlight::slotPosition(int percent)
{
    positionSlider->setValue(percent);
}

void WinPathFlight::slotSpeedChanged(int value)
{
    FlightManager::instance()->speedSetting = value;
}

void WinPathFlight::slotHeightChanged(int value)
{
    FlightManager::instance()->heightSetting = value;
}

void WinPathFlight::slotMinimalChanged(int value)
{
    FlightManager::instance()->minimalSetting = value;
}

void WinPathFlight::slotConstantHeight(int state)
{
    FlightManager::instance()->constantHeight = state != Qt::Unchecked;
}

void WinPathFlight::slotContinueFlight(int state)
{
    FlightManager::instance()->continueFlight = state != Qt::Unchecked;
}

void WinPathFlight::slotPathListChanged()
{
    fillPathList(false);
}

void WinPathFlight::slotPathChanged(int index)
{
    // A text without a line behind it leaves the earlier choice in place.
    if (Path* line = lastLineNamed(comboPath->itemText(index)))
        choose(line);
}

void WinPathFlight::slotPathDeleted(Path* path)
{
    if (!path || path != chosenPath)
        return;
    // Has to come before choose(nullptr): the released button runs slotFly(false), which returns
    // early once chosenPath is null and would leave the manager active.
    slotDeactivateFlight();
    // Cleared before the refill, so that a list left empty keeps no pointer to the deleted line
    // here or in the manager.
    choose(nullptr);
    const QString shown = fillLineBox(comboPath, false, comboPath->currentText(), path);
    if (comboPath->count() > 0)
        choose(lastLineNamed(shown, path));
}

void WinPathFlight::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // The button is released before sigClosed goes out, so its receivers find the flight of a
    // chosen line already stopped.
    flyButton->setChecked(false);
    positionSlider->setValue(0);
    comboPath->setEnabled(true);
    emit sigClosed();
}
