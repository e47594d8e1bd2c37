/*
 * Shows the tutorial pages and, for links starting with "ID:", moves the mouse pointer to a
 * control of the main window. Such a link goes from slotLinkClicked to slotShowButtonClicked,
 * which finds objects by name, and on to pointAtElement, which checks the address and queues
 * PointerSteps. A timer calls slotDraw, which ticks only the front step and removes it when it is
 * finished, so the movements run one after the other. tutorialIdOf builds a widget's address in
 * the form the links use.
 */
#include "OrbelGUI/mainwindow/WinAssistant.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The assistant's pages come from the tutorial folder; a page that is not there (a folder without
// "index.htm", a link to a page that is missing) says so in the window instead of leaving it blank.
class AssistantPages : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // The base class looks first; only an HTML page that comes back invalid is replaced, so a
    // missing picture stays missing. Page name and folder are escaped because they become part of
    // HTML.
    QVariant loadResource(int type, const QUrl& name) override
    {
        const QVariant page = QTextBrowser::loadResource(type, name);
        if (type != QTextDocument::HtmlResource || page.isValid())
            return page;
        const QString folder = searchPaths().value(0);
        return QCoreApplication::translate("GUI_Assistant",
            "<p>Die Seite \"%1\" des Tutorial-Assistenten ist nicht vorhanden.</p><p>Gesucht im Ordner: %2</p>")
            .arg(name.toString().toHtmlEscaped(), folder.toHtmlEscaped());
    }
};

// frameGeometry is in the parent's coordinates, so callers pass the parent, where there is one, as
// through to get screen coordinates.
QRect globalFrame(QWidget* widget, QWidget* through)
{
    const QRect frame = widget->frameGeometry();
    return QRect(through->mapToGlobal(frame.topLeft()), through->mapToGlobal(frame.bottomRight()));
}

// The integer between the prefix and the next "/"; -1 when it is not there or no number.
int tabNumber(const QString& element, const QString& prefix)
{
    if (!element.startsWith(prefix, Qt::CaseInsensitive))
        return -1;
    bool ok = false;
    // Example: for "RIBBON:3/name" the prefix has 7 characters and the slash is at 8, so mid(7, 1)
    // gives "3". Without a slash or with other text before it, toInt fails and the answer is -1.
    const int value = element.mid(prefix.size(), element.indexOf('/') - prefix.size()).toInt(&ok);
    return ok ? value : -1;
}

} // namespace

// Moves the pointer a little towards the target's centre and answers true once the step can leave
// the queue. Counts 0 to 40 move it; the last of them also changes the tab, so that the tab
// switches when the pointer has come to it.
bool PointerStep::tick(QTabWidget* toolBox, const std::function<void()>& switchView)
{
    if (tickCount < 0 || tickCount > 40)
        return true;
    if (tickCount == 0 && viewSwitch != 0 && switchView)
        switchView();
    // Measured when the step reaches the front of the queue, after the steps before it have
    // changed the tab, and then not again.
    if (pendingWidget) {
        const QRect target = globalFrame(pendingWidget, coordinateWidget ? coordinateWidget : pendingWidget);
        left = target.left();
        top = target.top();
        right = target.right();
        bottom = target.bottom();
        pendingWidget = nullptr;
    }
    const QPoint c = QCursor::pos();
    const int mx = (left + right) / 2;
    const int my = (top + bottom) / 2;
    // Keeps nine tenths of the distance: 200 pixels become 180, then 162. The division rounds
    // towards zero, so even the last pixel is closed. The cursor is read anew at each tick, so a
    // movement by the user only shifts the starting point of the next one.
    QCursor::setPos(mx + (c.x() - mx) * 9 / 10, my + (c.y() - my) * 9 / 10);
    ++tickCount;
    if (tickCount <= 40)
        return false;
    if (selectTab && tabWidget)
        tabWidget->setCurrentIndex(tabIndex);
    // A tool tab is kept as a number alone and applied to the tool box passed in; -1 stands for
    // none.
    if (toolTab >= 0 && toolBox)
        toolBox->setCurrentIndex(toolTab);
    return true;
}

