// The program on the demo installation under an X server: the splash and the main window appear on
// the screen, closing the main window ends the program with 0, and the user's files and the
// installation are left as they were. Run under xvfb-run (scripts/test.sh does).
#include "testsupport/FileBytes.h"
#include "testsupport/HostileXml.h"
#include "testsupport/TempFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

// After everything else: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

const char* const demoFolder = VENTORA_DEMO_DIR "/Ventora";
const char* const demoRegistry = VENTORA_DEMO_DIR "/registry";

struct Rgb {
    int r, g, b;
};
const Rgb splashColour { 0x1e, 0x5a, 0x3c }; // the demo splash picture's background
const Rgb skyTop { 89, 153, 229 }; // the top edge of the demo 3D view's sky gradient (NORTH 0.35 0.6 0.9)
const Rgb mapBackground { 236, 232, 220 }; // the demo 2D data basis's background

Rgb rgb(unsigned long pixel)
{
    return { static_cast<int>((pixel >> 16) & 0xff), static_cast<int>((pixel >> 8) & 0xff),
        static_cast<int>(pixel & 0xff) };
}

bool near(unsigned long pixel, const Rgb& c)
{
    const Rgb p = rgb(pixel);
    return std::abs(p.r - c.r) <= 2 && std::abs(p.g - c.g) <= 2 && std::abs(p.b - c.b) <= 2;
}

// Windows of the program come and go while the test walks the window tree (a splash that closes, a
// tool tip): a request about a window that is gone fails with BadWindow, which Xlib's own handler
// answers by ending the test process. Such a window simply is not found.
int ignoreGoneWindows(Display*, XErrorEvent* error)
{
    if (error->error_code != BadWindow)
        std::fprintf(stderr, "X error %d of request %d\n", error->error_code, error->request_code);
    return 0;
}

// The screen of the X server the test runs under.
class Screen {
public:
    Screen()
        : display(XOpenDisplay(nullptr))
    {
        XSetErrorHandler(ignoreGoneWindows);
        if (display) {
            root = DefaultRootWindow(display);
            width = DisplayWidth(display, DefaultScreen(display));
            height = DisplayHeight(display, DefaultScreen(display));
        }
    }
    ~Screen()
    {
        if (display)
            XCloseDisplay(display);
    }

    unsigned long pixel(int x, int y) const
    {
        XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0;
        const unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return p;
    }

    // The whole screen, row by row, for the tests that look at many pixels.
    std::vector<unsigned long> grab() const
    {
        std::vector<unsigned long> pixels;
        XImage* image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image)
            return pixels;
        pixels.reserve(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
        return pixels;
    }

    // How many of the pixels of a coarse grid over the screen have the colour.
    int count(const Rgb& colour, int step = 8) const
    {
        XImage* image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image)
            return 0;
        int n = 0;
        for (int y = 0; y < height; y += step)
            for (int x = 0; x < width; x += step)
                if (near(XGetPixel(image, x, y), colour))
                    ++n;
        XDestroyImage(image);
        return n;
    }

    // Whether the keyboard goes to the window or to a window inside it.
    bool hasKeyboard(Window window) const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        while (focus && focus != PointerRoot && focus != root) {
            if (focus == window)
                return true;
            Window parent = 0, rootReturn = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display, focus, &rootReturn, &parent, &children, &count))
                return false;
            if (children)
                XFree(children);
            focus = parent;
        }
        return false;
    }

    // The first row of the screen in which a pixel of the coarse grid has the colour, or -1.
    int firstRow(const Rgb& colour, int step = 4) const
    {
        XImage* image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
        if (!image)
            return -1;
        int row = -1;
        for (int y = 0; y < height && row < 0; ++y)
            for (int x = 0; x < width && row < 0; x += step)
                if (near(XGetPixel(image, x, y), colour))
                    row = y;
        XDestroyImage(image);
        return row;
    }

    // The shown window whose title begins with the text, or 0; with deep false only among the
    // top-level windows. Hidden windows of the same title (the test process's own main window
    // between its cases) do not count.
    Window find(const std::string& title, Window from = 0, bool deep = true) const
    {
        Window parent, rootReturn, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, from ? from : root, &rootReturn, &parent, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(display, children[i], &name) && name) {
                XWindowAttributes attributes {};
                if (std::string(name).rfind(title, 0) == 0 && XGetWindowAttributes(display, children[i], &attributes)
                    && attributes.map_state == IsViewable)
                    found = children[i];
                XFree(name);
            }
            if (!found && deep)
                found = find(title, children[i]);
        }
        if (children)
            XFree(children);
        return found;
    }

    // The shown top-level window of the process whose title begins with the text, or 0.
    Window findOf(const std::string& title, qint64 pid) const
    {
        Window parent, rootReturn, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count))
            return 0;
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            if (!isNamed(children[i], title))
                continue;
            Atom type = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (pidAtom
                && XGetWindowProperty(
                       display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data)
                    == Success
                && data) {
                if (items == 1 && format == 32 && static_cast<qint64>(*reinterpret_cast<unsigned long*>(data)) == pid)
                    found = children[i];
                XFree(data);
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    // Whether the window is shown and its title begins with the text.
    bool isNamed(Window window, const std::string& title) const
    {
        char* name = nullptr;
        bool named = false;
        if (XFetchName(display, window, &name) && name) {
            XWindowAttributes attributes {};
            named = std::string(name).rfind(title, 0) == 0 && XGetWindowAttributes(display, window, &attributes)
                && attributes.map_state == IsViewable;
            XFree(name);
        }
        return named;
    }

    // Whether the window lies inside the other one (a window of its children at any depth).
    bool isInside(Window window, Window outer) const
    {
        Window at = window;
        while (at && at != root) {
            Window parent = 0, rootReturn = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(display, at, &rootReturn, &parent, &children, &count))
                return false;
            if (children)
                XFree(children);
            if (parent == outer)
                return true;
            at = parent;
        }
        return false;
    }

    // Puts the window above the others (there is no window manager to do it on a click).
    void raise(Window window) const
    {
        XRaiseWindow(display, window);
        XFlush(display);
    }

    // The window's box on the screen.
    QRect box(Window window) const
    {
        XWindowAttributes attributes {};
        if (!XGetWindowAttributes(display, window, &attributes))
            return QRect();
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, root, 0, 0, &x, &y, &child);
        return QRect(x, y, attributes.width, attributes.height);
    }

    // A click with the left button at the screen position (which makes the window there active).
    void click(int x, int y) const
    {
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
    }

    // A key pressed and released with the modifier keys held, as the keyboard would send it.
    void key(KeySym symbol, std::initializer_list<KeySym> modifiers = {}) const
    {
        for (KeySym m : modifiers)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, m), True, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), True, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), False, CurrentTime);
        for (KeySym m : modifiers)
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, m), False, CurrentTime);
        XFlush(display);
    }

    // Asks the window to close, as a window manager's close button does.
    void close(Window window) const
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        XFlush(display);
    }

    Display* display;
    Window root = 0;
    int width = 0, height = 0;
};

