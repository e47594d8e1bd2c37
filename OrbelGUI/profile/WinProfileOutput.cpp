// Copy, save and print: chart pictures, curve texts, the data overview.
#include "OrbelGUI/profile/NQwtPlot.h"
#include "OrbelGUI/profile/ProfileSeries.h"
#include "OrbelGUI/profile/WinProfile.h"
#include "OrbelGUI/profile/WinProfileSelektor.h"
#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "geoobjects/xml/FileReplace.h"
#include "views/GuiHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <qwt_legend.h>
#include <qwt_plot_renderer.h>

namespace {

// Turns a chart's bit back into its index into charts. A value that equals no single chart's bit
// gives -1, which the callers take as "nothing chosen".
int chartKind(ProfileChartSet chart)
{
    for (int k = 0; k < profileChartCount; ++k)
        if (chart == chartBit(k))
            return k;
    return -1;
}

} // namespace

ProfileChartSet WinProfile::chooseVisibleChart()
{
    // Without any path there is nothing to choose from, so the user is not asked.
    if (selectors.isEmpty())
        return 0;
    return chooseProfileChart(visibleCharts(), this);
}

QList<WinProfileSelektor*> WinProfile::activeSelectors() const
{
    QList<WinProfileSelektor*> active;
    for (WinProfileSelektor* s : selectors)
        if (s->isShown())
            active.append(s);
    return active;
}

// Asks only when several paths are shown; a single one is returned at once. Null means that no
// path is shown or that the choice was cancelled, and callers must then stop quietly.
WinProfileSelektor* WinProfile::chooseActivePath()
{
    const QList<WinProfileSelektor*> active = activeSelectors();
    if (active.isEmpty())
        return nullptr;
    if (active.size() == 1)
        return active.front();
    QStringList names;
    for (WinProfileSelektor* s : active)
        names << s->series()->pathName();
    const QString chosen = promptItem(this, tr("Bitte wählen Sie die Strecke"),
        tr("Es sind mehrere Strecken aktiv, aber nur eine kann verwendet werden."), names, 0);
    if (chosen.isNull())
        return nullptr;
    // The prompt returns a name, not an index, so the first shown path of that name is taken.
    for (WinProfileSelektor* s : active)
        if (s->series()->pathName() == chosen)
            return s;
    return nullptr;
}

void WinProfile::showFailure(const QString& text)
{
    promptMessage(PromptIcon::Warning, this, tr("Fehler"), text);
}

// Draws the live chart widget onto a printer or picture. The kind must be a valid index, so
// callers have to sort out -1 beforehand.
void WinProfile::renderChart(int kind, QPaintDevice& target)
{
    NQwtPlot* plot = charts[kind];
    // The legend is put into the on-screen plot just for the rendering and removed at the end; the
    // plot owns it and deletes it when it is replaced by null.
    if (printLegend)
        plot->insertLegend(new QwtLegend, QwtPlot::BottomLegend);
    QwtPlotRenderer renderer;
    // The cast gives null for a picture, which selects the painter branch below. On a greyscale
    // printer the background is left out.
    QPrinter* printer = dynamic_cast<QPrinter*>(&target);
    if (printer && printer->colorMode() == QPrinter::GrayScale)
        renderer.setDiscardFlag(QwtPlotRenderer::DiscardBackground);
    if (printer) {
        renderer.renderTo(plot, *printer);
    } else {
        // Lives only in this block, so painting on the target has ended before the legend is
        // removed and the caller uses the picture.
        QPainter painter(&target);
        renderer.render(plot, &painter, QRectF(0, 0, target.width(), target.height()));
    }
    if (printLegend)
        plot->insertLegend(nullptr);
}