void Ui_GUI_Assistant::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("GUI_Assistant"));
    dialog->resize(287, 488);
    QPalette palette = dialog->palette();
    const QColor yellow(255, 255, 127);
    // Base is the background of the text pages, Window that of the dialog around them: white pages
    // on yellow, all yellow when disabled.
    palette.setColor(QPalette::Active, QPalette::Base, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, yellow);
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::Window, yellow);
    dialog->setPalette(palette);
    auto* layout = new QVBoxLayout(dialog);
    layout->setObjectName(QStringLiteral("vboxLayout"));
    layout->setSpacing(3);
    layout->setContentsMargins(5, 5, 5, 5);
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("hboxLayout"));
    row->setSpacing(2);
    buttonMain = new QPushButton(dialog);
    buttonMain->setObjectName(QStringLiteral("buttonMain"));
    buttonMain->setMinimumWidth(100);
    row->addWidget(buttonMain);
    row->addSpacerItem(new QSpacerItem(8, 17, QSizePolicy::Fixed, QSizePolicy::Minimum));
    buttonBack = new QPushButton(dialog);
    buttonBack->setObjectName(QStringLiteral("buttonBack"));
    buttonBack->setMinimumWidth(50);
    row->addWidget(buttonBack);
    buttonFwd = new QPushButton(dialog);
    buttonFwd->setObjectName(QStringLiteral("buttonFwd"));
    buttonFwd->setMinimumWidth(30);
    row->addWidget(buttonFwd);
    row->addStretch();
    layout->addLayout(row);
    textBrowser = new AssistantPages(dialog);
    textBrowser->setObjectName(QStringLiteral("textBrowser"));
    layout->addWidget(textBrowser);
    // Comes last because it sets the texts of the three buttons created above.
    retranslateUi(dialog);
}

void Ui_GUI_Assistant::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("GUI_Assistant", "Tutorial Assistent"));
    buttonMain->setText(QCoreApplication::translate("GUI_Assistant", "Inhaltsverzeichnis"));
    buttonBack->setText(QCoreApplication::translate("GUI_Assistant", "Zurück"));
    buttonFwd->setText(QCoreApplication::translate("GUI_Assistant", "Vor"));
}

WinAssistant::WinAssistant(QWidget* mainWindow, Qt::WindowFlags flags)
    : QDialog(mainWindow, flags)
{
    setupUi(this);
    // Ticks from here on, also with an empty queue, where slotDraw does nothing.
    timer.start(15);
    connect(&timer, &QTimer::timeout, this, &WinAssistant::slotDraw);
    connect(buttonMain, &QPushButton::clicked, this, &WinAssistant::slotMain);
    connect(buttonBack, &QPushButton::clicked, this, &WinAssistant::slotBack);
    connect(buttonFwd, &QPushButton::clicked, this, &WinAssistant::slotFwd);
    connect(textBrowser, &QTextBrowser::forwardAvailable, this, &WinAssistant::slotFwdAvail);
    connect(textBrowser, &QTextBrowser::backwardAvailable, this, &WinAssistant::slotBackAvail);
    connect(textBrowser, &QTextBrowser::anchorClicked, this, &WinAssistant::slotLinkClicked);
    // The browser then only reports a clicked link, and slotLinkClicked decides between a control
    // to point at and a page to load.
    textBrowser->setOpenLinks(false);
}

void WinAssistant::start(const QString& tutorialFolder)
{
    folder = tutorialFolder;
    const QRect desktop = QApplication::desktop()->geometry();
    const QRect main = mainWindow() ? mainWindow()->frameGeometry() : QRect();
    const int w = width();
    const int h = height();
    // Right of the main window and centred on its height if there is room, else at the desktop's
    // right edge. With a desktop 1920 wide and a dialog of 287, main.right() has to be below 1623.
    if (mainWindow() && main.right() < desktop.width() - w - 10)
        move(main.right() + 5, main.top() + (main.height() - h) / 2);
    else
        move(desktop.width() - w - 5, (desktop.height() - h) / 2);
    // Set before the source, whose relative name is looked up in this folder.
    textBrowser->setSearchPaths({ folder });
    textBrowser->setSource(QUrl(QStringLiteral("index.htm")));
    // Keeps Back from leading to pages of an earlier start.
    textBrowser->clearHistory();
    show();
}

