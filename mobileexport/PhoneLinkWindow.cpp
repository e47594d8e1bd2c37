/*
 * Leads the user through linking a phone, from the search over pairing by a code to the choice of
 * what to transfer, and then carries out that choice. A timer broadcasts until a phone has
 * connected, parseCMD reacts to the lines the phone sends, and slotContinue sends the map and
 * lines or asks for the phone's tours. All windows share the one Connection, so the handlers of
 * its signals first check with ownsLink that this window is the one in charge. The window hides
 * before a transfer or tour request, yet remains the owner, and awaitingTours marks that a tour
 * list is still expected. Map data passes through transferBuffer, which is emptied after each
 * piece sent.
 */
#include "mobileexport/PhoneLinkWindow.h"

#include "mobileexport/Connection.h"
#include "mobileexport/FormWidgets.h"
#include "mobileexport/PhoneLinkMessages.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/path/Path.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// The values are the indexes that the stacked widget gives the pages in the order the constructor
// adds them. That order also carries meaning: parseCMD and slotContinue compare pages with < and >
// to tell how far the pairing has come.
enum PhoneLinkPage { searchingPage = 0, connectingPage = 1, pairingPage = 2, choosingPage = 3 };

// Without a server the answer is null even if a socket is still set, and callers treat null as "no
// phone".
QTcpSocket* phoneSocket()
{
    const Connection* link = Connection::instance();
    return link->tcpServer ? link->tcpSocket : nullptr;
}

} // namespace

