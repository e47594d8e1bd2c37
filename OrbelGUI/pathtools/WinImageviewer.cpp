/*
 * Shows a portal photo in a scrollable label, with its details as text below. setPhoto asks the
 * source which sizes exist, stores the parts of the file name and calls showSize, which loads one
 * size and resets the zoom. The size buttons also lead to showSize, while the zoom buttons only
 * stretch the picture already loaded, through scaleImage. Size codes are single bits, so one
 * integer can hold the set of available sizes. The source pointer is kept for later size changes,
 * so the source must outlive its use here.
 */
#include "OrbelGUI/pathtools/WinImageviewer.h"

#include "app/ShellUtilities.h"
#include "photos/Photo.h"
#include "photos/PortalImageSource.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {
// "GUI_Imageviewer" is the translation context of the form's texts; the detail lines in setPhoto
// use tr and so the class's own context.
QString trForm(const char* text)
{
    return QCoreApplication::translate("GUI_Imageviewer", text);
}

// Gives the part of the file name between base name and extension, dot included: base "a" and
// extension "jpg" give "a_M.jpg" for code 2 and "a.jpg" for code 8. The extension is therefore
// expected without a dot. Null marks an unknown code.
const char* sizeSuffix(int code)
{
    switch (code) {
    case 1:
        return "_S.";
    case 2:
        return "_M.";
    case 4:
        return "_L.";
    case 8:
        return ".";
    default:
        return nullptr;
    }
}

// The date text "yyyy-MM-dd HH:mm:ss" in the system's short form; empty when it does not parse.
QString shortDate(const std::string& text)
{
    // The text must match the pattern in full; a date without a time yields an invalid value and
    // so an empty result, which makes setPhoto leave the line out.
    const QDateTime time
        = QDateTime::fromString(QString::fromUtf8(text.c_str()), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return time.isValid() ? QLocale::system().toString(time, QLocale::ShortFormat) : QString();
}

// Reads the bytes as UTF-8 and replaces the HTML special characters, so "a<b" becomes "a&lt;b" and
// appears in the text pane as it was written.
QString escaped(const std::string& text)
{
    return QString::fromUtf8(text.c_str()).toHtmlEscaped();
}
} // namespace

void Ui_GUI_Imageviewer::setupUi(QMainWindow* window)
{
    // The constructor may already have set a name of the caller's choice; it is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("GUI_Imageviewer"));
    window->resize(304, 530);
    // The actions belong to the window, which deletes them. The toolbar only displays them.
    auto action = [window](const char* name, const char* icon, bool checkable) {
        auto* a = new QAction(window);
        a->setObjectName(QString::fromLatin1(name));
        a->setIcon(QIcon(QString::fromUtf8(icon)));
        a->setCheckable(checkable);
        return a;
    };
    actionOriginal = action("actionOriginal", ":/Orbel_Icons/Orbel_Icons/bild_ansicht_ original.png", true);
    actionLarge = action("actionLarge", ":/Orbel_Icons/Orbel_Icons/bild_ansicht_ gross.png", true);
    actionMedium = action("actionMedium", ":/Orbel_Icons/Orbel_Icons/bild_ansicht_ mittel.png", true);
    actionSmall = action("actionSmall", ":/Orbel_Icons/Orbel_Icons/bild_ansicht_klein.png", true);
    actionZoomIn = action("actionZoomIn", ":/Orbel_Icons/Orbel_Icons/lupe_in.png", false);
    actionZoomOut = action("actionZoomOut", ":/Orbel_Icons/Orbel_Icons/lupe_out.png", false);
    actionZoomOriginal = action("actionZoomOriginal", ":/Orbel_Icons/Orbel_Icons/Haus.png", false);
    actionLocr = action("actionLocr", ":/Orbel_Icons/Orbel_Icons/locr.png", false);
    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    auto* layout = new QVBoxLayout(centralwidget);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    splitter = new QSplitter(Qt::Vertical, centralwidget);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setChildrenCollapsible(false);
    scrollArea = new QScrollArea(splitter);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setAlignment(Qt::AlignCenter);
    scrollArea->setWidgetResizable(true);
    // Created without a parent because setWidget below makes the scroll area its owner.
    labelPicture = new QLabel();
    labelPicture->setObjectName(QStringLiteral("labelPicture"));
    labelPicture->setGeometry(0, 0, 283, 59);
    labelPicture->setAlignment(Qt::AlignCenter);
    scrollArea->setWidget(labelPicture);
    splitter->addWidget(scrollArea);
    textEdit = new QTextEdit(splitter);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    splitter->addWidget(textEdit);
    layout->addWidget(splitter);
    window->setCentralWidget(centralwidget);
    statusbar = new QStatusBar(window);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    window->setStatusBar(statusbar);
    toolBar = new QToolBar(window);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    toolBar->addActions({ actionOriginal, actionLarge, actionMedium, actionSmall });
    toolBar->addSeparator();
    toolBar->addActions({ actionZoomIn, actionZoomOut, actionZoomOriginal });
    toolBar->addSeparator();
    toolBar->addAction(actionLocr);
    retranslateUi(window);
}

