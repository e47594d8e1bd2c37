/*
 * Shows the dialog for a Locr account and picture visibility, and uploads the pictures of the
 * selected POIs when it is accepted. showSettings() loads the stored settings into the widgets;
 * pressing OK runs QDialog::accept, whose accepted signal leads to slotAccepted(). That slot takes
 * the widgets' values back into the members and the ConfigManager, then sends one picture after
 * another through the Locr client. Failures go through askAfterUploadError(), which decides
 * whether the loop goes on. The positions of the uploaded pictures are announced in one signal at
 * the end.
 */
#include "photos/WinLocr.h"

#include "app/CompactFont.h"
#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/VersionControl.h"
#include "app/config/ConfigManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/poi/POI.h"
#include "photos/Locr.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Builds the widgets with fixed positions. Each gets the dialog, a group box or layoutWidget as
// its parent, so Qt deletes them together with the dialog.
void Ui_GUI_Locr::setupUi(QDialog* dialog)
{
    // A name the caller has already given the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("GUI_Locr"));
    // The form is laid out in pixels: its texts are too, so that they stand whole on every screen.
    dialog->setFont(compactFont());
    dialog->resize(398, 270);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setGeometry(QRect(30, 240, 341, 32));
    buttonBox->setOrientation(Qt::Horizontal);
    // Qt gives these two their roles: Ok raises accepted and Cancel raises rejected, which are
    // connected to the dialog below.
    buttonBox->setStandardButtons(QDialogButtonBox::Cancel | QDialogButtonBox::Ok);
    groupBox = new QGroupBox(dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setGeometry(QRect(10, 10, 381, 91));
    label = new QLabel(groupBox);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(QRect(20, 30, 81, 16));
    label_2 = new QLabel(groupBox);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_2->setGeometry(QRect(20, 60, 81, 14));
    lineEditLocrUsername = new QLineEdit(groupBox);
    lineEditLocrUsername->setObjectName(QStringLiteral("lineEditLocrUsername"));
    lineEditLocrUsername->setGeometry(QRect(100, 30, 161, 20));
    lineEditLocrPass = new QLineEdit(groupBox);
    lineEditLocrPass->setObjectName(QStringLiteral("lineEditLocrPass"));
    lineEditLocrPass->setGeometry(QRect(100, 60, 161, 20));
    lineEditLocrPass->setEchoMode(QLineEdit::Password);
    pushButtonLocrRegister = new QPushButton(groupBox);
    pushButtonLocrRegister->setObjectName(QStringLiteral("pushButtonLocrRegister"));
    pushButtonLocrRegister->setGeometry(QRect(280, 30, 75, 23));
    pushButtonLocrOpen = new QPushButton(groupBox);
    pushButtonLocrOpen->setObjectName(QStringLiteral("pushButtonLocrOpen"));
    pushButtonLocrOpen->setGeometry(QRect(280, 60, 75, 23));
    pushButtonLocrOpen->setAutoFillBackground(false);
    groupBox_2 = new QGroupBox(dialog);
    groupBox_2->setObjectName(QStringLiteral("groupBox_2"));
    groupBox_2->setGeometry(QRect(10, 110, 381, 131));
    label_3 = new QLabel(groupBox_2);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_3->setGeometry(QRect(20, 20, 46, 14));
    // Shared parent of the four radio buttons. Buttons with the same parent exclude one another,
    // so exactly one visibility can be chosen without a button group.
    layoutWidget = new QWidget(groupBox_2);
    layoutWidget->setObjectName(QStringLiteral("layoutWidget"));
    layoutWidget->setGeometry(QRect(60, 20, 194, 92));
    verticalLayout = new QVBoxLayout(layoutWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    radioButtonLocrPublic = new QRadioButton(layoutWidget);
    radioButtonLocrPublic->setObjectName(QStringLiteral("radioButtonLocrPublic"));
    verticalLayout->addWidget(radioButtonLocrPublic);
    radioButtonLocrFriends = new QRadioButton(layoutWidget);
    radioButtonLocrFriends->setObjectName(QStringLiteral("radioButtonLocrFriends"));
    verticalLayout->addWidget(radioButtonLocrFriends);
    radioButtonLocrFamily = new QRadioButton(layoutWidget);
    radioButtonLocrFamily->setObjectName(QStringLiteral("radioButtonLocrFamily"));
    verticalLayout->addWidget(radioButtonLocrFamily);
    radioButtonLocrPrivat = new QRadioButton(layoutWidget);
    radioButtonLocrPrivat->setObjectName(QStringLiteral("radioButtonLocrPrivat"));
    // Gives the group a choice from the start; showSettings() replaces it with the stored one.
    radioButtonLocrPrivat->setChecked(true);
    verticalLayout->addWidget(radioButtonLocrPrivat);

    // Has to follow the creation of the widgets, since it sets texts through their pointers.
    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Matches slots named on_<object>_<signal> with children by object name, so it comes after all
    // names are set.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets texts only and creates nothing, so it can run again after a change of language. "GUI_Locr"
// is the translation context under which the texts are looked up.
void Ui_GUI_Locr::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QApplication::translate("GUI_Locr", "Locr"));
    groupBox->setTitle(QApplication::translate("GUI_Locr", "Benutzereinstellungen"));
    label->setText(QApplication::translate("GUI_Locr", "Benutzername:"));
    label_2->setText(QApplication::translate("GUI_Locr", "Passwort:"));
    pushButtonLocrRegister->setToolTip(QApplication::translate("GUI_Locr", "Bei Locr registrieren"));
    pushButtonLocrRegister->setText(QApplication::translate("GUI_Locr", "Registrieren"));
    pushButtonLocrOpen->setToolTip(QApplication::translate("GUI_Locr", "Homepage von Locr öffnen"));
    pushButtonLocrOpen->setText(QApplication::translate("GUI_Locr", "Locr öffnen"));
    groupBox_2->setTitle(QApplication::translate("GUI_Locr", "Bilder"));
    label_3->setText(QApplication::translate("GUI_Locr", "Status:"));
    radioButtonLocrPublic->setText(QApplication::translate("GUI_Locr", "Öffentlich"));
    radioButtonLocrFriends->setText(QApplication::translate("GUI_Locr", "Freunde"));
    radioButtonLocrFamily->setText(QApplication::translate("GUI_Locr", "Familie"));
    radioButtonLocrPrivat->setText(QApplication::translate("GUI_Locr", "Privat"));
}

// setupUi() comes first because the connections below need the buttons it creates.
WinLocr::WinLocr(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setupUi(this);
    // The signal is emitted from within QDialog::accept, so the whole upload runs before that call
    // returns.
    connect(this, &QDialog::accepted, this, &WinLocr::slotAccepted);
    connect(pushButtonLocrRegister, &QPushButton::clicked, this, &WinLocr::slotLocrRegister);
    connect(pushButtonLocrOpen, &QPushButton::clicked, this, &WinLocr::slotLocrOpen);
}

// Reloads the members and widgets from the settings on each call, so entries dropped with Cancel
// do not show up the next time.
int WinLocr::showSettings()
{
    ConfigManager* settings = ConfigManager::instance();
    userName = settings->locrData1();
    password = settings->locrData2();
    privacy = settings->locrData3;
    // The inverse of the mapping in slotAccepted(): 1 family, 2 friends, 3 public. Everything
    // else, 0 and unknown values included, selects private, so an odd stored number never shows
    // pictures to more people. Both places have to change together.
    switch (privacy) {
    case 1:
        radioButtonLocrFamily->setChecked(true);
        break;
    case 2:
        radioButtonLocrFriends->setChecked(true);
        break;
    case 3:
        radioButtonLocrPublic->setChecked(true);
        break;
    default:
        radioButtonLocrPrivat->setChecked(true);
        break;
    }
    lineEditLocrUsername->setText(userName);
    lineEditLocrPass->setText(password);
    return promptExecDialog(this);
}

void WinLocr::slotLocrRegister()
{
    // The temporary byte array lives until the end of the full expression, so the pointer from
    // constData() stays valid throughout the call.
    openInBrowser(VersionControl::instance()->photoPortalRegister().toLocal8Bit().constData(), 1);
}

void WinLocr::slotLocrOpen()
{
    openInBrowser(VersionControl::instance()->photoPortalHome().toLocal8Bit().constData(), 1);
}

// Turns a code from the client's lastError() into a user text. Codes 101 and 207 share one text,
// and codes without a case get the general reason.
QString WinLocr::errorReason(int code)
{
    switch (code) {
    case 1:
        return tr("Konnte Bilddatei nicht lesen.");
    case 2:
        return tr("Probleme mit der Internetverbindung.");
    case 3:
        return tr("Bilddatei konnte nicht übertragen werden.");
    case 100:
        return tr("Datenbankfehler.");
    case 101:
        return tr("Zugriff verweigert.");
    case 205:
        return tr("Benutzername unbekannt.");
    case 206:
        return tr("Fehler bei der Authentifizierung.");
    case 207:
        return tr("Zugriff verweigert.");
    case 209:
        return tr("Falsches Dateiformat.");
    case 210:
        return tr("Uploadlimit erreicht.");
    default:
        return tr("Sonstiger Fehler.");
    }
}

// Reports a failed upload and returns whether the loop in slotAccepted() should go on with the
// next picture.
bool WinLocr::askAfterUploadError(int code, const QString& name, bool single)
{
    const QString reason = errorReason(code);
    // With one selected object there is nothing left to continue with, so the user is only
    // informed.
    if (single) {
        promptMessage(PromptIcon::Critical, nullptr, tr("Fehler beim Export zu Locr"),
            tr("Der POI ") + name + tr(" konnte nicht exportiert werden.") + tr("\nUrsache: ") + reason,
            QMessageBox::Ok);
        return false;
    }
    const QMessageBox::StandardButton answer = promptMessage(PromptIcon::Critical, nullptr,
        tr("Fehler beim Export zu Locr"),
        tr("Der POI ") + QLatin1Char('"') + name + QLatin1Char('"') + tr(" konnte nicht exportiert werden.")
            + tr("\nUrsache: ") + reason + QStringLiteral("\n") + tr("Soll mit der Übertragung fortgefahren werden?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    // No, Cancel and closing the box all end the run; only Yes continues.
    return answer == QMessageBox::Yes;
}

void WinLocr::slotAccepted()
{
    userName = lineEditLocrUsername->text();
    password = lineEditLocrPass->text();
    // Gives the number that showSettings() maps back to a button: with "Freunde" checked, 2 is
    // stored and selects "Freunde" again next time.
    if (radioButtonLocrPublic->isChecked())
        privacy = 3;
    else if (radioButtonLocrFriends->isChecked())
        privacy = 2;
    else if (radioButtonLocrFamily->isChecked())
        privacy = 1;
    else
        privacy = 0;
    // The settings are taken over before the upload starts, so they hold even when an upload fails
    // or nothing is selected.
    ConfigManager* settings = ConfigManager::instance();
    settings->setLocrData1(userName);
    settings->setLocrData2(password);
    settings->locrData3 = privacy;
    settings->setChanged(true);

    const QList<KtGeoObject*> selected = GeoObjectManager::instance()->selectedObjects();
    // A client set in `portal` takes precedence; otherwise the shared instance is used.
    Locr* client = portal ? portal : Locr::instance();
    client->setPassword(password.toLatin1().toStdString());

    QProgressDialog progress(
        tr("Ausgewählte Bilder werden zu Locr hochgeladen..."), tr("Abbrechen"), 0, selected.size(), nullptr);
    progress.setWindowModality(Qt::WindowModal);
    progress.setValue(0);

    // Counts only objects that passed all filters below, so skipped ones do not stand in the way
    // of the success message.
    int attempted = 0;
    int uploaded = 0;
    bool cancelled = false;
    std::vector<P2D> positions;
    // Counts the whole selection, before filtering: one picture among several selected objects
    // still gets the question whether to continue.
    const bool single = selected.size() == 1;
    for (KtGeoObject* object : selected) {
        // Cancelling is looked at between pictures; an upload already running is finished first.
        if (progress.wasCanceled()) {
            cancelled = true;
            break;
        }
        // The type test must come before the cast: static_cast checks nothing at run time, so
        // another kind of object would be read as a POI.
        if (!object || object->type() != GEO_POI)
            continue;
        const POI* point = static_cast<const POI*>(object);
        if (point->drawType2D() != 0)
            continue;
        bool ok = false;
        const QString file = point->picFileName(2, ok);
        // An object without a usable picture name is passed over silently and does not count as a
        // failure.
        if (!ok)
            continue;
        ++attempted;
        const P2D position = point->geoPosition();
        // lastError() is asked only after this returned false, and before another upload could
        // replace the code.
        if (client->uploadPhoto(object->name().toStdString(), file.toLocal8Bit().toStdString(), position.x, position.y,
                privacyValue(privacy))) {
            ++uploaded;
            progress.setValue(uploaded);
            // The upload loop holds up the event loop, so this lets the bar repaint and a click on
            // "Abbrechen" register.
            QCoreApplication::processEvents();
            // Failed pictures add no position, so the list has exactly `uploaded` entries.
            positions.push_back(position);
        } else if (!askAfterUploadError(client->lastError(), object->name(), single)) {
            // Leaves `cancelled` false, since the user has already seen the error. With 3
            // attempted and 2 uploaded neither message below appears, whether the run went on or
            // stopped here.
            break;
        }
    }
    // Success only when something was uploaded and nothing failed: a run that attempted nothing
    // uploaded nothing.
    if (attempted > 0 && uploaded == attempted && !cancelled)
        promptMessage(
            PromptIcon::Information, nullptr, tr("Locr Upload"), tr("Locr Upload war erfolgreich!"), QMessageBox::Ok);
    else if (cancelled && attempted > 0 && uploaded < attempted)
        promptMessage(PromptIcon::Information, nullptr, tr("Locr Upload"),
            tr("Locr Upload war nicht erfolgreich! Es wurden nicht alle Bilder übertragen!"), QMessageBox::Ok);
    // Also emitted after a run that stopped early, because the pictures sent until then are
    // already uploaded.
    if (uploaded > 0)
        emit sigUpdatePhotolayerRequestCache(positions);
    // The bar's maximum is the number of selected objects, but it advances only per upload. With 5
    // selected and 3 uploaded it stands at 3 and would not close by itself.
    progress.close();
}
