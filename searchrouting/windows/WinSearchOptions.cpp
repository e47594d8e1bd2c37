/*
 * Builds the panel for display and region options and translates the region choice into a search
 * filter. The slider and the text field hold the same radius and update each other through the two
 * slotRadiusChanged overloads. fillFilter reads the radio buttons and radius at the moment of the
 * call, so a later change affects just the next filter. Focus loss and the close button uncheck
 * the toggle buttons, and the search window hides the panel in response.
 */
#include "searchrouting/windows/WinSearchOptions.h"

#include "geoobjects/coords/CoordManager.h"
#include "searchrouting/engines/SearchFilter.h"
#include "views/GuiHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

WinSearchOptions::WinSearchOptions(QWidget* searchWindow)
    : QWidget(searchWindow)
{
    setObjectName(QStringLiteral("GUI_SearchOptions"));
    setWindowTitle(QStringLiteral("Sucheinstellungen"));
    resize(234, 210);
    QVBoxLayout* layout = buildSearchPanelFrame(this, QStringLiteral(" Sucheinstellungen:"), tbClose);
    QWidget* frame = layout->parentWidget();

    auto* display = new QGroupBox(QStringLiteral("Anzeige"), frame);
    display->setObjectName(QStringLiteral("groupBox_2"));
    auto* displayLayout = new QVBoxLayout(display);
    cbCenterOn2D = new QCheckBox(QStringLiteral("Auf den Punkt in 2D-Karte zentrieren"), display);
    cbCenterOn2D->setObjectName(QStringLiteral("cbCenterOn2D"));
    cbCenterOn2D->setChecked(true);
    cbShowIn3D = new QCheckBox(QStringLiteral("Punkt in 3D anzeigen"), display);
    cbShowIn3D->setObjectName(QStringLiteral("cbShowIn3D"));
    displayLayout->addWidget(cbCenterOn2D);
    displayLayout->addWidget(cbShowIn3D);
    layout->addWidget(display);

    auto* region = new QGroupBox(QStringLiteral("Regional eingrenzen"), frame);
    region->setObjectName(QStringLiteral("groupBox"));
    auto* regionLayout = new QVBoxLayout(region);
    rbOverall = new QRadioButton(QStringLiteral("Überall suchen"), region);
    rbOverall->setObjectName(QStringLiteral("rbOverall"));
    rbOverall->setChecked(true);
    rbIn2D = new QRadioButton(QStringLiteral("Im Kartenausschnitt der 2D-Karte"), region);
    rbIn2D->setObjectName(QStringLiteral("rbIn2D"));
    rbArround3D
        = new QRadioButton(QStringLiteral("Um die aktuelle 3D Kameraposition\nherummit einem Suchradius von"), region);
    rbArround3D->setObjectName(QStringLiteral("rbArround3D"));
    regionLayout->addWidget(rbOverall);
    regionLayout->addWidget(rbIn2D);
    regionLayout->addWidget(rbArround3D);
    auto* radiusRow = new QHBoxLayout();
    slRadius = new QSlider(Qt::Horizontal, region);
    slRadius->setObjectName(QStringLiteral("slRadius"));
    slRadius->setRange(1, 50);
    slRadius->setValue(1);
    leRadius = new QLineEdit(QStringLiteral("1"), region);
    leRadius->setObjectName(QStringLiteral("leRadius"));
    leRadius->setMaximumWidth(50);
    leRadius->setMaxLength(2);
    leRadius->setValidator(new QIntValidator(1, 50, this));
    auto* unit = new QLabel(QStringLiteral("Km"), region);
    unit->setObjectName(QStringLiteral("textLabel2"));
    radiusRow->addWidget(slRadius);
    radiusRow->addWidget(leRadius);
    radiusRow->addWidget(unit);
    regionLayout->addLayout(radiusRow);
    layout->addWidget(region);

    // The two connections form a circle that ends by itself: Qt emits neither valueChanged nor
    // textChanged when the new value equals the old one. Moving the slider to 7 writes "7", which
    // sets the slider to 7 again and stops there.
    connect(slRadius, &QSlider::valueChanged, this, qOverload<int>(&WinSearchOptions::slotRadiusChanged));
    connect(leRadius, &QLineEdit::textChanged, this, qOverload<const QString&>(&WinSearchOptions::slotRadiusChanged));
    connect(qApp, &QApplication::focusChanged, this, &WinSearchOptions::slotFocusChanged);
    connect(tbClose, &QToolButton::clicked, this, &WinSearchOptions::slotCloseClicked);
    setFocusPolicy(Qt::StrongFocus);
}

void WinSearchOptions::slotRadiusChanged(int value)
{
    leRadius->setText(QString::number(value));
}

void WinSearchOptions::slotRadiusChanged(const QString& text)
{
    // Just the leading digits count. An empty text converts to 0, which the slider's range raises
    // to 1; if that moves the slider, the other overload writes "1" into the field.
    int digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    slRadius->setValue(text.left(digits).toInt());
}

void WinSearchOptions::fillFilter(SearchFilter& filter) const
{
    // Kind 0 searches everywhere and leaves the box alone, 2 uses the visible map part, 3 the
    // surroundings of the 3D camera.
    filter.kind = 0;
    CoordManager* coords = CoordManager::instance();
    if (rbIn2D->isChecked()) {
        filter.kind = 2;
        const BBox2D visible = visible2DMapExtent();
        filter.box = BBox2D();
        // The box starts empty so that it holds nothing but the two converted corners. The
        // filter's region is geographic, while the visible extent comes in map coordinates.
        filter.box.extend(coords->mapToGeo(visible.min));
        filter.box.extend(coords->mapToGeo(visible.max));
    } else if (rbArround3D->isChecked()) {
        filter.kind = 3;
        filter.setName(leRadius->text());
        P2D geo;
        // The camera position goes from scene to geographic to map coordinates, because the radius
        // can be added as a plain distance there. A radius of 5 gives 5000 to each side of the
        // centre, so the region is a square 10000 wide, not a circle; two opposite corners are
        // then converted back.
        coords->sceneToGeo(camera3DGroundPosition(), geo);
        P2D centre;
        coords->geoToMap(geo, centre);
        const double r = slRadius->value() * 1000.0;
        filter.box = BBox2D();
        filter.box.extend(coords->mapToGeo(P2D(centre.x - r, centre.y - r)));
        filter.box.extend(coords->mapToGeo(P2D(centre.x + r, centre.y + r)));
    }
}

void WinSearchOptions::slotFocusChanged(QWidget*, QWidget* now)
{
    if (focusLeft(this, now))
        uncheckToggles();
}

void WinSearchOptions::slotCloseClicked()
{
    uncheckToggles();
}