void Ui_GUI_Imageviewer::retranslateUi(QMainWindow* window)
{
    window->setWindowTitle(trForm("Bildbetrachter"));
    const struct {
        QAction* action;
        const char* text;
        const char* tip;
    } texts[] = {
        { actionOriginal, "Original", "Original" },
        { actionLarge, "Large", "Groß" },
        { actionMedium, "Medium", "Mittel" },
        { actionSmall, "Small", "Klein" },
        { actionZoomIn, "Vergrössern", nullptr },
        { actionZoomOut, "Verkleinern", nullptr },
        { actionZoomOriginal, "Originalgröße", nullptr },
        { actionLocr, "Locr", "Locr Homepage" },
    };
    // A null tip leaves the tool tip to Qt, which then uses the action's text.
    for (const auto& t : texts) {
        t.action->setText(trForm(t.text));
        if (t.tip)
            t.action->setToolTip(trForm(t.tip));
    }
    toolBar->setWindowTitle(trForm("toolBar"));
    toolBar->setToolTip(QString());
}

WinImageviewer::WinImageviewer(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    // Must come before setupUi, which fills in the default name only when none is set.
    if (name)
        setObjectName(QString::fromLatin1(name));
    setupUi(this);
    // Gives nearly all the height to the picture. The text pane still keeps its minimum height,
    // since setupUi made the panes non-collapsible.
    splitter->setSizes({ 200, 5 });
    // Zooming relies on this line and the next: the pixmap stretches to the label's size, and the
    // scroll area leaves that size alone, so resizing the label scales the picture and brings up
    // scroll bars when it no longer fits.
    labelPicture->setScaledContents(true);
    scrollArea->setWidgetResizable(false);
    actionLocr->setVisible(false);
    // triggered is not emitted by setChecked, so showSize can update the check marks without
    // calling these slots again.
    connect(actionSmall, &QAction::triggered, this, &WinImageviewer::slotSmallView);
    connect(actionMedium, &QAction::triggered, this, &WinImageviewer::slotMediumView);
    connect(actionLarge, &QAction::triggered, this, &WinImageviewer::slotLargeView);
    connect(actionOriginal, &QAction::triggered, this, &WinImageviewer::slotOriginalView);
    connect(actionZoomIn, &QAction::triggered, this, &WinImageviewer::slotZoomIn);
    connect(actionZoomOut, &QAction::triggered, this, &WinImageviewer::slotZoomOut);
    connect(actionZoomOriginal, &QAction::triggered, this, &WinImageviewer::slotZoomOriginal);
    connect(actionLocr, &QAction::triggered, this, &WinImageviewer::slotLocr);
}

bool WinImageviewer::setPhoto(PortalImageSource* source, const Photo* photo)
{
    if (!source || !photo)
        return false;
    const std::string server = photo->getServerHost();
    // An empty host is passed as null. The result is a bit set of the size codes: 5 means small
    // (1) and large (4).
    const int sizes = source->probePortalImageSizes(
        photo->getServerPath() + photo->getFileName(), photo->getFileExtension(), server.empty() ? nullptr : &server);
    // Tested before any member changes, so after a failure the viewer still works with the
    // previous photo.
    if (sizes == 0)
        return false;
    // These members must be in place before the loop below, because showSize builds the file name
    // from them and loads through photoSource.
    photoSource = source;
    folder = photo->getServerPath();
    baseName = photo->getFileName();
    host = server;
    extension = photo->getFileExtension();
    availableSizes = sizes;
    actionSmall->setEnabled(sizes & 1);
    actionMedium->setEnabled(sizes & 2);
    actionLarge->setEnabled(sizes & 4);
    actionOriginal->setEnabled(sizes & 8);
    // Starts at the size shown last and halves the code down to 1: with currentSize 8 and sizes 5,
    // code 8 misses and 4 is shown. showSize records the size it shows, so the next photo starts
    // from there. The break keeps smaller sizes from replacing the picture.
    for (int code = currentSize; code >= 1; code /= 2)
        if (sizes & code) {
            showSize(code);
            break;
        }
    zoomFactor = 1.0;
    // A factor of 1.0 changes no zoom or scroll position; it fits the label to the pixmap and
    // refreshes the zoom buttons.
    scaleImage(1.0);

    // The photo's texts come from the portal and from photo sets: shown as text, never as markup.
    QString html = QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><meta http-equiv=\"Content-Type\" "
        "content=\"text/html; charset=utf-8\" /><style type=\"text/css\">\np, li { white-space: pre-wrap; }\n"
        "</style></head><body style=\" font-family:'MS Shell Dlg 2'; font-size:8.25pt; font-weight:400; "
        "font-style:normal;\">\n<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
        "-qt-block-indent:0; text-indent:0px;\">");
    // The title line is written even when the title is empty; the lines after it appear only when
    // they have content.
    html += tr("Bildtitel: ") + escaped(photo->getTitle()) + "<br/>";
    if (!photo->getPlaceName().empty())
        html += tr("Ortsname: ") + escaped(photo->getPlaceName()) + "<br/>";
    const QString created = shortDate(photo->getCreationTime());
    if (!created.isEmpty())
        html += tr("Erstellt am: ") + created + "<br/>";
    const QString submitted = shortDate(photo->getUploadTime());
    if (!submitted.isEmpty())
        html += tr("Hochgeladen am: ") + submitted + "<br/>";
    if (!photo->getUserName().empty())
        html += tr("Hochgeladen von: ") + escaped(photo->getUserName()) + "<br/><br/>";
    if (!photo->getDescription().empty())
        html += tr("Bildbeschreibung: ") + escaped(photo->getDescription()) + "<br/>";
    html += QStringLiteral("</p></body></html>");
    // Replaces the whole text, so no details of the previous photo remain.
    textEdit->setHtml(html);
    // Kept for slotLocr, which may run long after the photo object was passed in.
    link = photo->getPageUrl();
    actionLocr->setVisible(photo->getSource() == 1);
    return true;
}