bool waitFor(const std::function<bool()>& condition, int milliseconds, QProcess* process = nullptr)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        if (condition())
            return true;
        if (process && process->state() == QProcess::NotRunning)
            return condition();
        QThread::msleep(3);
    }
    return false;
}

// A fingerprint of every file below the folder: names, sizes and contents.
QByteArray fingerprint(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files[path] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    QByteArray all;
    for (const auto& [path, hash] : files)
        all += path.toUtf8() + ':' + hash.toHex() + '\n';
    return all;
}

using filebytes::readAll;

// The program on the demo, with the user's folders in a scratch folder.
class VentoraProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "no X display: run the program test under xvfb-run";
        ASSERT_NE(screen.display, nullptr);
        std::filesystem::create_directories(settingsFolder);
    }

    void writeSettings(const std::string& globalKeys)
    {
        std::ofstream(settings)
            << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Root FileFormat=\"Ventora-Config-File\">"
               "<GLOBAL_SETTINGS>"
            << globalKeys << "</GLOBAL_SETTINGS><WINDOW_SETTINGS><GPS>kept</GPS></WINDOW_SETTINGS></Root>\n";
    }

    void start() { start(program); }
    void start(QProcess& process)
    {
        startOn(process, QString::fromLatin1(demoFolder), QString::fromLatin1(demoRegistry));
    }
    // The program of the installation folder, with the registry folder that names it.
    void startOn(QProcess& process, const QString& installation, const QString& registry)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("VENTORA_REGISTRY_DIR", registry);
        env.insert("VENTORA_APPDATA_DIR", QString::fromStdString(user.file("appdata")));
        env.insert("VENTORA_COMMON_APPDATA_DIR", QString::fromStdString(user.file("common")));
        env.insert("VENTORA_DOCUMENTS_DIR", QString::fromStdString(user.file("documents")));
        env.insert("VENTORA_OPTICAL_DRIVES", QString::fromStdString(user.file("no-drives")));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(installation);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(installation + "/Ventora", QStringList());
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // What the program wrote to its console (both streams) by its end, line by line, less Qt's notice
    // that the test's environment names no XDG_RUNTIME_DIR.
    QStringList console()
    {
        // A running program's output comes in only when asked for (the test runs no event loop).
        if (program.state() == QProcess::Running)
            program.waitForReadyRead(500);
        QStringList lines;
        for (const QString& line :
            QString::fromLocal8Bit(program.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
                lines << line;
        return lines;
    }

    // Whether the running program has written the text to its console by now (left for console()).
    bool wrote(const char* text)
    {
        program.waitForReadyRead(20);
        return program.peek(program.bytesAvailable()).contains(text);
    }

    // The 2D page: the map's background, and no sky.
    bool mapShown()
    {
        return waitFor(
            [&] { return screen.count(mapBackground) > 200 && screen.count(skyTop, 2) == 0; }, 30000, &program);
    }
    // The 3D page: the sky, and no map.
    bool skyShown()
    {
        return waitFor(
            [&] { return screen.count(skyTop, 2) > 50 && screen.count(mapBackground) == 0; }, 30000, &program);
    }

    // The main window, made active by a click on the empty right end of its ribbon's tab row (below
    // it, on the view tab, the copy command would run), again until it has the keyboard.
    Window activateMainWindow()
    {
        Window main = 0;
        EXPECT_TRUE(waitFor([&] { return (main = screen.find("Ventora Demo (Deutsch)")) != 0; }, 10000, &program));
        const QRect box = screen.box(main);
        bool active = false;
        for (int attempt = 0; attempt < 10 && !active; ++attempt) {
            screen.click(box.right() - 20, box.top() + 15);
            active = waitFor([&] { return screen.hasKeyboard(main); }, 1000, &program);
        }
        EXPECT_TRUE(active) << "the main window did not get the keyboard";
        QThread::msleep(100);
        return main;
    }

    // The 3D view as the screen shows it: the box of its sky's top row, down to the colour that the
    // main window's bottom row has below it (the 3D window's status bar).
    struct View3D {
        int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
        int width() const { return x1 - x0 + 1; }
    };
    View3D find3DView(const std::vector<unsigned long>& pixels, int bottomRow) const
    {
        View3D v;
        v.x0 = screen.width;
        v.y0 = screen.height;
        for (int y = 0; y < screen.height; ++y)
            for (int x = 0; x < screen.width; ++x)
                if (near(pixels[static_cast<std::size_t>(y) * screen.width + x], skyTop)) {
                    v.x0 = std::min(v.x0, x);
                    v.x1 = std::max(v.x1, x);
                    v.y0 = std::min(v.y0, y);
                }
        if (v.x1 < 0 || v.y0 < 2)
            return v;
        if (bottomRow <= v.y0 || bottomRow >= screen.height)
            return v;
        const unsigned long background = pixels[static_cast<std::size_t>(bottomRow) * screen.width + v.x0 + 5];
        for (int y = v.y0; y < screen.height && v.y1 < 0; ++y)
            if (pixels[static_cast<std::size_t>(y) * screen.width + v.x0 + 5] == background)
                v.y1 = y - 1;
        return v;
    }

    // Alt+V takes the page's view out of the main window into a top-level window of its own, whose
    // content then begins further up than below the ribbon (without a window manager here the window
    // does not grow to the screen's size); a click into its status bar activates it, and its own Alt+V
    // puts it back below the ribbon.
    void fullScreenAndBack(const char* viewTitle, const Rgb& topColour)
    {
        const int embeddedTop = screen.firstRow(topColour);
        ASSERT_GT(embeddedTop, 40) << "the page's top lies below the ribbon";
        screen.key(XK_v, { XK_Alt_L });
        Window view = 0;
        ASSERT_TRUE(waitFor([&] { return (view = screen.find(viewTitle, 0, false)) != 0; }, 10000, &program))
            << viewTitle << " did not become a window of its own";
        EXPECT_TRUE(waitFor(
            [&] {
                const int top = screen.firstRow(topColour);
                return top >= 0 && top < embeddedTop - 40;
            },
            10000, &program))
            << "the view's content did not move up (" << screen.firstRow(topColour) << ", embedded " << embeddedTop
            << ")";
        const QRect box = screen.box(view);
        bool active = false;
        for (int attempt = 0; attempt < 10 && !active; ++attempt) {
            screen.click(box.left() + 10, box.bottom() - 4);
            active = waitFor([&] { return screen.hasKeyboard(view); }, 1000, &program);
        }
        EXPECT_TRUE(active) << "the view's window did not get the keyboard";
        QThread::msleep(100);
        screen.key(XK_v, { XK_Alt_L });
        EXPECT_TRUE(waitFor([&] { return screen.find(viewTitle, 0, false) == 0; }, 10000, &program))
            << "the view's own Alt+V did not end full screen";
        EXPECT_TRUE(waitFor([&] { return std::abs(screen.firstRow(topColour) - embeddedTop) <= 2; }, 10000, &program))
            << "the view is not back below the ribbon (" << screen.firstRow(topColour) << ", embedded " << embeddedTop
            << ")";
        activateMainWindow();
    }

    // Closes the main window as a window manager would; true when the program then ends with 0.
    void closeAndExpectZero()
    {
        Window main = 0;
        ASSERT_TRUE(waitFor([&] { return (main = screen.find("Ventora Demo (Deutsch)")) != 0; }, 10000, &program));
        screen.close(main);
        ASSERT_TRUE(program.waitForFinished(20000)) << "the program did not end after its window was closed";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }

    // The main window of the process, raised and made active as activateMainWindow does.
    Window activateMainWindowOf(QProcess& process)
    {
        Window main = 0;
        EXPECT_TRUE(waitFor([&] { return (main = screen.findOf("Ventora Demo (Deutsch)", process.processId())) != 0; },
            60000, &process));
        if (!main)
            return 0;
        bool active = false;
        for (int attempt = 0; attempt < 10 && !active; ++attempt) {
            screen.raise(main);
            QThread::msleep(100);
            const QRect box = screen.box(main);
            screen.click(box.right() - 20, box.top() + 15);
            active = waitFor([&] { return screen.hasKeyboard(main); }, 1000, &process);
        }
        EXPECT_TRUE(active) << "the main window did not get the keyboard";
        QThread::msleep(100);
        return main;
    }

    // The second instance's question: its box, active, then the key that answers it.
    void answerQuestionOf(QProcess& process, KeySym key, std::initializer_list<KeySym> modifiers)
    {
        Window question = 0;
        ASSERT_TRUE(waitFor(
            [&] { return (question = screen.findOf("Programm l", process.processId())) != 0; }, 30000, &process))
            << "no question of the second instance";
        bool active = false;
        for (int attempt = 0; attempt < 10 && !active; ++attempt) {
            screen.raise(question);
            const QRect box = screen.box(question);
            screen.click(box.left() + 8, box.top() + 8);
            active = waitFor([&] { return screen.hasKeyboard(question); }, 1000, &process);
        }
        ASSERT_TRUE(active) << "the question did not get the keyboard";
        QThread::msleep(100);
        screen.key(key, modifiers);
    }

    Screen screen;
    TempFolder user { "program" };
    const std::string settingsFolder = user.file("appdata") + "/Kartello/Ventora Demo";
    const std::string settings = settingsFolder + "/Ventora.xml";
    QProcess program;
};

// An X server of the test's own with a window manager on it (Debian's openbox), for the cases
// that need what a window manager does: frames, activation on a click, full screen. While it lives
// the process's DISPLAY names it; the fixture below makes it before its screen opens the display.
class OwnDisplayWithWindowManager {
public:
    OwnDisplayWithWindowManager()
    {
        const char* before = std::getenv("DISPLAY");
        previous = before ? before : "";
        for (int n = 140; n < 240 && display.isEmpty(); ++n) {
            const QString number = QString::number(n);
            if (QFile::exists("/tmp/.X" + number + "-lock") || QFile::exists("/tmp/.X11-unix/X" + number))
                continue;
            server.start("Xvfb", { ":" + number, "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset" });
            if (!server.waitForStarted(5000))
                return;
            if (waitFor([&] { return QFile::exists("/tmp/.X11-unix/X" + number); }, 10000, &server))
                display = ":" + number;
            else
                stop(server);
        }
        if (display.isEmpty())
            return;
        setenv("DISPLAY", display.toLatin1().constData(), 1);
        manager.start("openbox", { "--sm-disable" });
        if (!manager.waitForStarted(5000))
            return;
        // The manager is at work once it names its check window on the root.
        Display* own = XOpenDisplay(nullptr);
        if (!own)
            return;
        const Atom check = XInternAtom(own, "_NET_SUPPORTING_WM_CHECK", False);
        managing = waitFor(
            [&] {
                Atom type = 0;
                int format = 0;
                unsigned long items = 0, after = 0;
                unsigned char* data = nullptr;
                const bool named = XGetWindowProperty(own, DefaultRootWindow(own), check, 0, 1, False, XA_WINDOW, &type,
                                       &format, &items, &after, &data)
                        == Success
                    && items == 1;
                if (data)
                    XFree(data);
                return named;
            },
            10000, &manager);
        XCloseDisplay(own);
    }
    ~OwnDisplayWithWindowManager()
    {
        stop(manager);
        stop(server);
        setenv("DISPLAY", previous.c_str(), 1);
    }

protected:
    // Stops the window manager while `meanwhile` runs, as a loaded machine that gives it no turn would.
    void holdManager(const std::function<void()>& meanwhile)
    {
        const auto pid = static_cast<pid_t>(manager.processId());
        ::kill(pid, SIGSTOP);
        meanwhile();
        ::kill(pid, SIGCONT);
    }

    bool managing = false;

private:
    static void stop(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

    std::string previous;
    QString display;
    QProcess server;
    QProcess manager;
};

class VentoraWithWindowManagerTest : public OwnDisplayWithWindowManager, public VentoraProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(managing) << "no X server with a window manager of the test's own (Xvfb, openbox)";
        VentoraProgramTest::SetUp();
    }

    // The program on its 3D page, the main window active.
    void start3DPage()
    {
        writeSettings("<LANGUAGE>1031</LANGUAGE><CHECKUPDATES>False</CHECKUPDATES>");
        start();
        ASSERT_TRUE(mapShown()) << "the main window's 2D page did not appear";
        ASSERT_TRUE(waitFor([&] { return (main = screen.find("Ventora Demo (Deutsch)")) != 0; }, 10000, &program));
        activateMainWindow();
        screen.key(XK_Return, { XK_Alt_L });
        ASSERT_TRUE(skyShown()) << "Alt+Return did not show the 3D page";
        embeddedTop = screen.firstRow(skyTop);
        const QRect mainBox = screen.box(main);
        inView = QPoint(mainBox.left() + 300, mainBox.top() + 450);
    }

    // As the user goes: a click into the 3D view, Alt+V, the view fills the screen as a window of its
    // own; a click into it and Alt+V (through `back`): the view goes back into the main window below
    // the ribbon, and stays there.
    void altVPair(const std::function<void()>& back)
    {
        screen.click(inView.x(), inView.y());
        ASSERT_TRUE(waitFor([&] { return screen.hasKeyboard(main); }, 5000, &program)) << "no keyboard";
        screen.key(XK_v, { XK_Alt_L });
        ASSERT_TRUE(waitFor(
            [&] {
                if (!view)
                    view = screen.find("3D-Ansicht");
                const QRect box = screen.box(view);
                return view && !screen.isInside(view, main) && box.width() == screen.width
                    && box.height() == screen.height;
            },
            10000, &program))
            << "the view did not fill the screen";
        const QRect full = screen.box(view);
        screen.click(full.left() + 10, full.bottom() - 4);
        ASSERT_TRUE(waitFor([&] { return screen.hasKeyboard(view); }, 5000, &program)) << "no keyboard in full screen";
        back();
        // Back in the main window, below the ribbon, and still there a while later.
        const bool backInPlace
            = waitFor(
                  [&] { return screen.isInside(view, main) && std::abs(screen.firstRow(skyTop) - embeddedTop) <= 2; },
                  10000, &program)
            && !waitFor([&] { return !screen.isInside(view, main); }, 600, &program);
        if (backInPlace)
            return;
        XWindowAttributes attributes {};
        XGetWindowAttributes(screen.display, view, &attributes);
        const QRect box = screen.box(view);
        FAIL() << "the view is " << (screen.isInside(view, main) ? "in" : "outside") << " the main window, "
               << (attributes.map_state == IsViewable ? "shown" : "hidden") << ", at " << box.x() << "," << box.y()
               << " " << box.width() << "x" << box.height()
               << "; the program wrote: " << console().join(QLatin1Char('\n')).toStdString();
    }
    void altVPair()
    {
        altVPair([&] { screen.key(XK_v, { XK_Alt_L }); });
    }

    Window main = 0;
    int embeddedTop = 0;
    QPoint inView;
    Window view = 0; // the view's window gets its title once it has been a window of its own
};