// Builds the pages and connects the window's own widgets. The signals of the link are not
// connected until startSearch, so a window that was only constructed does not react to a phone.
PhoneLinkWindow::PhoneLinkWindow(
    QWidget* parent, Qt::WindowFlags flags, const QString& formName, const QString& title, const QString& text)
    : QWidget(parent, flags)
    , transferBuffer(new QBuffer(&transferBytes))
    , searchText(text)
    , timer(new QTimer(this))
{
    setObjectName(formName);
    setWindowTitle(title);
    setFixedSize(300, 300);
    auto* layout = new QVBoxLayout(this);
    auto* stateRow = new QHBoxLayout;
    label = namedFormWidget(new QLabel(tr("Zustand der Verbindung:")), "label");
    stateRow->addWidget(label, 1);
    frame = namedFormWidget(new QFrame, "frame");
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* frameLayout = new QHBoxLayout(frame);
    label_State = namedFormWidget(new QLabel(text), "label_State");
    QFont bold = label_State->font();
    bold.setBold(true);
    label_State->setFont(bold);
    frameLayout->addWidget(label_State);
    // The state text keeps its width; the caption wraps to make room for it.
    label->setWordWrap(true);
    frame->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    stateRow->addWidget(frame);
    layout->addLayout(stateRow);
    layout->addWidget(sunkenFormLine("line_2"));

    stackedWidget = namedFormWidget(new QStackedWidget, "stackedWidget");
    stackedWidget->setMinimumHeight(145);
    searchPage = namedFormWidget(new QWidget, "page_3");
    auto* searchLayout = new QVBoxLayout(searchPage);
    label_2 = namedFormWidget(new QLabel(text), "label_2");
    label_2->setAlignment(Qt::AlignCenter);
    searchLayout->addWidget(label_2);
    progressBar = namedFormWidget(new QProgressBar, "progressBar");
    // With minimum and maximum both 0 the bar shows a moving busy indicator instead of a
    // percentage.
    progressBar->setMaximum(0);
    progressBar->setValue(-1);
    progressBar->setTextVisible(false);
    searchLayout->addWidget(progressBar);
    stackedWidget->addWidget(searchPage);

    auto* connecting = namedFormWidget(new QWidget, "page_4");
    label_4 = namedFormWidget(new QLabel(tr("Verbindung wird hergestellt.")), "label_4");
    label_4->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(connecting))->addWidget(label_4);
    stackedWidget->addWidget(connecting);

    auto* pairing = namedFormWidget(new QWidget, "page");
    auto* pairingLayout = new QVBoxLayout(pairing);
    label_Code = namedFormWidget(
        new QLabel(tr("Bitte geben Sie nun die auf dem Mobiltelefon angezeigte Zahlenfolge ein:")), "label_Code");
    label_Code->setWordWrap(true);
    pairingLayout->addWidget(label_Code);
    editCode = namedFormWidget(new QLineEdit, "editCode");
    editCode->setAlignment(Qt::AlignCenter);
    QFont large = editCode->font();
    large.setPointSize(14);
    editCode->setFont(large);
    // Four digits, each required: Enter acts only on a complete entry.
    editCode->setInputMask(QStringLiteral("9999; "));
    pairingLayout->addWidget(editCode);
    stackedWidget->addWidget(pairing);

    auto* choosing = namedFormWidget(new QWidget, "page_2");
    auto* choosingLayout = new QVBoxLayout(choosing);
    label_3 = namedFormWidget(new QLabel(tr("Was möchten Sie tun ?")), "label_3");
    choosingLayout->addWidget(label_3);
    radio_All = namedFormWidget(
        new QRadioButton(tr("Aktuellen Kartenausschnitt und\nausgewählte Linien übertragen.")), "radio_All");
    radio_All->setChecked(true);
    radio_Map = namedFormWidget(new QRadioButton(tr("Nur aktuellen Kartenausschnitt\nübertragen.")), "radio_Map");
    radio_Lines = namedFormWidget(new QRadioButton(tr("Nur ausgewählte Linien übertragen.")), "radio_Lines");
    radio_GetLines = namedFormWidget(new QRadioButton(tr("Touren vom Mobiltelefon holen.")), "radio_GetLines");
    for (QRadioButton* radio : { radio_All, radio_Map, radio_Lines, radio_GetLines })
        choosingLayout->addWidget(radio);
    stackedWidget->addWidget(choosing);
    layout->addWidget(stackedWidget);
    layout->addWidget(sunkenFormLine("line"));

    auto* buttons = new QHBoxLayout;
    buttonContinue = namedFormWidget(new QPushButton(tr("Fortfahren")), "buttonContinue");
    // Stays disabled until the typed code matches; codeInputChanged and slotCode enable it.
    buttonContinue->setEnabled(false);
    buttons->addWidget(buttonContinue);
    buttons->addStretch();
    buttonCancel = namedFormWidget(new QPushButton(tr("Abbrechen")), "buttonCancel");
    buttons->addWidget(buttonCancel);
    layout->addLayout(buttons);

    connect(timer, &QTimer::timeout, this, &PhoneLinkWindow::slotTimer);
    // The timer runs on for the life of the window; slotTimer itself decides whether there is
    // anything to do.
    timer->start(300);
    // The buffer has to be open before the map export can write to it. Its readyRead signal then
    // lets newDataInBuffer pass on the written bytes.
    transferBuffer->open(QIODevice::ReadWrite);
    connect(transferBuffer, &QBuffer::readyRead, this, &PhoneLinkWindow::newDataInBuffer);
    connect(buttonCancel, &QPushButton::clicked, this, &PhoneLinkWindow::slotCancel);
    connect(editCode, &QLineEdit::returnPressed, this, &PhoneLinkWindow::slotCode);
    connect(editCode, &QLineEdit::textChanged, this, &PhoneLinkWindow::codeInputChanged);
    connect(buttonContinue, &QPushButton::clicked, this, &PhoneLinkWindow::slotContinue);
}

PhoneLinkWindow::~PhoneLinkWindow()
{
    // The buffer was created without a parent, so Qt does not delete it. It also works on
    // transferBytes and has to go before that member does.
    delete transferBuffer;
}

void PhoneLinkWindow::addToSearchPage(QWidget* widget)
{
    searchPage->layout()->addWidget(widget);
}

// A window whose search was never started answers false without asking the Connection. Once two
// windows have been started, both receive the link's signals, and this test lets just the current
// owner act on them.
bool PhoneLinkWindow::ownsLink() const
{
    return !firstStart && Connection::instance()->currentOwner() == this;
}

void PhoneLinkWindow::showPage(int index)
{
    stackedWidget->setCurrentIndex(index);
    // Moving to any page other than the search page ends the listening. A window that does not own
    // the link leaves it alone, so it cannot stop the search of another window.
    if (index != searchingPage && ownsLink())
        Connection::instance()->stopListening();
}

// Hiding does not give up the ownership. That matters for fetching tours, where slotContinue hides
// the window and the answer still has to get past ownsLink in parseCMD.
void PhoneLinkWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden, the window searches no more.
    if (ownsLink())
        Connection::instance()->stopListening();
}

