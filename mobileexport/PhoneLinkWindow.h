#pragma once

#include "mobileexport/Connection.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <functional>

class Path;
class QBuffer;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;

// The window that links the program with a phone app: searches for the phone (broadcasting every
// 300 ms), pairs by the code the phone shows, then sends the map section and lines or fetches the
// phone's tours. The iPhone and Android windows differ only in their texts and one button.
//
// Only the window that started the last search hears the link's messages, and only those its state
// expects: the code while it searches, connects or pairs (shown), the tour list after it asked for
// one. Anything else from the phone is dropped. Boxes go through the prompt layer. GUI thread only.
class PhoneLinkWindow : public QWidget {
    Q_OBJECT
public:
    ~PhoneLinkWindow() override;

    // Starts a search: takes the link over, drops a phone socket left over, shows the search page.
    void startSearch();
    void setStateText(const QString& text);
    QString stateText() const;
    int currentPage() const;

    // How the map section reaches the phone: writes the map message into the buffer (the object
    // manager's map export for phones); false when it failed. Without one no map is sent.
    void setMapExport(std::function<bool(QBuffer*)> exporter) { mapExport = std::move(exporter); }

    // False when no phone is connected; otherwise whether the link took the text.
    bool sendToPhone(const QString& text);
    // The steps of an action.
    bool sendMap();
    bool sendLines();
    // Ends the transfer of an action: waits, showing progress from 100 bytes still to go on (with a
    // cancel button), until the phone has taken everything, says goodbye and waits for the phone's
    // close; answers what the phone is known to have.
    Connection::TransferOutcome waitForTransfer();
    void updateLineChoice();

    QString saveTourMessage(Path* path) const;
    // Imports the tours of a "TOURLISTRESPONSE" text and tells the count in a box.
    void importTourList(const QString& message);
    // The phone's answer was longer than the connection takes a line.
    void messageTooLong();
    // The phone ended the connection; said when the window awaited its tours.
    void phoneGone();
    // The box of the lines the window did not know, one for a burst of them: the first line with
    // its command, or how many came and the start of the first.
    void tellUnknownLines();
    static constexpr int maxShownUnknownLine = 500;

    int pairingCode() const { return code; }
    bool isAwaitingTours() const { return awaitingTours; }

    // The form.
    QLabel* label;
    QFrame* frame;
    QLabel* label_State;
    QStackedWidget* stackedWidget;
    QLabel* label_2;
    QProgressBar* progressBar;
    QLabel* label_4;
    QLabel* label_Code;
    QLineEdit* editCode;
    QLabel* label_3;
    QRadioButton* radio_All;
    QRadioButton* radio_Map;
    QRadioButton* radio_Lines;
    QRadioButton* radio_GetLines;
    QPushButton* buttonContinue;
    QPushButton* buttonCancel;

public slots:
    void slotTimer();
    void slotCancel();
    void slotCode();
    void newDataInBuffer();
    void parseCMD(QString text);
    void slotContinue();
    void codeInputChanged(QString text);

protected:
    PhoneLinkWindow(QWidget* parent, Qt::WindowFlags flags, const QString& formName, const QString& title,
        const QString& searchText);
    // Below the busy indicator of the search page.
    void addToSearchPage(QWidget* widget);
    void hideEvent(QHideEvent* event) override;

private:
    bool ownsLink() const;
    // Leaving the search page ends the server's listening.
    void showPage(int index);
    void resetTransferBuffer();

    int code = 0;
    QBuffer* transferBuffer; // owned, no parent
    QByteArray transferBytes;
    bool firstStart = true;
    bool awaitingTours = false; // "TourListRequest" sent, the answer not yet in
    // Lines not understood since the last box about them, and the first of them.
    int unknownLines = 0;
    QString firstUnknownLine;
    QString firstUnknownCommand;
    QString searchText;
    QWidget* searchPage;
    QTimer* timer; // child
    std::function<bool(QBuffer*)> mapExport;
};

class WinIPhoneConnect : public PhoneLinkWindow {
    Q_OBJECT
public:
    WinIPhoneConnect(QWidget* parent, Qt::WindowFlags flags);
};

class WinAndroidConnect : public PhoneLinkWindow {
    Q_OBJECT
public:
    WinAndroidConnect(QWidget* parent, Qt::WindowFlags flags);
};
