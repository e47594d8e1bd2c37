#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class QPushButton;
class QTabWidget;
class QTextBrowser;
class QUrl;

// The form of "Tutorial Assistent".
class Ui_GUI_Assistant {
public:
    QPushButton* buttonMain = nullptr;
    QPushButton* buttonBack = nullptr;
    QPushButton* buttonFwd = nullptr;
    QTextBrowser* textBrowser = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

// One glide of the mouse cursor onto a target rectangle (global coordinates), 41 ticks long; at its
// end a tab may be selected.
struct PointerStep {
    int tabIndex = -1;
    bool selectTab = false;
    QTabWidget* tabWidget = nullptr;
    QWidget* pendingWidget = nullptr; // target taken from it at the first tick
    QWidget* coordinateWidget = nullptr; // the pending widget's parent
    int viewSwitch = 0; // 2 to the 2D view, 3 to the 3D view
    int toolTab = -1;
    int left = 0, top = 0, right = -1, bottom = -1;
    int tickCount = 0;

    // One tick: moves the cursor a tenth of the way closer; true when the step is finished.
    bool tick(QTabWidget* toolBox, const std::function<void()>& switchView);
};

// The tutorial beside the main window: HTML pages of a folder; a link "ID:<element>" leads the
// mouse cursor onto that element of the user interface, switching the ribbon tab, the side panel tab
// or the map view first. Nothing is reported: elements that name nothing queue no steps.
class WinAssistant : public QDialog, public Ui_GUI_Assistant {
    Q_OBJECT
public:
    WinAssistant(QWidget* mainWindow, Qt::WindowFlags flags);

    // What the assistant needs of the main window: its side panel tabs, the switch between the two
    // map views and whether the profile window is shown.
    void setToolBox(QTabWidget* tabs) { toolBox = tabs; }
    void setViewSwitch(std::function<void()> switchView) { viewSwitch = std::move(switchView); }
    void setProfileVisible(std::function<bool()> visible) { profileVisible = std::move(visible); }

    // Places the window beside the main window (or at the desktop's right edge) and shows the
    // folder's "index.htm".
    void start(const QString& folder);
    QString tutorialFolder() const { return folder; }
    // The widget's tutorial id and its top object; null, id empty, when it has none.
    static QObject* tutorialIdOf(QWidget* widget, QString& id, QTabWidget* toolBox = nullptr);
    // Queues the steps for one element; whether it did.
    bool pointAtElement(QObject* object, const QString& element, int ribbonTab, int toolTab);
    const std::vector<PointerStep>& pointerQueue() const { return queue; }
    QTimer* drawTimer() { return &timer; }

signals:
    void sigClosed();

public slots:
    void slotShowButtonClicked(const QString& element);
    void slotDraw();
    void closeEvent(QCloseEvent* event) override;
    void slotLinkClicked(const QUrl& url);
    void slotMain();
    void slotBack();
    void slotFwd();
    void slotFwdAvail(bool available);
    void slotBackAvail(bool available);

private:
    QWidget* mainWindow() const { return parentWidget(); }
    void queueTab(QTabWidget* tabs, int index, bool select, int toolTab);

    QTimer timer;
    std::vector<PointerStep> queue;
    QString folder;
    QTabWidget* toolBox = nullptr; // the main window's, not owned
    std::function<void()> viewSwitch;
    std::function<bool()> profileVisible;
};