void PhoneLinkWindow::startSearch()
{
    Connection* link = Connection::instance();
    // The signals are connected on the first start only. Connecting them again on each search
    // would run parseCMD several times for one line.
    if (firstStart) {
        connect(link, &Connection::sigMessage, this, &PhoneLinkWindow::parseCMD);
        connect(link, &Connection::sigMessageTooLong, this, &PhoneLinkWindow::messageTooLong);
        connect(link, &Connection::sigPhoneGone, this, &PhoneLinkWindow::phoneGone);
        firstStart = false;
    }
    link->setOwner(this);
    // A socket left from an earlier round would otherwise make slotTimer leave the search page at
    // once.
    link->dropSocket();
    // Forgets an earlier request, so that a late tour list is not imported into the new search.
    awaitingTours = false;
    showPage(searchingPage);
    buttonContinue->setEnabled(false);
    setStateText(searchText);
    label_2->setText(searchText);
    show();
}

void PhoneLinkWindow::setStateText(const QString& text)
{
    label_State->setText(text);
}

QString PhoneLinkWindow::stateText() const
{
    return label_State->text();
}

int PhoneLinkWindow::currentPage() const
{
    return stackedWidget->currentIndex();
}

// Each tick either finds a connected phone and moves to the connecting page, or broadcasts once
// more. After the page change the first test fails, which ends the broadcasting without stopping
// the timer.
void PhoneLinkWindow::slotTimer()
{
    if (!isVisible() || currentPage() != searchingPage || !ownsLink())
        return;
    Connection* link = Connection::instance();
    if (phoneSocket()) {
        setStateText(tr("Verbindungsaufbau"));
        showPage(connectingPage);
    } else {
        link->broadcast();
    }
}

void PhoneLinkWindow::parseCMD(QString text)
{
    if (!ownsLink())
        return;
    const phonelink::PhoneMessage message = phonelink::parseMessage(text);
    if (message.command == QLatin1String("HELLOMESSAGE")) {
        // The code is expected while the window searches, connects or pairs.
        if (!isVisible() || currentPage() > pairingPage)
            return;
        // The new code has to be stored before the entry is cleared, because clearing it can
        // trigger codeInputChanged, which compares with this value. A phone that greets again
        // during pairing replaces the code and empties the entry.
        code = phonelink::passwordOf(message);
        setStateText(tr("Code überprüfen"));
        editCode->clear();
        editCode->setFocus();
        showPage(pairingPage);
    } else if (message.command == QLatin1String("TOURLISTRESPONSE")) {
        // A tour list counts only as the answer to a request from slotContinue; one that nobody
        // asked for is dropped silently. This branch does not ask for a visible window, since the
        // window is hidden by then.
        if (!awaitingTours)
            return;
        // Cleared before the import, because the import opens message boxes during which further
        // lines can arrive. A second list would then be taken as requested too.
        awaitingTours = false;
        importTourList(text);
        slotCancel();
    } else if (isVisible() || awaitingTours) {
        // The lines of one burst (those that arrive before the box can be shown) go into one box.
        if (unknownLines++ == 0) {
            // The first line and its command are kept for the box; those that follow are merely
            // counted.
            firstUnknownLine = text;
            firstUnknownCommand = message.command;
            QTimer::singleShot(0, this, &PhoneLinkWindow::tellUnknownLines);
        }
    }
}

void PhoneLinkWindow::tellUnknownLines()
{
    // The number is copied because parseCMD can go on counting while the box is open. As the
    // counter is not 0 during that time, no second box is scheduled. With 3 lines at the start and
    // 2 more meanwhile, the box says 3 and all 5 are then settled by the reset.
    const int count = unknownLines;
    if (count == 0)
        return;
    const QString title = tr("Commando nicht erkannt: ") + firstUnknownCommand;
    if (count == 1) {
        promptMessage(PromptIcon::Information, nullptr, title, firstUnknownLine);
    } else {
        // A line of a burst may be long and of any bytes: its start is enough to know it.
        QString first = firstUnknownLine.left(maxShownUnknownLine);
        // Line breaks and tabs are control characters as well, so the excerpt stays on one line.
        for (QChar& c : first)
            if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter)
                c = QLatin1Char('?');
        // Compares the length of the whole line, not of the excerpt, so the dots appear only when
        // something was cut off.
        if (firstUnknownLine.size() > maxShownUnknownLine)
            first += QStringLiteral("...");
        // The phone's text is inserted last, so a "%1" inside it is shown as it came and not
        // replaced by the count.
        promptMessage(PromptIcon::Information, nullptr, title,
            tr("Das Mobiltelefon hat %1 Nachrichten geschickt, die nicht erkannt wurden. Die erste war:\n%2")
                .arg(count)
                .arg(first));
    }
    // Lines that came while the box was open belong to its burst.
    unknownLines = 0;
    firstUnknownLine.clear();
}

