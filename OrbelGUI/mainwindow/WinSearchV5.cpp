#include "OrbelGUI/mainwindow/WinSearchV5.h"

#include "OrbelGUI/mainwindow/WinFastSearchLineEdit.h"
#include "OrbelGUI/mainwindow/WinFastSearchPopup.h"
#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "searchrouting/engines/SearchEngineEventV5.h"
#include "searchrouting/engines/SearchEngineV5.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCodec>
#include <QToolBox>
#include <QTreeWidget>

#include <memory>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("WinSearchV5", text);
}

QString hits(int n)
{
    return tr("%1 Treffer:").arg(n);
}

// The street tables' names are 8-bit texts of the data's own code page.
QString text8(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

// Postal codes of four digits lost their leading zero on the way through the tables.
QString postalCodeText(const QString& code, int postalCodeLength)
{
    return code.size() == 4 && postalCodeLength > 4 ? QStringLiteral("0") + code : code;
}

} // namespace

// One row of the result list; kind 0 is a message row.
class TreeWidgetItemSearchResultV5 : public QTreeWidgetItem {
public:
    explicit TreeWidgetItemSearchResultV5(QTreeWidget* view) : QTreeWidgetItem(view, 0) {}
    int kind = 0;
    double longitude = 0, latitude = 0;
    int id = 0;
    int houseNumber = -1;
    int category = 0;
    StreetShape shape;
};

WinSearchV5::WinSearchV5(QWidget* page) : QWidget(page)
{
    setObjectName(QStringLiteral("WinSearchV5"));
    setupUi(this);
    connect(pbSearchCity, &QPushButton::clicked, this, &WinSearchV5::slotSearchCity);
    connect(leSearchText, &QLineEdit::returnPressed, this, &WinSearchV5::slotSearchCity);
    connect(leSearchCity, &QLineEdit::returnPressed, this, &WinSearchV5::slotSearchCity);
    connect(leStreetname, &QLineEdit::returnPressed, this, &WinSearchV5::slotSearchHouse);
    connect(leStreetname, &QLineEdit::textChanged, this, &WinSearchV5::slotStreetNameChanged);
    connect(leCityName, &QLineEdit::textChanged, this, &WinSearchV5::slotCityNameChanged);
    connect(leCityName, &QLineEdit::returnPressed, this, &WinSearchV5::slotSearchHouse);
    connect(leSearchCity, &QLineEdit::textChanged, this, &WinSearchV5::slotPOISearchCityChanged);
    connect(pbSearchHouses, &QPushButton::clicked, this, &WinSearchV5::slotSearchHouse);

    fastPopup = new WinFastSearchPopup();
    leStreetname->popup = fastPopup;
    leCityName->popup = fastPopup;
    leSearchCity->popup = fastPopup;
    connect(fastPopup, &WinFastSearchPopup::onSelect, this, &WinSearchV5::slotSearchHouse);
}

// The popup is kept to the end of the program, as the other panels keep theirs.
WinSearchV5::~WinSearchV5() = default;

bool WinSearchV5::takePopupChoice()
{
    if (!fastPopup->isVisible())
        return false;
    applyingChoice = true;
    const QString chosen = fastPopup->selectedText();
    if (!chosen.isEmpty() && popupField) {
        popupField->setText(chosen);
        if (popupField == leStreetname)
            streetId = fastPopup->selectedData();
        else
            cityId = fastPopup->selectedData();
    }
    fastPopup->hide();
    applyingChoice = false;
    return true;
}

void WinSearchV5::slotSearchHouse()
{
    if (takePopupChoice())
        return;
    if (busy) {
        cancelSearch(pbSearchHouses, true);
        return;
    }
    if (leCityName->text().trimmed().isEmpty() && leStreetname->text().trimmed().isEmpty()
        && !cbAddress2D->isChecked()) {
        promptMessage(PromptIcon::Information, this, tr("Sucheingabe"),
            tr("Bitte begrenzen Sie die Suche auf den 2D Kartenbereich oder geben Sie mindestens einen "
               "Ortsnamen bzw. PLZ oder einen Straßennamen ein!"),
            QMessageBox::Ok);
        return;
    }
    lvSearchResult->clear();
    lbResultcount->setText(hits(0));
    beginWaitCursor();
    requestId = 0;
    busy = true;
    SearchBoxes->setItemEnabled(1, false);
    SearchBoxes->setItemEnabled(2, false);
    leStreetname->setEnabled(false);
    leCityName->setEnabled(false);
    lvSearchResult->setEnabled(false);
    cbLastResults->setEnabled(false);
    pbSearchHouses->setText(tr("Abbrechen"));

    SearchQuery query;
    query.inArea = cbAddress2D->isChecked();
    query.placeText = leCityName->text().toUtf8();
    query.streetText = leStreetname->text().toUtf8();
    query.placeAreaId = cityId;
    query.streetNameId = streetId;
    SearchEngineV5* engine = SearchEngineV5::instance();
    if (query.streetText.isEmpty())
        engine->searchCity(&requestId, query, nullptr, this);
    else if (!query.placeText.isEmpty())
        engine->searchStreetInCity(&requestId, query, nullptr, this);
    else
        engine->searchStreet(&requestId, query, nullptr, this);
}

