#include "OrbelGUI/printing/PrintHelpers.h"

#include "app/Prompt.h"
#include "app/VersionControl.h"
#include "platform/files/FileReplacement.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

namespace {

QString copyrightText(CopyrightKind kind)
{
    VersionControl* product = VersionControl::instance();
    switch (kind) {
    case CopyrightKind::Data2D:
        return QString::fromUtf8(product->copyrightText2D());
    case CopyrightKind::Data3D:
        return QString::fromUtf8(product->copyrightText3D());
    case CopyrightKind::Product:
        break;
    }
    return QString::fromUtf8(product->copyright());
}

// The point size at which the line fits width - 15 with the painter's font, shrinking from its
// size; 4 or less when it fits at no size that is drawn.
int fittedCopyrightSize(const QPainter* painter, const QString& line, int width)
{
    QFont font = painter->font();
    int size = font.pointSize();
    auto measure = [&] {
        const QRect r = QFontMetrics(font, painter->device()).boundingRect(line);
        return r.right() - r.left() + 1;
    };
    while (measure() > width - 15) {
        if (size <= 4)
            return size;
        --size;
        font.setPointSize(size);
    }
    return size;
}

QString copyrightLine(const QString& line, int pageNumber)
{
    return pageNumber > 0 ? QStringLiteral("%1 :          (%2)").arg(line).arg(pageNumber) : line;
}

} // namespace

QRect copyrightLineBox(QPainter* painter, int x, int y, int width, int pageNumber, CopyrightKind kind)
{
    if (!painter || !painter->device())
        return QRect();
    const QString line = copyrightText(kind);
    const int size = fittedCopyrightSize(painter, line, width);
    if (size <= 4)
        return QRect();
    const QFont before = painter->font();
    QFont font = before;
    font.setPointSize(size);
    painter->setFont(font);
    const QString text = copyrightLine(line, pageNumber);
    // Laid out as drawText lays it out from its baseline at (x + 10, y - 20), with the ink that may
    // reach past the characters' boxes.
    const QFontMetrics metrics = painter->fontMetrics();
    const QRect white = painter->boundingRect(QRect(x + 10, y - 20 - metrics.ascent(), 0, 0),
                            Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text)
        | metrics.tightBoundingRect(text).translated(x + 10, y - 20);
    painter->setFont(before);
    // The black outline reaches one pixel further each way.
    return white.adjusted(-1, -1, 1, 1);
}

void drawCopyright(QPainter* painter, int x, int y, int width, int pageNumber, CopyrightKind kind)
{
    if (!painter)
        return;
    const QString line = copyrightText(kind);
    const int baseline = y - 20;
    painter->setPen(QColor(0, 0, 0, 255));
    painter->setBrush(QBrush(QColor(0, 0, 0, 255), Qt::SolidPattern));
    QFont font = painter->font();
    const int remembered = font.pointSize();
    const int size = fittedCopyrightSize(painter, line, width);
    if (size <= 4) {
        // As a shrinking that got nowhere leaves it: the painter keeps the smallest size tried.
        if (size < remembered) {
            font.setPointSize(size);
            painter->setFont(font);
        }
        return;
    }
    font.setPointSize(size);
    painter->setFont(font);
    const QString text = copyrightLine(line, pageNumber);
    for (int j = -1; j <= 1; ++j)
        for (int i = 0; i <= 2; ++i)
            painter->drawText(x + 9 + i, baseline + j, text);
    painter->setPen(QColor(255, 255, 255, 255));
    painter->setBrush(QBrush(QColor(255, 255, 255, 255), Qt::SolidPattern));
    painter->drawText(x + 10, baseline, text);
    font.setPointSize(remembered);
    painter->setFont(font);
}