void PhoneLinkWindow::codeInputChanged(QString text)
{
    // Compares numbers, not texts: the entry "0042" matches the code 42, just as passwordOf reads
    // "0042" from the phone as 42.
    buttonContinue->setEnabled(text.trimmed().toInt() == code);
}

// Runs when Enter is pressed in the code field. A wrong code leaves the page as it is and returns
// the focus for another try.
void PhoneLinkWindow::slotCode()
{
    if (editCode->text().trimmed().toInt() == code) {
        buttonContinue->setEnabled(true);
        setStateText(tr("Auswahl"));
        // Done before the page appears, so that the choice "lines only" reflects the current
        // selection.
        updateLineChoice();
        showPage(choosingPage);
    } else {
        promptMessage(
            PromptIcon::Information, nullptr, tr("Falscher Zahlencode"), tr("Bitte geben Sie den Code erneut ein."));
        editCode->setFocus();
    }
}

void PhoneLinkWindow::updateLineChoice()
{
    bool any = false;
    for (KtGeoObject* object : GeoObjectManager::instance()->selectedObjects()) {
        // The cast relies on objects of type 1 being paths, so the type test has to come first. A
        // path with fewer than two points does not count as a line.
        if (object->type() == 1 && static_cast<Path*>(object)->pointCount() > 1)
            any = true;
    }
    radio_Lines->setEnabled(any);
}

namespace {

// What an action sends, for its sentences.
enum class PhoneSending { Map, Lines, MapAndLines };

// The first sentence of an action's box: what happened to what it sends.
enum class PhoneSentence { Transferred, NotTransferred, SentWhole, InPhonesSocket };

// Each pairing has its own complete sentence because the German verb changes with the subject
// ("wurde" for the map, "wurden" for the lines). slotContinue appends the reason as a second
// sentence.
QString phoneSentence(PhoneSending sending, PhoneSentence sentence)
{
    // Uses the class name as context, so these texts are looked up together with those of the
    // window's own tr.
    auto tr = [](const char* text) { return QCoreApplication::translate("PhoneLinkWindow", text); };
    switch (sending) {
    case PhoneSending::Map:
        switch (sentence) {
        case PhoneSentence::Transferred:
            return tr("Die Karte wurde übertragen.");
        case PhoneSentence::NotTransferred:
            return tr("Die Karte wurde nicht übertragen.");
        case PhoneSentence::SentWhole:
            return tr("Die Karte wurde vollständig gesendet.");
        case PhoneSentence::InPhonesSocket:
            return tr("Die Karte wurde an das Mobiltelefon gesendet.");
        }
        break;
    case PhoneSending::Lines:
        switch (sentence) {
        case PhoneSentence::Transferred:
            return tr("Die Linien wurden übertragen.");
        case PhoneSentence::NotTransferred:
            return tr("Die Linien wurden nicht übertragen.");
        case PhoneSentence::SentWhole:
            return tr("Die Linien wurden vollständig gesendet.");
        case PhoneSentence::InPhonesSocket:
            return tr("Die Linien wurden an das Mobiltelefon gesendet.");
        }
        break;
    case PhoneSending::MapAndLines:
        switch (sentence) {
        case PhoneSentence::Transferred:
            return tr("Karte und Linien wurden übertragen.");
        case PhoneSentence::NotTransferred:
            return tr("Karte und Linien wurden nicht übertragen.");
        case PhoneSentence::SentWhole:
            return tr("Karte und Linien wurden vollständig gesendet.");
        case PhoneSentence::InPhonesSocket:
            return tr("Karte und Linien wurden an das Mobiltelefon gesendet.");
        }
        break;
    }
    // Reached only with a value outside the enums. The switches have no default, which lets a
    // compiler warn when a new enum value has no sentence.
    return QString();
}

// Has to apply the same condition as the collect step in sendLines. If the two differed,
// slotContinue could let a transfer start for which sendLines finds nothing to send.
bool hasLineToSend(const QList<KtGeoObject*>& objects)
{
    for (KtGeoObject* object : objects)
        if (object->type() == 1 && static_cast<Path*>(object)->pointCount() > 1)
            return true;
    return false;
}

} // namespace