void WinSearchV5::slotSearchCity()
{
    if (takePopupChoice())
        return;
    if (busy) {
        cancelSearch(pbSearchCity, false);
        return;
    }
    lvSearchResult->clear();
    lvSearchResult->setEnabled(false);
    beginWaitCursor();
    lbResultcount->setText(hits(0));
    requestId = 0;
    busy = true;
    SearchBoxes->setItemEnabled(0, false);
    SearchBoxes->setItemEnabled(2, false);
    leSearchText->setEnabled(false);
    cbLastResults->setEnabled(false);
    leSearchCity->setEnabled(false);
    cbPOIKategorie->setEnabled(true);

    SearchQuery query;
    query.inArea = cbPOI2D->isChecked();
    query.placeText = leSearchCity->text().toUtf8();
    query.placeAreaId = cityId;
    query.poiText = leSearchText->text().toUtf8();
    SearchEngineV5::instance()->searchPOI(&requestId, query, nullptr, this);
    pbSearchCity->setText(tr("Abbrechen"));
}

void WinSearchV5::cancelSearch(QPushButton* button, bool addressPage)
{
    button->setEnabled(false);
    busy = false;
    if (SearchEngineV5::instance()->cancel(requestId)) {
        finishSearch(addressPage);
        showMessageRow(tr("Die Suche wurde abgebrochen!"));
    }
    endWaitCursor();
}

void WinSearchV5::finishSearch(bool addressPage)
{
    busy = false;
    if (addressPage) {
        SearchBoxes->setItemEnabled(1, true);
        SearchBoxes->setItemEnabled(2, true);
        leStreetname->setEnabled(true);
        leCityName->setEnabled(true);
        pbSearchHouses->setText(tr("Suchen"));
        pbSearchHouses->setEnabled(true);
    } else {
        SearchBoxes->setItemEnabled(0, true);
        SearchBoxes->setItemEnabled(2, true);
        leSearchCity->setEnabled(true);
        leSearchText->setEnabled(true);
        cbPOIKategorie->setEnabled(true);
        pbSearchCity->setText(tr("Suchen"));
        pbSearchCity->setEnabled(true);
    }
    cbLastResults->setEnabled(true);
    lvSearchResult->setEnabled(true);
}

void WinSearchV5::showMessageRow(const QString& text)
{
    lvSearchResult->clear();
    lvSearchResult->setColumnCount(1);
    lvSearchResult->setHeaderLabels({ tr("Name") });
    auto* row = new TreeWidgetItemSearchResultV5(lvSearchResult);
    row->setText(0, text);
    row->setFlags(Qt::ItemIsEnabled);
}

