#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

// The window that links the program with a phone app: searches for the phone, pairs by a code,
// then sends the map and lines or fetches tours. So far its search page; the network end and the
// pairing come with the phone link. The iPhone and Android windows differ only in their texts.
class PhoneLinkWindow : public QWidget {
    Q_OBJECT
public:
    // Starts a search: the first page with the search text, shown.
    void startSearch();
    void setStateText(const QString& text);
    QString stateText() const;
    int currentPage() const;

protected:
    PhoneLinkWindow(QWidget* parent, Qt::WindowFlags flags, const QString& formName, const QString& title,
                    const QString& searchText);
    // Below the busy indicator of the search page.
    void addToSearchPage(QWidget* widget);

private:
    QString searchText;
    QLabel* stateLabel;
    QLabel* searchLabel;
    QStackedWidget* pages;
    QWidget* searchPage;
    QPushButton* buttonContinue;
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