void PhoneLinkWindow::slotContinue()
{
    // Before the choosing page the button merely moves on to it; nothing is sent yet.
    if (currentPage() < choosingPage) {
        showPage(choosingPage);
        return;
    }
    hide();
    const bool all = radio_All->isChecked();
    const bool map = radio_Map->isChecked();
    const bool lines = radio_Lines->isChecked();
    Connection* link = Connection::instance();
    if (radio_GetLines->isChecked()) {
        // The flag is set only when the request went out. From then on the wait ends through
        // parseCMD, messageTooLong or phoneGone, each of which clears the flag, or through a new
        // search or cancel.
        if (sendToPhone(phonelink::tourListRequest())) {
            awaitingTours = true;
            return;
        }
        link->dropSocket();
        promptMessage(PromptIcon::Warning, this, tr("Import nicht erfolgt"),
            tr("Die Touren konnten nicht angefordert werden: Die Verbindung zum Mobiltelefon besteht nicht mehr."));
        return;
    }
    // The radio buttons exclude one another and fetching tours has been dealt with above, so what
    // is neither "lines" nor "all" has to be the map.
    const PhoneSending sending = lines ? PhoneSending::Lines : all ? PhoneSending::MapAndLines : PhoneSending::Map;
    // Lines are sent only when there is one: the selected ones, or else all of them.
    GeoObjectManager* objects = GeoObjectManager::instance();
    // Checked before anything is sent. For map and lines together this means that the map is not
    // sent either when no line has two points.
    if ((all || lines) && !hasLineToSend(objects->selectedObjects()) && !hasLineToSend(objects->allObjects())) {
        link->dropSocket();
        promptMessage(PromptIcon::Warning, this, tr("Export nicht erfolgt"),
            phoneSentence(sending, PhoneSentence::NotTransferred) + QLatin1Char(' ')
                + tr("Es gibt keine Linie mit mindestens zwei Punkten."));
        return;
    }
    // Comes before the first byte of the map or the lines; waitForTransfer brings the transfer to
    // its end.
    link->beginTransfer();
    if (all || map) {
        // A map export that failed has said why; one the user cancelled needs no word.
        if (!sendMap()) {
            link->dropSocket();
            return;
        }
        // The map goes out before the lines.
        newDataInBuffer();
    }
    // A write that fails shows in what the phone took.
    if (all || lines)
        sendLines();
    // The outcome is held as a value, so the socket can be dropped before the box opens and the
    // link does not stay open until the user answers.
    const Connection::TransferOutcome outcome = waitForTransfer();
    link->dropSocket();
    using Outcome = Connection::TransferOutcome;
    switch (outcome.kind) {
    case Outcome::Confirmed:
        promptMessage(
            PromptIcon::Information, this, tr("Export erfolgt"), phoneSentence(sending, PhoneSentence::Transferred));
        return;
    case Outcome::EndedAfterAll:
        promptMessage(PromptIcon::Information, this, tr("Export gesendet"),
            phoneSentence(sending, PhoneSentence::SentWhole) + QLatin1Char(' ')
                + (outcome.goodbyeSent
                        ? tr("Das Mobiltelefon hat die Verbindung danach beendet, ohne den Empfang zu bestätigen.")
                        : tr("Das Mobiltelefon hat die Verbindung danach beendet, noch bevor das Programm die "
                             "Übertragung abschließen konnte.")));
        return;
    case Outcome::Unconfirmed:
        promptMessage(PromptIcon::Information, this, tr("Export gesendet"),
            phoneSentence(sending, PhoneSentence::InPhonesSocket) + QLatin1Char(' ')
                + tr("Es hat den Empfang noch nicht bestätigt."));
        return;
    case Outcome::Ended:
        // A negative percentage means that the progress at the break is not known; the text then
        // does without a number.
        promptMessage(PromptIcon::Warning, this, tr("Export nicht erfolgt"),
            phoneSentence(sending, PhoneSentence::NotTransferred) + QLatin1Char(' ')
                + (outcome.percent >= 0
                        ? tr("Das Mobiltelefon hat die Verbindung bei %1 % der Übertragung getrennt.")
                              .arg(outcome.percent)
                        : tr("Das Mobiltelefon hat die Verbindung getrennt, bevor alles angekommen war.")));
        return;
    case Outcome::Cancelled:
        promptMessage(PromptIcon::Information, this, tr("Export abgebrochen"),
            phoneSentence(sending, PhoneSentence::NotTransferred) + QLatin1Char(' ')
                + tr("Die Übertragung wurde bei %1 % abgebrochen.").arg(outcome.percent));
        return;
    case Outcome::NoPhone:
        promptMessage(PromptIcon::Warning, this, tr("Export nicht erfolgt"),
            phoneSentence(sending, PhoneSentence::NotTransferred) + QLatin1Char(' ')
                + tr("Die Verbindung zum Mobiltelefon besteht nicht mehr."));
        return;
    }
}