QImage reducedImage(const QImage& image, int longest)
{
    const int side = std::max(image.width(), image.height());
    if (side <= longest)
        return image;
    const double f = static_cast<double>(longest) / side;
    return image.scaled(static_cast<int>(image.width() * f), static_cast<int>(image.height() * f),
        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void toGrey(QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int g = (11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) / 32;
            image.setPixel(x, y, qRgba(g, g, g, 255));
        }
}

bool printImagePieces(QPainter& painter, const QImage& image, int x, int y, int width, int height,
    QProgressDialog* progress, int tileSize)
{
    if (image.isNull())
        return false;
    if (progress)
        progress->setLabelText(QCoreApplication::translate("WinPrintDialog", "Druckvorgang..."));
    const double sx = static_cast<double>(width) / image.width();
    const double sy = static_cast<double>(height) / image.height();
    const int t = std::max(1, static_cast<int>(tileSize / std::max(sx, sy)));
    if (width < t && height < t) {
        if (progress) {
            progress->setMaximum(2);
            progress->setValue(1);
        }
        painter.drawImage(x, y, image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return true;
    }
    const int nx = image.width() / t;
    const int ny = image.height() / t;
    if (progress) {
        progress->setMaximum((nx + 1) * (ny + 1) + 1);
        progress->setValue(0);
    }
    int step = 0;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            if (progress)
                progress->setValue(++step);
            QApplication::processEvents();
            if (progress && progress->wasCanceled())
                return false;
            // Neighbouring pieces overlap by one source pixel, so that no gap shows when scaled.
            const int pw = i == nx ? image.width() - nx * t : t + 1;
            const int ph = j == ny ? image.height() - ny * t : t + 1;
            const int tw = static_cast<int>(pw * sx);
            const int th = static_cast<int>(ph * sy);
            if (pw <= 0 || ph <= 0 || tw <= 0 || th <= 0)
                continue;
            const QImage piece = image.copy(i * t, j * t, pw, ph);
            painter.drawImage(static_cast<int>(x + t * sx * i), static_cast<int>(y + t * sy * j),
                piece.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    return true;
}

std::unique_ptr<QProgressDialog> makePrintProgress(QWidget* mainWindow, QWidget* printWindow)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("WinPrintDialog", text); };
    auto progress = std::make_unique<QProgressDialog>(tr("Daten einladen..."), tr("Abbrechen"), 0, 10000, nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setModal(true);
    progress->setWindowTitle(
        QString::fromUtf8(static_cast<Product*>(VersionControl::instance())->productNameInLanguage()));
    if (mainWindow)
        progress->setWindowIcon(mainWindow->windowIcon());
    progress->setMinimumDuration(0);
    // A frameless window is placed by no window manager: it goes where the print window stood (the
    // print window hides before it prints, keeping its place).
    progress->adjustSize();
    QRect over = printWindow ? printWindow->frameGeometry() : QRect();
    if (over.isEmpty() && mainWindow)
        over = mainWindow->frameGeometry();
    if (over.isEmpty())
        if (QScreen* screen = QGuiApplication::primaryScreen())
            over = screen->availableGeometry();
    progress->move(over.center() - QPoint(progress->width() / 2, progress->height() / 2));
    progress->setValue(0);
    progress->show();
    QApplication::processEvents();
    return progress;
}

QButtonGroup* makeOrientationGroup(
    QWidget* parent, const QPrinter* printer, QRadioButton*& portrait, QRadioButton*& landscape)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("WPrinter", text); };
    auto* box = new QGroupBox(tr("Seitenorientierung"), parent);
    box->setMinimumHeight(50);
    auto* group = new QButtonGroup(box);
    portrait = new QRadioButton(tr("Hochformat"), box);
    portrait->setObjectName(QStringLiteral("portrait"));
    portrait->move(10, 20);
    landscape = new QRadioButton(tr("Querformat"), box);
    landscape->setObjectName(QStringLiteral("landscape"));
    landscape->move(170, 20);
    group->addButton(portrait, 0);
    group->addButton(landscape, 1);
    const bool isLandscape = printer && printer->pageLayout().orientation() == QPageLayout::Landscape;
    portrait->setChecked(!isLandscape);
    landscape->setChecked(isLandscape);
    if (parent->layout())
        parent->layout()->addWidget(box);
    return group;
}

QString printerDisplayName(const QPrinter* printer)
{
    if (!printer)
        return QString();
    if (!printer->printerName().isEmpty())
        return printer->printerName();
    if (printer->outputFormat() != QPrinter::PdfFormat || printer->outputFileName().isEmpty())
        return QString();
    return QCoreApplication::translate("QPrintDialog", "Print to File (PDF)") + QStringLiteral(": ")
        + QFileInfo(printer->outputFileName()).fileName();
}

void showPrinterName(QLabel* label, const QPrinter* printer)
{
    if (!label)
        return;
    label->setText(printerDisplayName(printer));
    const QString file = printer ? printer->outputFileName() : QString();
    label->setToolTip(file.isEmpty() ? QString() : QDir::toNativeSeparators(file));
}