void WinSearchV5::customEvent(QEvent* event)
{
    if (event->type() != SearchEngineEventV5::eventType) {
        QWidget::customEvent(event);
        return;
    }
    endWaitCursor();
    const auto* answer = static_cast<SearchEngineEventV5*>(event);
    const int kind = answer->requestKind;
    if (kind == SearchEngineV5::FastCity || kind == SearchEngineV5::FastStreet) {
        showCandidates(kind, answer->requestId);
        return;
    }
    if (kind < SearchEngineV5::City || kind > SearchEngineV5::Poi)
        return;
    std::int32_t id = answer->requestId;
    std::shared_ptr<void> fetched;
    if (!SearchEngineV5::instance()->request(kind, &id, SearchQuery(), &fetched, nullptr))
        return;
    if (answer->requestId != requestId)
        return;  // a later request replaced it
    if (!fetched)
        fetched = SearchEngineV5::emptyAnswer(kind, false);
    const bool address = kind != SearchEngineV5::Poi;
    finishSearch(address);

    bool aborted = false;
    int count = 0;
    if (kind == SearchEngineV5::City) {
        const auto* result = static_cast<CitySearchResult*>(fetched.get());
        aborted = result->aborted;
        count = result->count();
    } else if (kind == SearchEngineV5::Poi) {
        const auto* result = static_cast<PoiSearchResult*>(fetched.get());
        aborted = result->aborted;
        count = result->count();
    } else {
        const auto* result = static_cast<StreetSearchResult*>(fetched.get());
        aborted = result->aborted;
        count = result->count();
    }
    if (aborted) {
        showMessageRow(tr("Die Suche wurde abgebrochen!"));
        return;
    }
    if (kind == SearchEngineV5::City)
        actionPfad_erstellen->setVisible(false);
    else if (address)
        actionPfad_erstellen->setVisible(true);
    lvSearchResult->setColumnCount(0);
    if (count == 0) {
        showMessageRow(tr("Es wurden keine Einträge gefunden!"));
        return;
    }
    lbResultcount->setText(hits(count));
    const int postalCodeLength = 5;
    lvSearchResult->setSortingEnabled(false);
    if (kind == SearchEngineV5::City) {
        lvSearchResult->setHeaderLabels({ tr("PLZ"), tr("Name") });
        for (const CitySearchEntry& entry : static_cast<CitySearchResult*>(fetched.get())->entries) {
            auto* row = new TreeWidgetItemSearchResultV5(lvSearchResult);
            row->kind = 1;
            row->id = entry.id;
            row->longitude = entry.longitude;
            row->latitude = entry.latitude;
            row->setText(0, entry.postalCode > 0 ? QString::number(entry.postalCode) : QString());
            row->setText(1, text8(entry.name));
        }
    } else if (kind == SearchEngineV5::Poi) {
        lvSearchResult->setHeaderLabels({ tr("Ort"), tr("Name"), tr("Kategorie") });
        for (const PoiSearchEntry& entry : static_cast<PoiSearchResult*>(fetched.get())->entries) {
            auto* row = new TreeWidgetItemSearchResultV5(lvSearchResult);
            row->kind = 2;
            row->id = entry.id;
            row->category = entry.category;
            row->longitude = entry.longitude;
            row->latitude = entry.latitude;
            row->setText(0,
                postalCodeText(QString::fromUtf8(entry.postalCode), postalCodeLength) + QLatin1Char(' ')
                    + text8(entry.placeName));
            row->setText(1, text8(entry.name));
            row->setText(2, text8(entry.categoryName));
        }
    } else {
        lvSearchResult->setHeaderLabels({ tr("Straße"), tr("Ort") });
        for (const StreetSearchEntry& entry : static_cast<StreetSearchResult*>(fetched.get())->entries) {
            auto* row = new TreeWidgetItemSearchResultV5(lvSearchResult);
            row->kind = 3;
            row->id = entry.id;
            row->houseNumber = entry.houseNumber;
            row->longitude = entry.longitude;
            row->latitude = entry.latitude;
            row->shape = entry.shape;
            QString street = text8(entry.streetName);
            if (!entry.houseNumbers.isEmpty())
                street += QLatin1Char(' ') + text8(entry.houseNumbers);
            row->setText(0, street);
            row->setText(1,
                postalCodeText(text8(entry.postalCode), postalCodeLength) + QLatin1Char(' ') + text8(entry.placeName));
        }
    }
    lvSearchResult->setSortingEnabled(true);
    lvSearchResult->sortItems(0, Qt::AscendingOrder);
}

void WinSearchV5::showCandidates(int kind, std::int32_t id)
{
    std::shared_ptr<void> fetched;
    std::int32_t asked = id;
    if (!SearchEngineV5::instance()->request(kind, &asked, SearchQuery(), &fetched, this))
        return;
    const bool street = kind == SearchEngineV5::FastStreet;
    if (id != requestId || (!street && !popupField))
        return;
    WinFastSearchLineEdit* field = street ? leStreetname : popupField;
    fastPopup->insertAtTop = false;
    fastPopup->setSearchText(field->text());
    fastPopup->clearEntries();
    if (fetched && street) {
        for (const FastStreetEntry& entry : static_cast<FastStreetResult*>(fetched.get())->entries)
            fastPopup->addEntry(entry.nameId, entry.name.constData(), 0);
    } else if (fetched) {
        for (const FastCityEntry& entry : static_cast<FastCityResult*>(fetched.get())->entries)
            for (std::int32_t code : entry.postalCodes)
                fastPopup->addEntry(entry.areaId, entry.name.constData(), code);
    }
    const QPoint at = field->mapToGlobal(QPoint(0, field->height()));
    fastPopup->move(at);
    fastPopup->resize(field->width(), 300);
    fastPopup->show();
    fastPopup->fitToEntries();
    requestId = 0;
}

void WinSearchV5::typeAheadChanged(WinFastSearchLineEdit* field, const QString& text, bool street)
{
    if (applyingChoice)
        return;
    if (street)
        streetId = -1;
    else
        cityId = -1;
    SearchEngineV5* engine = SearchEngineV5::instance();
    engine->cancel(requestId);
    popupField = field;
    requestId = 0;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    SearchQuery query;
    if (street) {
        query.streetText = trimmed.toUtf8();
        query.placeAreaId = cityId;
        engine->fastSearchStreet(&requestId, query, nullptr, this);
    } else {
        query.placeText = trimmed.toUtf8();
        engine->fastSearchCity(&requestId, query, nullptr, this);
    }
}

void WinSearchV5::slotStreetNameChanged(const QString& text)
{
    typeAheadChanged(leStreetname, text, true);
}

void WinSearchV5::slotCityNameChanged(const QString& text)
{
    typeAheadChanged(leCityName, text, false);
}

void WinSearchV5::slotPOISearchCityChanged(const QString& text)
{
    typeAheadChanged(leSearchCity, text, false);
}