void WinProfile::slotCopy()
{
    // Must come before the choice and the rendering, which both work on the charts as they stand.
    bringChartsUpToDate();
    const int kind = chartKind(chooseVisibleChart());
    if (kind < 0)
        return;
    QImage picture(1024, 768, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before anything is drawn. The size is
    // fixed and does not follow the window.
    picture.fill(Qt::white);
    renderChart(kind, picture);
    QApplication::clipboard()->setImage(picture, QClipboard::Clipboard);
}

// Returns a null string on cancel and then leaves format and the remembered folder and name
// untouched. The format points to a string literal, so the caller need not free it.
QString WinProfile::chooseImageFile(const char*& format)
{
    QString filter;
    QString name = promptSaveFileNameAndFilter(nullptr, tr("Wählen Sie einen Dateinamen"),
        imageFolder + QStringLiteral("/") + imageName,
        QStringLiteral("Windows Bitmap (*.bmp);;JPEG-Image (*.jpg);;PNG-Image (*.png)"), &filter);
    if (name.isNull())
        return name;
    // The last suffix decides, so "profil.tour.png" is a PNG; a name without one gets the suffix of
    // the chosen filter (a bitmap when none is known).
    QString suffix = QFileInfo(name).suffix().toLower();
    // "tour" with the PNG filter becomes "tour.png"; a suffix that was typed wins over the filter.
    if (suffix.isEmpty()) {
        suffix = filter.contains(QStringLiteral("*.png")) ? QStringLiteral("png")
            : filter.contains(QStringLiteral("*.jpg"))    ? QStringLiteral("jpg")
                                                          : QStringLiteral("bmp");
        name += QLatin1Char('.') + suffix;
    }
    // The suffix is lower case by now, so "TOUR.PNG" counts as PNG too. Any suffix other than jpg
    // and png selects BMP.
    format = suffix == QStringLiteral("jpg") ? "JPEG" : suffix == QStringLiteral("png") ? "PNG" : "BMP";
    const QFileInfo info(name);
    // Kept as the proposal for the next dialog, even if writing the file fails afterwards.
    imageFolder = info.absolutePath();
    imageName = info.fileName();
    return name;
}

// The chart is chosen before the file name; cancelling either dialog ends the slot with nothing
// written and no message.
void WinProfile::slotSave()
{
    bringChartsUpToDate();
    const int kind = chartKind(chooseVisibleChart());
    if (kind < 0)
        return;
    const char* format = "BMP";
    const QString name = chooseImageFile(format);
    if (name.isNull())
        return;
    QImage picture(1024, 768, QImage::Format_RGB32);
    picture.fill(Qt::white);
    renderChart(kind, picture);
    if (!saveImageFile(picture, name, format))
        showFailure(tr("Diagramm konnte nicht gespeichert werden!"));
}

void WinProfile::slotPrint()
{
    bringChartsUpToDate();
    const int kind = chartKind(chooseVisibleChart());
    if (kind < 0)
        return;
    QPrinter printer(QPrinter::ScreenResolution);
    if (!askPrinter(printer))
        return;
    renderChart(kind, printer);
}

// The dialog works directly on the caller's printer. False means cancelled, and the caller must
// not start painting, as that would begin a print job.
bool WinProfile::askPrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, this);
    if (promptExecDialog(&dialog) != QDialog::Accepted)
        return false;
    // Set after the dialog: the page is landscape whatever was chosen there.
    printer.setDocName(tr("Diagramme"));
    printer.setCreator(QStringLiteral("Kartello GmbH"));
    printer.setPageOrientation(QPageLayout::Landscape);
    return true;
}

void WinProfile::slotPrinterSettings()
{
    QPrinter printer(QPrinter::ScreenResolution);
    QPrintDialog dialog(&printer, nullptr);
    promptExecDialog(&dialog);
}