namespace {

// A print into a file goes to a fresh temporary beside the user's file, under the printer's output
// file name while the run lasts; the user's file is replaced only by a whole document, and the
// printer gets the user's file name back when the run ends.
struct PrintIntoFile {
    QString userFile;
    std::unique_ptr<platform::FileReplacement> replacement;
};

// The runs into files under way, by printer. GUI thread only, as all printing.
std::map<const QPrinter*, PrintIntoFile>& printsIntoFiles()
{
    static std::map<const QPrinter*, PrintIntoFile> runs;
    return runs;
}

// The run into a file that the printer has under way, taken out of the list (none: no replacement);
// the printer names the user's file again.
PrintIntoFile takePrintIntoFile(QPrinter* printer)
{
    PrintIntoFile run;
    auto& runs = printsIntoFiles();
    const auto found = runs.find(printer);
    if (found == runs.end())
        return run;
    run = std::move(found->second);
    runs.erase(found);
    printer->setOutputFileName(run.userFile);
    return run;
}

// Whether the document the toolkit's PDF engine wrote is whole. The engine does not report a write
// that failed (a full disk): the document then lacks its end, or what it wrote stands elsewhere than
// the cross-reference table, whose offsets the engine counts as it writes, says.
bool printedDocumentWhole(const std::string& path)
{
    QFile file(QFile::decodeName(path.c_str()));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const qint64 tailSize = std::min<qint64>(size, 1024);
    if (!file.seek(size - tailSize))
        return false;
    const QByteArray tail = file.read(tailSize);
    static const QByteArray end("\n%%EOF\n");
    static const QByteArray start("startxref\n");
    const int at = tail.lastIndexOf(start);
    if (!tail.endsWith(end) || at < 0)
        return false;
    const int number = at + start.size();
    bool read = false;
    const qint64 xref = tail.mid(number, tail.size() - end.size() - number).toLongLong(&read);
    if (!read || xref < 0 || xref > size - 5 || !file.seek(xref))
        return false;
    return file.read(5) == "xref\n";
}

// The toolkit's PDF engine keeps a write that failed (a full disk) in the state of its stream, which
// then takes no byte of any later document: every print after one failed file would be empty. A
// print run that is over leaves the printer a fresh engine; a change of the PDF version makes one,
// with every setting the user chose (paper, orientation, colour, resolution, the file).
void renewPrintEngine(QPrinter* printer)
{
    if (!printer || printer->paintingActive())
        return;
    const QPrinter::PdfVersion version = printer->pdfVersion();
    printer->setPdfVersion(version == QPrinter::PdfVersion_1_4 ? QPrinter::PdfVersion_1_6 : QPrinter::PdfVersion_1_4);
    printer->setPdfVersion(version);
}

QString printTr(const char* text)
{
    return QCoreApplication::translate("WinPrintDialog", text);
}

QString cannotWriteText(const QString& file)
{
    return printTr("Die Datei \"%1\" kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(file));
}

} // namespace

bool beginPrinting(QPainter& painter, QPrinter* printer)
{
    if (!printer)
        return false;
    // A run that its window neither ended nor aborted gives the printer its file name back.
    takePrintIntoFile(printer);
    QString reason;
    const QString file = printer->outputFileName();
    // Without a printer set up the toolkit's printer prints into a PDF file. Begun without a file
    // name, it fails and stays active, refusing every later setting (also the choice of a file), so
    // that no print of the run would work again: such a print is not begun.
    if (printer->outputFormat() == QPrinter::PdfFormat && file.isEmpty()) {
        reason = printTr("Es ist kein Drucker eingerichtet. Wählen Sie unter \"Einstellungen\" einen Drucker oder "
                         "den Druck in eine Datei.");
    } else if (!file.isEmpty()) {
        // Printing into the user's file itself would cut it at the start, and the toolkit's engine
        // tells a failure to open it only on the console. The temporary tells first whether the file
        // can be written (a target that is no regular file or one the user may not write, a folder
        // that is missing or read-only) and cuts nothing.
        auto replacement = std::make_unique<platform::FileReplacement>(QFile::encodeName(file).toStdString());
        reason = cannotWriteText(file);
        if (replacement->open()) {
            // Its name has no ".pdf" at the end: the printer keeps its output format.
            printer->setOutputFileName(QFile::decodeName(replacement->temporaryPath().c_str()));
            if (painter.begin(printer)) {
                printsIntoFiles()[printer] = PrintIntoFile { file, std::move(replacement) };
                return true;
            }
            printer->setOutputFileName(file);
        }
    } else if (painter.begin(printer)) {
        return true;
    } else {
        reason = printTr("Der Drucker \"%1\" antwortet nicht.").arg(printer->printerName());
    }
    renewPrintEngine(printer);
    promptMessage(
        PromptIcon::Warning, nullptr, printTr("Fehler"), printTr("Der Druck konnte nicht begonnen werden. ") + reason);
    return false;
}

bool endPrinting(QPainter& painter, QPrinter* printer)
{
    const bool ended = painter.end();
    if (!printer)
        return ended;
    renewPrintEngine(printer);
    PrintIntoFile run = takePrintIntoFile(printer);
    if (!run.replacement)
        return ended;
    platform::FileReplacement& replacement = *run.replacement;
    if (ended && printedDocumentWhole(replacement.temporaryPath()) && platform::commitInPlace(replacement))
        return true;
    // The new file is in place when only its folder could not be flushed.
    const bool kept = replacement.status() != platform::FileReplacement::Status::FolderNotFlushed;
    replacement.discard();
    QString text = printTr("Der Druck konnte nicht beendet werden. ") + cannotWriteText(run.userFile);
    if (kept && QFileInfo::exists(run.userFile))
        text += printTr(" Die bisherige Datei bleibt unverändert.");
    promptMessage(PromptIcon::Warning, nullptr, printTr("Fehler"), text);
    return false;
}

void abortPrinting(QPainter& painter, QPrinter* printer)
{
    if (printer)
        printer->abort();
    painter.end();
    // The document printed so far goes with its temporary; the user's file stays as it was.
    if (printer) {
        renewPrintEngine(printer);
        takePrintIntoFile(printer);
    }
}
