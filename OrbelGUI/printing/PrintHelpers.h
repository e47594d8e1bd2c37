#pragma once

class QImage;
class QLabel;
class QPainter;
class QRect;
class QString;
class QProgressDialog;
class QWidget;
class QButtonGroup;
class QPrinter;
class QRadioButton;

#include <memory>

// Which copyright text a print carries: the product's own line, or the copyright of the current 2D
// or 3D data basis (the product's line when none is current).
enum class CopyrightKind { Product = 0, Data2D = 1, Data3D = 2 };

// Draws the copyright line at the bottom left of a printed area: white lettering with a black
// outline, its baseline 20 pixels above y, starting near x. The font shrinks (from the painter's)
// until the line fits width - 15; at 4 points or less nothing is drawn (the painter then keeps the
// shrunk font). A page number above 0 is appended as " :          (n)". The painter's font size is
// restored afterwards.
void drawCopyright(QPainter* painter, int x, int y, int width, int pageNumber, CopyrightKind kind);
// The box (device pixels) that drawCopyright with these arguments covers, its outline included;
// empty when it draws nothing. The painter keeps its font.
QRect copyrightLineBox(QPainter* painter, int x, int y, int width, int pageNumber, CopyrightKind kind);

// Grey for greyscale printing: g = (11 R + 16 G + 5 B) / 32, opaque; size and format kept.
void toGrey(QImage& image);

// The picture smooth-scaled so that its longer side is at most longest pixels (itself when it is).
QImage reducedImage(const QImage& image, int longest);

// A picture printed in pieces scaled to width x height device pixels at (x, y): T source pixels
// cover at most tileSize device pixels; neighbouring pieces overlap by one source pixel, so that no
// gap shows. A target smaller than one piece both ways is drawn whole ("1 of 2" on the progress).
// Events are processed between pieces; false when the user cancelled in the progress dialog.
bool printImagePieces(QPainter& painter, const QImage& image, int x, int y, int width, int height,
    QProgressDialog* progress, int tileSize);

// The progress window of a print: no parent, a frameless tool window titled with the product's long
// name, "Daten einladen..." with "Abbrechen", 10000 steps, named "progress"; shown at 0 with the
// events processed once, centred over the print window that started the print (else over the main
// window, else on the screen). The icon comes from the main window when given.
std::unique_ptr<QProgressDialog> makePrintProgress(QWidget* mainWindow, QWidget* printWindow);

// The printer as the print windows name it: its name, or for the toolkit's printing into a PDF file
// (which has no name) the toolkit's own words for that with the file's name; empty while neither is
// set. showPrinterName puts it into the printer box's label, with the file's whole path as its tip.
QString printerDisplayName(const QPrinter* printer);
void showPrinterName(QLabel* label, const QPrinter* printer);

// Opens the painter on the printer for a print run. When it cannot be opened, a box without parent
// says why (no printer set up and no file chosen, a file that cannot be written, a target that is no
// regular file, a printer that does not answer) and the printer stays ready for the next print: a
// start that would leave it active, refusing every later setting, is not made. A print into a file
// goes to a fresh temporary beside it (platform::FileReplacement), under the printer's output file
// name until endPrinting or abortPrinting gives the printer the user's file name back.
bool beginPrinting(QPainter& painter, QPrinter* printer);

// Ends a print run that went well: the painter is closed (the page is printed), and a document
// printed into a file replaces the user's file only when it is whole, keeping the old file's mode and
// links. False when the printer or the file failed; a failed file is said in a box without parent
// (the old file stays as it was) and its temporary removed. Whatever this run did (a file that
// filled its disk included), the printer takes the next print as a fresh one, with its settings.
bool endPrinting(QPainter& painter, QPrinter* printer);

// Ends a failed or cancelled print run: the printer is aborted and the painter closed; a document
// printed into a file (which the abort cannot stop) goes with its temporary, and the user's file
// stays as it was. The printer takes the next print as a fresh one, as after endPrinting.
void abortPrinting(QPainter& painter, QPrinter* printer);

// The group box "Seitenorientierung" of the print windows, with the radio buttons "Hochformat"
// (object name "portrait", identifier 0, at 10, 20) and "Querformat" ("landscape", 1, at 170, 20),
// checked from the printer's orientation. Answers the button group; the buttons go to the outputs.
QButtonGroup* makeOrientationGroup(
    QWidget* parent, const QPrinter* printer, QRadioButton*& portrait, QRadioButton*& landscape);
