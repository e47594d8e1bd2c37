/*
 * Fills a scrolling pane with the parameter widgets and carries their values back to the route
 * planner. buildParameters() replaces the widgets from the planner's descriptors; slotReroute()
 * goes the other way, from the widgets to a recalculated route and a refreshed panel. Closing
 * applies first and only then releases the panel's settings button.
 */
#include "OrbelGUI/mainwindow/WinRoutingOptions.h"

#include "OrbelGUI/mainwindow/WinRouting.h"
#include "OrbelGUI/mainwindow/WinRoutingOption.h"
#include "OrbelGUI/mainwindow/WinRoutingParameters.h"
#include "searchrouting/engines/RoutingEngine.h"

#include <QFrame>
#include <QGridLayout>
#include <QScrollArea>
#include <QToolButton>

WinRoutingOptions::WinRoutingOptions(WinRouting* routingPanel)
    : QWidget(routingPanel)
    , panel(routingPanel)
{
    setupUi(this);
    auto* layout = new QGridLayout(frameContent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    scroll = new QScrollArea(frameContent);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(scroll, 0, 0);
    parameters = new WinRoutingParameters(scroll);
    scroll->setWidget(parameters);
    connect(tbClose, &QToolButton::clicked, this, &WinRoutingOptions::slotCloseClicked);
    buildParameters();
}

void WinRoutingOptions::buildParameters()
{
    parameters->removeAll();
    const std::vector<RoutingParameterInfo> descriptors = RoutingEngine::instance()->parameterInfos();
    // Reserves 100 pixels of height per parameter, so five parameters give 500.
    parameters->resize(scroll->viewport()->width(), 100 * static_cast<int>(descriptors.size()));
    for (const RoutingParameterInfo& descriptor : descriptors)
        parameters->addParameter(descriptor);
}

void WinRoutingOptions::resetValues()
{
    // Zero picks the entry or position whose value is 0, or else the first one; it unchecks a bit
    // and leaves a text field as it is.
    for (WinRoutingOption* option : parameters->options())
        option->setValue(0);
}

void WinRoutingOptions::setValue(const QByteArray& key, std::int32_t value)
{
    for (WinRoutingOption* option : parameters->options())
        if (option->key() == key)
            option->setValue(value);
}

void WinRoutingOptions::slotReroute()
{
    if (busy)
        return;
    busy = true;
    RoutingEngine* engine = RoutingEngine::instance();
    // Cleared first, so a parameter that no longer has a value does not keep its former setting.
    engine->clearOptions();
    for (int i = 0; i < static_cast<int>(parameters->options().size()); ++i) {
        QByteArray key;
        std::int32_t value = 0;
        if (parameters->parameterValue(i, key, value))
            engine->setOption(key, value);
    }
    engine->recalculateAll();
    if (panel)
        panel->slotRefreshView();
    WinRouting::checkNoRoute(this);
    busy = false;
}

void WinRoutingOptions::slotCloseClicked()
{
    if (!panel || !isVisible())
        return;
    slotReroute();
    // slotReroute() has just reset the flag. It is raised again because unchecking the button can
    // lead back here.
    busy = true;
    panel->tbParameter->setChecked(false);
    busy = false;
}

void WinRoutingOptions::slotFocusChanged(QWidget* old, QWidget* now)
{
    if (!isVisible() || !old || !now)
        return;
    // Only a move from inside the pane to a widget outside it counts.
    if ((old == this || isAncestorOf(old)) && now != this && !isAncestorOf(now))
        slotCloseClicked();
}

void WinRoutingOptions::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The width follows the viewport, as there is no horizontal scroll bar; the height stays as
    // built.
    parameters->resize(scroll->viewport()->width(), parameters->height());
}