// Answers the object at which the climb through the parents ended and puts the address into id:
// "RIBBON:tab/name", "TOOLS:tab/name", "top/name", or the name alone when it equals the top's. If
// no address can be made, the answer is null and id is empty.
QObject* WinAssistant::tutorialIdOf(QWidget* widget, QString& id, QTabWidget* toolBox)
{
    id.clear();
    if (!widget)
        return nullptr;
    QObject* top = widget;
    QObject* child = widget;
    int tabIndex = -1;
    bool onRibbon = false;
    // Climbs until an object has no parent or is a widget with a window title, noting on the way
    // the tab page it came through and whether it passed the ribbon.
    while (top->parent() && (!top->isWidgetType() || static_cast<QWidget*>(top)->windowTitle().isEmpty())) {
        child = top;
        top = top->parent();
        const QString name = top->objectName().toUpper();
        // Qt gives this name to the stack inside a QTabWidget. The child we came from is the page,
        // so its index is the tab number; with nested tab widgets the outermost one passed counts.
        if (name == QLatin1String("QT_TABWIDGET_STACKEDWIDGET"))
            if (auto* stack = qobject_cast<QStackedWidget*>(top))
                tabIndex = child->isWidgetType() ? stack->indexOf(static_cast<QWidget*>(child)) : -1;
        if (name == QLatin1String("RIBBON"))
            onRibbon = true;
    }
    QString name = widget->objectName();
    // A widget without a name, such as a tool bar's button for an action, goes by the name of its
    // action.
    if (name.isEmpty())
        for (QAction* action : widget->actions())
            if (action->associatedWidgets().contains(widget)) {
                name = action->objectName();
                break;
            }
    // A tool bar with a title ends the climb too early; the address is to name the window it
    // belongs to.
    if (top->objectName().toUpper() == QLatin1String("TOOLBAR") && top->parent())
        top = top->parent();
    const QString topName = top->objectName().toUpper();
    if (name.isEmpty()) {
        if (topName == QLatin1String("GUI_2D") || topName == QLatin1String("GUI_3D"))
            name = topName;
        else if (topName == QLatin1String("GUI_ORBEL"))
            name = QStringLiteral("GUI_Orbel");
    }
    if (name.isEmpty() || top->objectName().isEmpty())
        return nullptr;
    if (onRibbon && tabIndex >= 0)
        id = QStringLiteral("RIBBON:%1/%2").arg(tabIndex).arg(name);
    else if (toolBox && toolBox->isAncestorOf(widget) && toolBox->currentIndex() >= 0)
        id = QStringLiteral("TOOLS:%1/%2").arg(toolBox->currentIndex()).arg(name);
    else
        id = top->objectName() == name ? name : top->objectName() + QLatin1Char('/') + name;
    return top;
}

// Queues a movement to the tab itself. With select the step changes these tabs on arrival; a
// toolTab of 0 or more changes the tool box instead, so a caller uses one way or the other.
void WinAssistant::queueTab(QTabWidget* tabs, int index, bool select, int toolTab)
{
    QTabBar* bar = tabs->tabBar();
    const QRect r = bar->tabRect(index);
    PointerStep step;
    const QPoint topLeft = bar->mapToGlobal(r.topLeft());
    const QPoint bottomRight = bar->mapToGlobal(r.bottomRight());
    step.left = topLeft.x();
    step.top = topLeft.y();
    step.right = bottomRight.x();
    step.bottom = bottomRight.y();
    if (select) {
        step.selectTab = true;
        step.tabWidget = tabs;
        step.tabIndex = index;
    }
    step.toolTab = toolTab;
    queue.push_back(step);
}