void PhoneLinkWindow::resetTransferBuffer()
{
    // QBuffer refuses new data while it is open, hence the closing first. Setting empty data also
    // empties transferBytes, and reopening puts the next write at the start.
    transferBuffer->close();
    transferBuffer->setData(QByteArray());
    transferBuffer->open(QIODevice::ReadWrite);
}

// Starts with an empty buffer, so bytes left over from an earlier export do not precede the new
// map. Without an export function the answer is false, as for an export that failed.
bool PhoneLinkWindow::sendMap()
{
    resetTransferBuffer();
    return mapExport && mapExport(transferBuffer);
}

// Reached both through the buffer's signal and directly from slotContinue, which collects what the
// signal has not yet delivered. Because the buffer is emptied after sending, no piece goes out
// twice, and a call that finds it empty sends nothing. Without a phone the bytes stay where they
// are.
void PhoneLinkWindow::newDataInBuffer()
{
    if (!phoneSocket())
        return;
    if (!transferBytes.isEmpty())
        Connection::instance()->sendBytes(transferBytes);
    resetTransferBuffer();
}

// False when no phone is connected; otherwise the answer of the link.
bool PhoneLinkWindow::sendToPhone(const QString& text)
{
    if (!phoneSocket())
        return false;
    return Connection::instance()->sendMessage(text);
}

bool PhoneLinkWindow::sendLines()
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    const QList<KtGeoObject*> everything = manager->allObjects();
    const QList<KtGeoObject*> selected = manager->selectedObjects();
    // Strings the messages together without a separator, since each one already ends with a line
    // feed.
    auto collect = [this](const QList<KtGeoObject*>& objects) {
        QString text;
        for (KtGeoObject* object : objects) {
            if (object->type() == 1 && static_cast<Path*>(object)->pointCount() > 1)
                text += saveTourMessage(static_cast<Path*>(object));
        }
        return text;
    };
    // The selection wins as soon as it holds one usable line: with 1 of 5 lines selected, one is
    // sent. If it holds just a path of a single point, the text stays empty and all usable lines
    // are sent.
    QString text = collect(selected);
    if (text.isEmpty())
        text = collect(everything);
    return sendToPhone(text);
}

Connection::TransferOutcome PhoneLinkWindow::waitForTransfer()
{
    std::unique_ptr<QProgressDialog> progress;
    bool first = true;
    WaitCursorScope wait;
    // Handed to finishTransfer as its progress callback: it receives the percentage and answers
    // false once the user has cancelled. It works on the local variables by reference, so it must
    // not be kept beyond this call.
    const auto shown = [&](int percent) {
        // The window comes when there is something to wait for: 100 bytes or more still to go.
        if (first) {
            first = false;
            // Decided once, on the first call. With 99 bytes left no dialog appears, and the
            // callback then answers true each time, so such a short rest cannot be cancelled.
            if (Connection::instance()->bytesStillToTake() >= 100) {
                progress = std::make_unique<QProgressDialog>(tr("Übertragung läuft..."), tr("&Abbruch"), 0, 100);
                progress->setWindowTitle(QCoreApplication::translate("MobileDeviceExport", "Export zum Mobilen Gerät"));
                progress->show();
            }
        }
        if (!progress)
            return true;
        progress->setValue(percent);
        // Lets a click on the cancel button reach the dialog while this function is still waiting;
        // without it wasCanceled would not see the click in time.
        QCoreApplication::processEvents();
        return !progress->wasCanceled();
    };
    return Connection::instance()->finishTransfer(phonelink::goodbyeMessage(), shown);
}