void WinImageviewer::showSize(int code)
{
    const char* suffix = sizeSuffix(code);
    if (!suffix)
        return;
    // Before the first photo there is no source. The call then only records the size, so
    // showSize(4) makes the first setPhoto start its search at large.
    if (photoSource) {
        const QImage image
            = photoSource->loadPortalImage(folder + baseName + suffix + extension, host.empty() ? nullptr : &host);
        labelPicture->setPixmap(QPixmap::fromImage(image));
        // Gives the label the pixmap's own size, which is what zoom factor 1.0 means.
        labelPicture->adjustSize();
        zoomFactor = 1.0;
        actionZoomIn->setEnabled(true);
        actionZoomOut->setEnabled(true);
    }
    // Clicking a checkable action toggles it first. Setting all four marks here restores the check
    // when the current size is clicked again and clears the others, as the actions are not in a
    // group.
    actionSmall->setChecked(code == 1);
    actionMedium->setChecked(code == 2);
    actionLarge->setChecked(code == 4);
    actionOriginal->setChecked(code == 8);
    labelPicture->adjustSize();
    zoomFactor = 1.0;
    currentSize = code;
}

void WinImageviewer::scaleImage(double factor)
{
    zoomFactor *= factor;
    // The size is worked out from the pixmap and the total zoom, not from the label's present
    // size, so rounding does not build up: 600 x 400 enlarged twice by 1.2 has zoom 1.44 and
    // becomes 864 x 576.
    const QSize size = labelPicture->pixmap(Qt::ReturnByValue).size();
    labelPicture->resize(static_cast<int>(std::lround(size.width() * zoomFactor)),
        static_cast<int>(std::lround(size.height() * zoomFactor)));
    // Follows the resize because the bars' ranges depend on the label's size and setValue bounds
    // to the range.
    adjustScrollBar(scrollArea->horizontalScrollBar(), factor);
    adjustScrollBar(scrollArea->verticalScrollBar(), factor);
    // The limits act through the buttons; the factor itself is not bounded. Starting at 1.0, six
    // enlargements reach about 2.99 and allow a seventh, to about 3.58; five reductions reach
    // about 0.328 and disable the button.
    actionZoomIn->setEnabled(zoomFactor < 3.0);
    actionZoomOut->setEnabled(zoomFactor > 0.333);
}

// Keeps the middle of the view in place. With value 100, page 200 and factor 1.2 the middle is 200
// and moves to 240, so the new value is 120 + 20 = 140.
void WinImageviewer::adjustScrollBar(QScrollBar* bar, double factor)
{
    bar->setValue(static_cast<int>(factor * bar->value() + (factor - 1) * bar->pageStep() / 2));
}

void WinImageviewer::slotSmallView()
{
    showSize(1);
}
void WinImageviewer::slotMediumView()
{
    showSize(2);
}
void WinImageviewer::slotLargeView()
{
    showSize(4);
}
void WinImageviewer::slotOriginalView()
{
    showSize(8);
}
void WinImageviewer::slotZoomIn()
{
    scaleImage(1.2);
}
// Does not exactly undo slotZoomIn: 1.2 times 0.8 is 0.96. slotZoomOriginal returns to 1.0.
void WinImageviewer::slotZoomOut()
{
    scaleImage(0.8);
}

// Goes back to the size of the loaded pixmap without loading again; the chosen size code stays.
// Both buttons can be enabled because 1.0 lies between the two zoom limits.
void WinImageviewer::slotZoomOriginal()
{
    zoomFactor = 1.0;
    labelPicture->adjustSize();
    actionZoomIn->setEnabled(true);
    actionZoomOut->setEnabled(true);
}

void WinImageviewer::slotLocr()
{
    // The link is empty until a photo is set, and also when the photo has no page address; nothing
    // is opened then.
    if (!link.empty())
        openInBrowser(link.c_str(), 1);
}