// Queues the steps that lead to the object and answers whether it was accepted, so that the caller
// can try the next object of the same name. Tab steps go in before the target's own step, because
// the queue runs in order.
bool WinAssistant::pointAtElement(QObject* object, const QString& element, int ribbonTab, int toolTab)
{
    if (!object)
        return false;
    if (object->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(object);
        QString id;
        if (!tutorialIdOf(widget, id, toolBox))
            return false;
        // A "TOOLS:" address is not compared: tutorialIdOf writes the tool box's current tab into
        // the id, which differs from the wanted one while another tab is open.
        if (toolTab < 0 && id.compare(element, Qt::CaseInsensitive) != 0)
            return false;
        QTabWidget* ribbon = nullptr;
        for (QWidget* w = widget; w; w = w->parentWidget())
            if (w->objectName() == QLatin1String("RIBBON") || w->objectName().toUpper() == QLatin1String("RIBBON"))
                ribbon = qobject_cast<QTabWidget*>(w);
        int viewStep = 0;
        // A hidden map view is reached by way of its switch button. The nested call queues the
        // movement to the button, and this step then switches the view at its first tick. The
        // button's address is neither view's name, so the nesting ends there.
        if (element.compare(QLatin1String("GUI_2D"), Qt::CaseInsensitive) == 0 && !widget->isVisible()) {
            slotShowButtonClicked(QStringLiteral("RIBBON:1/tb_look_map_switch"));
            viewStep = 2;
        } else if (element.compare(QLatin1String("GUI_3D"), Qt::CaseInsensitive) == 0 && !widget->isVisible()) {
            slotShowButtonClicked(QStringLiteral("RIBBON:1/tb_look_map_switch"));
            viewStep = 3;
        }
        if (ribbon && ribbonTab >= 0 && ribbon->currentIndex() != ribbonTab)
            queueTab(ribbon, ribbonTab, true, -1);
        if (toolTab >= 0 && toolBox && toolBox->currentIndex() != toolTab) {
            queueTab(toolBox, toolTab, false, toolTab);
            // The tab bar itself was asked for, so the movement to the tab is already the whole
            // way.
            if (element.right(19).toLower() == QLatin1String("qt_tabwidget_tabbar"))
                return true;
        }
        PointerStep step;
        QWidget* through = widget->parentWidget() ? widget->parentWidget() : widget;
        const QRect target = globalFrame(widget, through);
        step.left = target.left();
        step.top = target.top();
        step.right = target.right();
        step.bottom = target.bottom();
        step.viewSwitch = viewStep;
        // The place taken above may be that of a page not yet shown; with these two set, the step
        // measures it again at its turn.
        if (ribbon && ribbonTab >= 0) {
            step.pendingWidget = widget;
            step.coordinateWidget = through;
        }
        queue.push_back(step);
        return true;
    }
    auto* action = qobject_cast<QAction*>(object);
    if (!action)
        return false;
    const QList<QWidget*> widgets = action->associatedWidgets();
    for (QWidget* candidate : widgets) {
        // An action can belong to a tool bar and to the button made for it there. A widget that
        // contains another of them is passed over, so the pointer goes to the button and not to
        // the bar.
        bool ancestor = false;
        for (QWidget* other : widgets)
            ancestor = ancestor || (other != candidate && candidate->isAncestorOf(other));
        if (ancestor)
            continue;
        QString id;
        // Only an address that could be made and differs rejects the action; a candidate without
        // an address is accepted.
        if (tutorialIdOf(candidate, id, toolBox) && id.compare(element, Qt::CaseInsensitive) != 0)
            return false;
        // A widget is visible only when its parents are, so the whole chain is shown and raised
        // before the place is measured.
        for (QWidget* w = candidate; w; w = w->parentWidget()) {
            w->show();
            w->raise();
        }
        PointerStep step;
        const QRect target = globalFrame(candidate, candidate->parentWidget() ? candidate->parentWidget() : candidate);
        step.left = target.left();
        step.top = target.top();
        step.right = target.right();
        step.bottom = target.bottom();
        queue.push_back(step);
        return true;
    }
    return false;
}

void WinAssistant::slotShowButtonClicked(const QString& element)
{
    if (element.contains(QLatin1Char(';')) || !mainWindow())
        return;
    // Addresses starting with "WINPROFILE" are dropped unless the callback is set and answers
    // true.
    if (element.left(10).compare(QLatin1String("WINPROFILE"), Qt::CaseInsensitive) == 0
        && !(profileVisible && profileVisible()))
        return;
    const int slash = element.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        QObject* found = mainWindow()->findChild<QObject*>(element);
        // When a widget holds a child of its own name, the inner object is the one to point at.
        if (found && found->isWidgetType())
            if (QObject* inner = found->findChild<QObject*>(element))
                found = inner;
        pointAtElement(found, element, -1, -1);
        return;
    }
    // The prefixes exclude each other, so at most one number is set; for "window/name" both are -1
    // and no tab is changed.
    const int ribbonTab = tabNumber(element, QStringLiteral("RIBBON:"));
    const int toolTab = tabNumber(element, QStringLiteral("TOOLS:"));
    const QString name = element.mid(slash + 1);
    if (name.isEmpty())
        return;
    // Several objects may share a name; the first one accepted ends the search, so only its steps
    // are queued.
    for (QObject* candidate : mainWindow()->findChildren<QObject*>(name))
        if (pointAtElement(candidate, element, ribbonTab, toolTab))
            return;
}

void WinAssistant::slotDraw()
{
    // With 41 ticks of 15 ms a movement takes about 0.6 seconds.
    if (!queue.empty() && queue.front().tick(toolBox, viewSwitch))
        queue.erase(queue.begin());
}

void WinAssistant::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    emit sigClosed();
}

void WinAssistant::slotLinkClicked(const QUrl& url)
{
    const QString text = url.toString();
    // QUrl puts a scheme into lower case, so "ID:" can arrive as "id:"; hence the comparison
    // without case. The three characters are cut off, and "RIBBON:1/name" is passed on.
    if (text.left(3).compare(QLatin1String("ID:"), Qt::CaseInsensitive) == 0)
        slotShowButtonClicked(text.mid(3));
    else
        textBrowser->setSource(url);
}

void WinAssistant::slotMain()
{
    textBrowser->home();
}
void WinAssistant::slotBack()
{
    textBrowser->backward();
}
void WinAssistant::slotFwd()
{
    textBrowser->forward();
}
void WinAssistant::slotFwdAvail(bool available)
{
    buttonFwd->setEnabled(available);
}
void WinAssistant::slotBackAvail(bool available)
{
    buttonBack->setEnabled(available);
}