QString PhoneLinkWindow::saveTourMessage(Path* path) const
{
    // A null path gives an empty text instead of being dereferenced.
    return path ? phonelink::saveTourMessage(*path) : QString();
}

void PhoneLinkWindow::importTourList(const QString& message)
{
    QStringList tooLarge;
    const int count = phonelink::importTourList(phonelink::parseMessage(message), &tooLarge);
    // Each refused tour gets its own box before the result is told. Name and limit are inserted in
    // a single arg call, so a "%2" within a tour name is not replaced by the limit, which reads
    // 1.000.000 in German notation.
    for (const QString& name : tooLarge)
        promptMessage(PromptIcon::Warning, this, tr("Tour zu groß"),
            tr("Die Tour \"%1\" hat mehr als %2 Punkte. So große Touren kann das Programm nicht "
               "aufnehmen; sie wurde nicht importiert.")
                .arg(name, QLocale(QLocale::German).toString(phonelink::maxTourPoints)));
    if (count == 0)
        promptMessage(
            PromptIcon::Information, this, tr("Import nicht erfolgreich"), tr("Es wurden keine Linien importiert."));
    else if (count == 1)
        promptMessage(PromptIcon::Information, this, tr("Import erfolgreich"), tr("Es wurde eine Linie importiert."));
    else
        promptMessage(
            PromptIcon::Information, this, tr("Import erfolgreich"), tr("Es wurden %1 Linien importiert.").arg(count));
}

// Matters only while a tour list is expected; at other times an overlong line is passed over
// without a word.
void PhoneLinkWindow::messageTooLong()
{
    if (!ownsLink() || !awaitingTours)
        return;
    // The answer will not come: said, and the window closes as after an import.
    awaitingTours = false;
    promptMessage(PromptIcon::Warning, this, tr("Touren zu groß"),
        tr("Die Touren des Telefons sind zusammen länger als %1 MB und wurden nicht importiert.")
            .arg(Connection::maxLineBytes / (1024 * 1024)));
    slotCancel();
}

// Ends the wait for tours when the phone disconnects first. The flag is cleared before the box
// opens, so a second signal during the box does not report the same loss again. No goodbye is
// sent, as nobody is left to receive it.
void PhoneLinkWindow::phoneGone()
{
    if (!ownsLink() || !awaitingTours)
        return;
    // The answer will not come.
    awaitingTours = false;
    Connection::instance()->dropSocket();
    promptMessage(PromptIcon::Warning, this, tr("Import nicht erfolgt"),
        tr("Das Mobiltelefon hat die Verbindung getrennt, bevor es seine Touren geschickt hat."));
}

void PhoneLinkWindow::slotCancel()
{
    // The goodbye has to go out before the socket is closed. Without a phone, sendToPhone does
    // nothing, so cancelling during the search is possible too.
    sendToPhone(phonelink::goodbyeMessage());
    Connection::instance()->closeSocket();
    awaitingTours = false;
    hide();
}

// Supplies just the form name, title and search text; the whole course of the link lies in the
// base class.
WinIPhoneConnect::WinIPhoneConnect(QWidget* parent, Qt::WindowFlags flags)
    : PhoneLinkWindow(
        parent, flags, QStringLiteral("GUI_IPhoneConnect"), tr("Verbindung zum iPhone"), tr("Suche iPhone"))
{
}

WinAndroidConnect::WinAndroidConnect(QWidget* parent, Qt::WindowFlags flags)
    : PhoneLinkWindow(
        parent, flags, QStringLiteral("GUI_AndroidConnect"), tr("Verbindung zu Android"), tr("Suche Smartphone"))
{
    auto* noConnect = new QPushButton(tr("Keine Verbindung?"));
    noConnect->setObjectName(QStringLiteral("buttonNoConnect"));
    // The base constructor has already built the search page, so the button can be added here and
    // lands below the progress bar.
    addToSearchPage(noConnect);
}