TEST_F(VentoraProgramTest, StartsOnTheDemoShowsSplashAndWindowsAndEndsWithZeroWhenClosed)
{
    // The user's own settings, which the run must leave as they are.
    writeSettings("<FIELD_OF_VIEW>33</FIELD_OF_VIEW><SHOW_HEIGHT2D>1</SHOW_HEIGHT2D><LANGUAGE>1031</LANGUAGE>"
                  "<CHECKUPDATES>False</CHECKUPDATES>");
    const QByteArray settingsBefore = readAll(settings);
    const QByteArray installationBefore = fingerprint(QString::fromLatin1(demoFolder));
    start();

    // The splash: 480 x 270, centred; its top-left corner region shows the picture's background.
    const int sx = (screen.width - 480) / 2 + 12, sy = (screen.height - 270) / 2 + 12;
    EXPECT_TRUE(waitFor([&] { return near(screen.pixel(sx, sy), splashColour); }, 30000, &program))
        << "the splash did not appear";
    // The main window on its 2D page; Alt+Return switches to the 3D page.
    EXPECT_TRUE(mapShown()) << "the main window's 2D page did not appear (sky " << screen.count(skyTop, 2) << ", map "
                            << screen.count(mapBackground) << ")";
    EXPECT_FALSE(near(screen.pixel(sx, sy), splashColour)) << "the splash is still shown";
    const QRect mainBox = screen.box(activateMainWindow());
    fullScreenAndBack("2D-Ansicht", mapBackground);
    EXPECT_TRUE(mapShown()) << "the 2D page did not come back";
    screen.key(XK_Return, { XK_Alt_L });
    EXPECT_TRUE(skyShown()) << "Alt+Return did not show the 3D page (sky " << screen.count(skyTop, 2) << ", map "
                            << screen.count(mapBackground) << ")";

    // The 3D view: terrain below its sky, the navigation rose on its back (the compass's red north
    // needle) in the top right corner, the overview inset in the bottom left corner (its frame dark,
    // its minimise button's face white).
    std::vector<unsigned long> pixels;
    View3D v;
    const auto at = [&](int x, int y) { return rgb(pixels[static_cast<std::size_t>(y) * screen.width + x]); };
    const auto redIn = [&](int xa, int ya, int xb, int yb) {
        int n = 0;
        for (int y = std::max(ya, 0); y <= yb && y < screen.height; ++y)
            for (int x = std::max(xa, 0); x <= xb && x < screen.width; ++x) {
                const Rgb p = at(x, y);
                n += p.r >= 200 && p.g <= 70 && p.b <= 70;
            }
        return n;
    };
    // The rose turns to its back once its start animation is over.
    EXPECT_TRUE(waitFor(
        [&] {
            pixels = screen.grab();
            v = find3DView(pixels, mainBox.bottom() - 1);
            return v.y1 > v.y0 + 300 && redIn(v.x1 - 110, v.y0, v.x1, v.y0 + 110) >= 15;
        },
        30000, &program))
        << "no rose in the 3D view at " << v.x0 << "," << v.y0 << " - " << v.x1 << "," << v.y1;
    ASSERT_GT(v.y1, v.y0 + 300);
    const Rgb ground = at(v.x0 + v.width() / 2, v.y1 - (v.y1 - v.y0) / 4);
    EXPECT_GT(ground.r, ground.b) << "no terrain: " << ground.r << " " << ground.g << " " << ground.b;
    // The frame's line lies on the pixel column 10 from the left edge or next to it.
    int darkest = 3 * 255;
    for (int x = v.x0 + 9; x <= v.x0 + 11; ++x) {
        const Rgb frame = at(x, v.y1 - 90);
        darkest = std::min(darkest, frame.r + frame.g + frame.b);
    }
    EXPECT_LT(darkest, 3 * 100);
    const Rgb button = at(v.x0 + 10 + 160 - 4 - 7, v.y1 - (10 + 160 - 4 - 6));
    EXPECT_GT(button.r + button.g + button.b, 3 * 245) << button.r << " " << button.g << " " << button.b;

    // Full screen and back on the 3D page: the sky moves up and back again.
    fullScreenAndBack("3D-Ansicht", skyTop);
    EXPECT_TRUE(skyShown()) << "the 3D page did not come back";

    // And back to the 2D page.
    screen.key(XK_Return, { XK_Alt_L });
    EXPECT_TRUE(mapShown()) << "Alt+Return did not bring the 2D page back";
    closeAndExpectZero();
    // A start, both pages, full screen and the end write nothing to the console: no error of the demo's
    // files, no trace of the program's work.
    const QStringList written = console();
    EXPECT_TRUE(written.isEmpty()) << written.join(QLatin1Char('\n')).toStdString();

    // The user's files and the installation.
    EXPECT_EQ(readAll(settings), settingsBefore);
    // The standard layout became the user's.
    EXPECT_EQ(QDir(QString::fromStdString(settingsFolder)).entryList(QDir::Files | QDir::Hidden),
        QStringList({ "Ventora.xml", "WindowLayout_de.xml" }));
    EXPECT_EQ(
        readAll(settingsFolder + "/WindowLayout_de.xml"), readAll(std::string(demoFolder) + "/NormLayout_de.xml"));
    sqlite3* db = nullptr;
    const std::string bookmarks = user.file("appdata") + "/Kartello/bookmark.dbc";
    ASSERT_EQ(sqlite3_open_v2(bookmarks.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(fingerprint(QString::fromLatin1(demoFolder)), installationBefore);
}

// The peak resident memory of the process (VmHWM), in MB; 0 when it cannot be read.
double peakMegabytesOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Settings, speed profiles and the overview map's configuration that cost the XML parser far more
// than their size, planted where the program reads them as it starts: the user's settings folder,
// and (in a copy of the demo installation) the installation's settings and overview folder. Each is
// refused at once: the program shows its main window about as soon as without it and grows by a few
// MB (an entity bomb behind a declaration padded to name UTF-16LE took 34 s and 1.64 GB at every
// start, then aborted it). The settings' box says the file could not be opened.
TEST_F(VentoraProgramTest, HostileFilesReadAtTheStartAreRefusedAtOnce)
{
    namespace fs = std::filesystem;
    const std::string copy = user.file("installation/Ventora");
    const std::string registry = user.file("installation/registry");
    fs::create_directories(user.file("installation"));
    fs::copy(demoFolder, copy, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::copy(demoRegistry, registry, fs::copy_options::recursive);
    const std::string machine = registry + "/HKEY_LOCAL_MACHINE.reg";
    filebytes::writeAll(QString::fromStdString(machine), readAll(machine).replace(demoFolder, copy.c_str()));
    const QByteArray installedSettings = readAll(copy + "/Ventora.xml");
    const QByteArray installedOverview = readAll(copy + "/overview/overview2d.xml");

    // From the start to the main window, a box "Fehler" on the way answered at once, and so are the
    // question for a translation and its file dialog that follow when the installation's settings
    // do not read (the window names are Latin-1 on the X server: "\334" is "Ü").
    struct Start {
        double seconds = -1;
        double megabytes = 0;
        bool boxed = false;
    };
    const auto startOnTheCopy = [&] {
        Start result;
        QElapsedTimer timer;
        timer.start();
        startOn(program, QString::fromStdString(copy), QString::fromStdString(registry));
        Window main = 0;
        const struct {
            const char* title;
            KeySym key;
        } answers[] = { { "Fehler", XK_Return }, { "\334bersetzung", XK_Escape } };
        const bool shown = waitFor(
            [&] {
                // A box that has the keyboard gets its key; one that has not, a click first.
                for (const auto& answer : answers) {
                    const Window box = screen.findOf(answer.title, program.processId());
                    if (!box)
                        continue;
                    result.boxed = result.boxed || answer.key == XK_Return;
                    if (screen.hasKeyboard(box)) {
                        screen.key(answer.key);
                    } else {
                        screen.raise(box);
                        const QRect frame = screen.box(box);
                        screen.click(frame.left() + 8, frame.top() + 8);
                    }
                    QThread::msleep(50);
                }
                return (main = screen.findOf("Ventora Demo (Deutsch)", program.processId())) != 0;
            },
            120000, &program);
        if (shown) {
            result.seconds = static_cast<double>(timer.elapsed()) / 1000;
            result.megabytes = peakMegabytesOf(program.processId());
            screen.close(main);
        }
        if (!program.waitForFinished(20000))
            program.kill();
        program.waitForFinished(5000);
        return result;
    };
    const Start plain = startOnTheCopy();
    ASSERT_GT(plain.seconds, 0) << "the program on the copy of the demo did not show its main window";
    EXPECT_FALSE(plain.boxed);

    const QByteArray settingsRoot = "Root FileFormat=\"Ventora-Config-File\"";
    const struct Case {
        const char* what;
        std::string file;
        QByteArray bytes;
        bool boxed;
    } cases[] = {
        { "the user's settings, UTF-16LE named", settings,
            hostilexml::paddedDeclarationBomb("UTF-16LE", settingsRoot, "GLOBAL_SETTINGS"), true },
        { "the user's settings in UTF-7", settings, hostilexml::utf7Bomb(settingsRoot, "GLOBAL_SETTINGS"), true },
        { "the user's settings with attribute defaults", settings,
            hostilexml::attributeDefaults(settingsRoot, "GLOBAL_SETTINGS"), true },
        { "the installation's settings", copy + "/Ventora.xml",
            hostilexml::paddedDeclarationBomb("UTF-16LE", settingsRoot, "GLOBAL_SETTINGS"), true },
        { "the overview map", copy + "/overview/overview2d.xml",
            hostilexml::paddedDeclarationBomb("UTF-16LE", "Root FileFormat=\"Overview-Config-File\"", "COORDSYSTEM"),
            false },
        { "the speed profiles", settingsFolder + "/SpeedProfiles.xml",
            hostilexml::paddedDeclarationBomb("UTF-16LE", "Root FileFormat=\"Speedprofiles\"", "Current"), false },
    };
    // A start whose file at the case's place holds the given bytes: a user without settings of their
    // own, the installation as made.
    const auto startWith = [&](const Case& c, const QByteArray& bytes) {
        fs::remove_all(settingsFolder);
        fs::create_directories(settingsFolder);
        filebytes::writeAll(QString::fromStdString(copy + "/Ventora.xml"), installedSettings);
        filebytes::writeAll(QString::fromStdString(copy + "/overview/overview2d.xml"), installedOverview);
        filebytes::writeAll(QString::fromStdString(c.file), bytes);
        return startOnTheCopy();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Where the file is told in a box, the start with a plainly cut file there is the measure: the
        // box and the defaults in the settings' place cost some 30 MB of their own. The peak when the
        // main window shows also varies by some 20 MB with what the background loading has done by
        // then (two cores under load: 139 and 161 MB for the same installation); an expanded entity
        // costs over a gigabyte.
        const Start without = c.boxed ? startWith(c, "<?xml version=\"1.0\"?>\n<" + settingsRoot + "><GLOBAL") : plain;
        ASSERT_GT(without.seconds, 0) << "the main window did not show with a cut file";
        const Start planted = startWith(c, c.bytes);
        ASSERT_GT(planted.seconds, 0) << "the main window did not show";
        EXPECT_EQ(planted.boxed, c.boxed);
        EXPECT_LT(planted.seconds, without.seconds + 3) << "without it " << without.seconds << " s";
        EXPECT_LT(planted.megabytes, without.megabytes + 48) << "without it " << without.megabytes << " MB";
        std::printf("%s: main window after %.1f s (%.1f s without), peak %.0f MB (%.0f MB without)\n", c.what,
            planted.seconds, without.seconds, planted.megabytes, without.megabytes);
    }
}

TEST_F(VentoraProgramTest, ClosingSavesTheSettingsWithTheStartViewsWhenAskedTo)
{
    // High enough that the map's background shows around the demo map.
    writeSettings("<START_VIEW_2D X=\"3505000\" Y=\"5407000\" "
                  "Z=\"20000\"/><FIELD_OF_VIEW>33</FIELD_OF_VIEW><LANGUAGE>1031</LANGUAGE>"
                  "<CHECKUPDATES>False</CHECKUPDATES><AUTOSAVECONFIG>True</AUTOSAVECONFIG>"
                  "<AUTOSAVEVIEW>True</AUTOSAVEVIEW>");
    start();
    ASSERT_TRUE(mapShown()) << "sky " << screen.count(skyTop, 2) << ", map " << screen.count(mapBackground);
    closeAndExpectZero();

    QDomDocument saved;
    ASSERT_TRUE(saved.setContent(readAll(settings)));
    const QDomElement global = saved.documentElement().firstChildElement("GLOBAL_SETTINGS");
    EXPECT_EQ(global.firstChildElement("FIELD_OF_VIEW").text(), "33");
    EXPECT_EQ(global.firstChildElement("AUTOSAVECONFIG").text(), "True");
    const QDomElement view2D = global.firstChildElement("START_VIEW_2D");
    EXPECT_EQ(view2D.attribute("X"), "3505000.0000000000");
    EXPECT_EQ(view2D.attribute("Z"), "20000.0000000000");
    // The default camera over the terrain: up is the world's up.
    EXPECT_EQ(global.firstChildElement("START_UP").attribute("Z"), "1.0000000000");
    EXPECT_FALSE(saved.documentElement().firstChildElement("WINDOW_SETTINGS").isNull());
    // Beside the settings the user's window layout, in the language's name, from the one shown.
    EXPECT_EQ(QDir(QString::fromStdString(settingsFolder)).entryList(QDir::Files | QDir::Hidden),
        QStringList({ "Ventora.xml", "WindowLayout_de.xml" }));
    QDomDocument layout;
    ASSERT_TRUE(layout.setContent(readAll(settingsFolder + "/WindowLayout_de.xml")));
    EXPECT_EQ(layout.documentElement().attribute("FileFormat"), "WindowLayout");
    EXPECT_EQ(layout.documentElement().firstChildElement("MainWin").firstChildElement("Visible").text(), "True");
    EXPECT_EQ(layout.documentElement().firstChildElement("MainWin").firstChildElement("Size").attribute("X"),
        "1060.0000000000");
}

// Two instances on one user folder: the second asks; "Beenden" ends it at once, "Trotzdem starten"
// lets it run beside the first. Each changes a setting with its keys (the first the coordinate grid,
// the second the scale bar) and is closed, the first first: the file keeps the first's change and
// gets the second's, and the lock file goes with the last one.
TEST_F(VentoraProgramTest, ASecondInstanceAsksAndStartedAnywayKeepsTheFirstsSettings)
{
    writeSettings("<MAP2D_GRID>0</MAP2D_GRID><MAP2D_MASSSTAB>1</MAP2D_MASSSTAB><FIELD_OF_VIEW>33</FIELD_OF_VIEW>"
                  "<LANGUAGE>1031</LANGUAGE><CHECKUPDATES>False</CHECKUPDATES><AUTOSAVECONFIG>True</AUTOSAVECONFIG>");
    start();
    ASSERT_TRUE(mapShown()) << "sky " << screen.count(skyTop, 2) << ", map " << screen.count(mapBackground);
    EXPECT_TRUE(std::filesystem::exists(settingsFolder + "/Ventora.lock"));

    // "Beenden" (the default button): the second ends at once, the first runs on.
    QProcess second;
    struct Ended {
        QProcess& process;
        ~Ended()
        {
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished(5000);
            }
        }
    } secondEnds { second };
    start(second);
    answerQuestionOf(second, XK_Return, {});
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second instance did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_TRUE(std::filesystem::exists(settingsFolder + "/Ventora.lock")) << "the first's lock stays";

    // "Trotzdem starten": both run.
    start(second);
    answerQuestionOf(second, XK_t, { XK_Alt_L });
    const Window secondWindow = activateMainWindowOf(second);
    ASSERT_NE(secondWindow, 0u) << "the second instance's main window did not appear";

    // The first shows the coordinate grid and ends: it writes its settings.
    const Window firstWindow = activateMainWindowOf(program);
    screen.key(XK_k, { XK_Control_L, XK_Alt_L });
    QThread::msleep(300);
    screen.close(firstWindow);
    ASSERT_TRUE(program.waitForFinished(20000)) << "the first instance did not end after its window was closed";
    EXPECT_EQ(program.exitCode(), 0);
    QDomDocument afterFirst;
    ASSERT_TRUE(afterFirst.setContent(readAll(settings)));
    ASSERT_EQ(
        afterFirst.documentElement().firstChildElement("GLOBAL_SETTINGS").firstChildElement("MAP2D_GRID").text(), "1");

    // The second hides the scale bar and ends.
    activateMainWindowOf(second);
    screen.key(XK_b, { XK_Control_L, XK_Alt_L });
    QThread::msleep(300);
    screen.close(secondWindow);
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second instance did not end after its window was closed";
    EXPECT_EQ(second.exitCode(), 0);

    QDomDocument saved;
    ASSERT_TRUE(saved.setContent(readAll(settings)));
    const QDomElement global = saved.documentElement().firstChildElement("GLOBAL_SETTINGS");
    EXPECT_EQ(global.firstChildElement("MAP2D_GRID").text(), "1") << "the first's change stays";
    EXPECT_EQ(global.firstChildElement("MAP2D_MASSSTAB").text(), "0") << "the second's change is written";
    EXPECT_EQ(global.firstChildElement("FIELD_OF_VIEW").text(), "33");
    EXPECT_EQ(QDir(QString::fromStdString(settingsFolder)).entryList(QDir::Files | QDir::Hidden),
        QStringList({ "Ventora.xml", "WindowLayout_de.xml" }));
}

// Ten rounds of Alt+V pairs, keys and clicks through the X server with a window manager running (a
// window manager that framed the full-screen view lets go of it only after a while, and a view
// moved too early came back as a window of its own over the ribbon).
TEST_F(VentoraWithWindowManagerTest, TenAltVPairsPutThe3DViewBackIntoTheMainWindowEveryTime)
{
    ASSERT_NO_FATAL_FAILURE(start3DPage());
    for (int round = 1; round <= 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(altVPair());
    }
    closeAndExpectZero();
}

// A window manager that lets go of the full-screen view only after the program has given up waiting
// for it (a loaded machine) must not leave the view hidden in the page: it goes back into the main
// window all the same, and the next pair works as ever.
TEST_F(VentoraWithWindowManagerTest, AWindowManagerSlowToLetGoOfTheFullScreenViewStillGetsItBack)
{
    ASSERT_NO_FATAL_FAILURE(start3DPage());
    {
        SCOPED_TRACE("held past the program's wait");
        ASSERT_NO_FATAL_FAILURE(altVPair([&] {
            holdManager([&] {
                screen.key(XK_v, { XK_Alt_L });
                waitFor([&] { return wrote("The window manager kept its frame around the full-screen view"); }, 15000,
                    &program);
                // And on for a while, whatever the load makes of the program's pace: a program that
                // did not wait for the manager has moved the view by then.
                QThread::msleep(1000);
            });
        }));
    }
    {
        SCOPED_TRACE("after");
        ASSERT_NO_FATAL_FAILURE(altVPair());
    }
    closeAndExpectZero();
}

} // namespace