QImage WinProfile::overviewPicture()
{
    QImage picture(1030, 540, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The width passed on only limits the name column, here to 153 pixels; the table itself grows
    // with its contents.
    paintDataOverview(&painter, 1025, 540);
    return picture;
}

void WinProfile::slotCopyData()
{
    bringChartsUpToDate();
    QApplication::clipboard()->setImage(overviewPicture(), QClipboard::Clipboard);
}

void WinProfile::slotExportData()
{
    bringChartsUpToDate();
    const char* format = "BMP";
    const QString name = chooseImageFile(format);
    if (name.isNull())
        return;
    if (!saveImageFile(overviewPicture(), name, format))
        showFailure(tr("Datenübersicht konnte nicht gespeichert werden!"));
}

void WinProfile::slotPrintData()
{
    bringChartsUpToDate();
    QPrinter printer(QPrinter::ScreenResolution);
    if (!askPrinter(printer))
        return;
    // Opened after askPrinter, because the landscape orientation has to be set before painting
    // begins. The page rectangle is the printable area in printer pixels.
    QPainter painter(&printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    paintDataOverview(&painter, page.width(), page.height());
}

// Builds a table of two columns, separated by tabs and with Windows line ends. The flag ok turns
// true only at the end, so an empty result can be told from a finished text.
QString WinProfile::curveText(WinProfileSelektor* selector, ProfileChartSet chart, bool& ok) const
{
    ok = false;
    const int kind = chartKind(chart);
    ProfileSeries* series = selector->series();
    const auto x = series->xValues(xAxisIsTime, false);
    const auto values = series->values(chart, kind == ChartSpeed && paceMode, false);
    // The test for kind has to precede titles[kind], which a -1 would read out of bounds.
    if (kind < 0 || !x || !values)
        return QString();
    // In the order of the chart indices, since chartKind picks the entry; only the speed title is
    // replaced in pace mode.
    static const char* const titles[6] = { "Hoehe (m)", "Steigung (%)", "Geschwindigkeit (km/h)", "Pulsprofil (1/min)",
        "Leistungsprofil (Watt)", "Trittfrequenz / Drehzahl (1/min)" };
    const QString title = kind == ChartSpeed && paceMode ? tr("Pace (Min/km)") : tr(titles[kind]);
    QString text = (xAxisIsTime ? QStringLiteral("Min") : QStringLiteral("km")) + QLatin1Char('\t') + title
        + QStringLiteral("\r\n");
    // Stops at the shorter of the two lists. Unlike QLocale in the read-out, asprintf writes a
    // decimal point under every locale: 1.234 and 215.67 give "1.23", a tab and "215.7".
    for (std::size_t i = 0; i < values->size() && i < x->size(); ++i)
        text += QString::asprintf("%.2f\t%.1f\r\n", (*x)[i], (*values)[i]);
    ok = true;
    return text;
}

// Shared by copying and saving. A cancelled choice returns false without a message; the given
// failure text appears only when the chosen curve yields no text.
bool WinProfile::chooseCurveText(QString& text, const QString& failure)
{
    bringChartsUpToDate();
    WinProfileSelektor* selector = chooseActivePath();
    if (!selector)
        return false;
    const ProfileChartSet chart = selector->chooseChart(xAxisIsTime);
    if (!chart)
        return false;
    bool ok = false;
    text = curveText(selector, chart, ok);
    if (!ok)
        showFailure(failure);
    return ok;
}

void WinProfile::slotCopyASCII()
{
    QString text;
    // The clipboard keeps its old contents unless a complete text was produced.
    if (chooseCurveText(text, tr("Der Kopiervorgang ist fehlgeschlagen!")))
        QApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void WinProfile::slotSaveASCII()
{
    QString text;
    if (!chooseCurveText(text, tr("Der Vorgang ist fehlgeschlagen!")))
        return;
    QString name = promptSaveFileName(nullptr, tr("Wählen Sie einen Dateinamen"),
        textFolder + QStringLiteral("/") + textName_, QStringLiteral("Textdateien (*.txt);;Alle Dateien (*.*)"));
    if (name.isNull())
        return;
    // Comes before the QFileInfo, so that the remembered name and the written file carry the same
    // suffix.
    ensureFileSuffix(name, QStringLiteral(".txt"));
    const QFileInfo info(name);
    textFolder = info.absolutePath();
    textName_ = info.fileName();
    // One byte per character: only Latin-1 characters survive, which matters for any translated
    // title.
    if (replaceFileContents(name, text.toLatin1()) != FileReplaceResult::Done)
        showFailure(tr("Datei konnte nicht gespeichert werden!"));
}

void WinProfile::slotClose()
{
    // The window is only hidden, so its paths, marker and remembered folders are still there when
    // it is shown again.
    hide();
}
