// The five current speeds, their input fields and the user's speed profiles ("SpeedProfiles.xml").
#include "OrbelGUI/profile/WinProfile.h"
#include "app/Prompt.h"
#include "app/config/ConfigHost.h"
#include "app/config/ConfigManager.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// Converts m/s to km/h. The float literal makes it slightly less than 3.6; display and input share
// this constant, so that a value converted both ways comes back unchanged apart from the field's
// rounding.
const double kmhFactor = static_cast<double>(3.6f);
const QString fileName = QStringLiteral("SpeedProfiles.xml");

QString profilesPath()
{
    // No separator is added, so the folder must bring its own at the end. Without a host the bare
    // file name is left, relative to the working directory.
    ConfigHost* host = ConfigManager::instance()->host();
    return (host ? host->userConfigFolder() : QString()) + fileName;
}

} // namespace

void WinProfile::showSpeeds()
{
    QLineEdit* const fields[5] = { edit_ebene, edit_5steig, edit_10steig, edit_5fall, edit_10fall };
    QLabel* const units[5] = { textSpeedScale1, textSpeedScale2, textSpeedScale3, textSpeedScale4, textSpeedScale5 };
    const QLocale locale;
    for (int i = 0; i < 5; ++i) {
        // Pace is 1000 m divided by 60 * speed, shortened to 100 / (6 * speed): 2.5 m/s shows 6.67
        // min/km, or 9.0 as km/h. A speed of zero has no pace and shows "-".
        if (paceMode)
            fields[i]->setText(speeds[i] > 0 ? locale.toString(100 / (6 * speeds[i]), 'f', 2) : QStringLiteral("-"));
        else
            fields[i]->setText(locale.toString(speeds[i] * kmhFactor, 'f', 1));
        units[i]->setText(paceMode ? tr("Min/km") : tr("km/h"));
    }
}

int WinProfile::selectedProfileIndex() const
{
    // Entry 0 is "-", so profile i stands at entry i + 1. A negative result means that no profile
    // is chosen.
    return combo_Profile->currentIndex() - 1;
}

// Reads the field in the current unit and stores m/s. Unreadable or out-of-range input leaves the
// speed as it was.
void WinProfile::takeOverSpeed(QLineEdit* field, double& speed)
{
    const QString text = field->text();
    seriesDirty = true;
    bool ok = false;
    // A decimal point is tried first, then the user's locale: under a German locale "2,5" fails
    // here and is read as 2.5 by the second attempt.
    double x = text.toDouble(&ok);
    if (!ok)
        x = QLocale().toDouble(text, &ok);
    if (ok) {
        if (paceMode) {
            // The lower bound also keeps zero out of the division. A pace of 5 min/km gives 100 /
            // 30, about 3.33 m/s.
            if (x > static_cast<double>(0.099999f) && x <= static_cast<double>(16.66f))
                speed = 100 / (6 * x);
        } else if (x > static_cast<double>(0.099999f) && x <= 600) {
            speed = x / kmhFactor;
        }
    }
    // Runs after a refusal too, which puts the old value back in place of the rejected text.
    showSpeeds();
}

// Typing alone changes no speed; Return or leaving the field takes the value over.
void WinProfile::slotSpeedEbene(const QString&)
{
}
void WinProfile::slotSpeedSteig5(const QString&)
{
}
void WinProfile::slotSpeedSteig10(const QString&)
{
}
void WinProfile::slotSpeedFall5(const QString&)
{
}
void WinProfile::slotSpeedFall10(const QString&)
{
}

void WinProfile::slotSpeedEbeneIn()
{
    takeOverSpeed(edit_ebene, speeds[0]);
}

void WinProfile::slotSpeedSteig5In()
{
    takeOverSpeed(edit_5steig, speeds[1]);
}

void WinProfile::slotSpeedSteig10In()
{
    takeOverSpeed(edit_10steig, speeds[2]);
}

void WinProfile::slotSpeedFall5In()
{
    takeOverSpeed(edit_5fall, speeds[3]);
}

void WinProfile::slotSpeedFall10In()
{
    takeOverSpeed(edit_10fall, speeds[4]);
}

void WinProfile::slotSelectProfil(const QString&)
{
    const int index = selectedProfileIndex();
    buttonChangeProfile->setEnabled(index >= 0);
    buttonDelProfile->setEnabled(index >= 0);
    // After a retranslation the combo box may list entries without a profile behind them.
    if (index < 0 || index >= profiles.size())
        return;
    const SpeedProfile& p = profiles[index];
    // The order must be that of speeds: level, 5 up, 10 up, 5 down, 10 down. The input slots and
    // the SpeedProfile constructor calls use the same one.
    const double chosen[5] = { p.speed0(), p.speed5(), p.speed10(), p.speedM5(), p.speedM10() };
    std::copy(chosen, chosen + 5, speeds);
    seriesDirty = true;
    showSpeeds();
}

void WinProfile::slotNewProfile()
{
    QString name;
    if (!promptTextInput(this, tr("Ein neues Geschwindigkeitsprofil anlegen"),
            tr("Bitte geben Sie einen Namen für das Geschwindigkeitsprofil ein:"), name))
        return;
    // "-" is reserved for the entry that means no profile. This and a name already in use are
    // refused without a message.
    if (name.isEmpty() || name == QStringLiteral("-"))
        return;
    for (const SpeedProfile& p : profiles)
        if (p.name() == name)
            return;
    profiles.append(SpeedProfile(name, speeds[0], speeds[1], speeds[2], speeds[3], speeds[4]));
    combo_Profile->addItem(name);
    // The new profile is the last entry: with three profiles after the append it stands at entry
    // 3, behind "-".
    combo_Profile->setCurrentIndex(profiles.size());
}

void WinProfile::slotChangeProfile()
{
    const int index = selectedProfileIndex();
    if (index < 0 || index >= profiles.size())
        return;
    // Replaces the profile in place under its old name, so the combo box needs no change.
    profiles[index] = SpeedProfile(profiles[index].name(), speeds[0], speeds[1], speeds[2], speeds[3], speeds[4]);
}

void WinProfile::slotDelProfile()
{
    const int index = selectedProfileIndex();
    if (index < 0 || index >= profiles.size())
        return;
    // Removed from the list first, because removing the combo entry can change the selection, and
    // a slot run by that must already find the shortened list.
    profiles.removeAt(index);
    combo_Profile->removeItem(index + 1);
}

void WinProfile::loadSpeedProfiles()
{
    profiles.clear();
    // The user's folder comes first; the working directory is tried only if that fails. With no
    // file in the user's folder the failure flag stays false, so a first save can create one.
    const bool opened
        = readSpeedProfiles(profilesPath(), speeds, profiles) || readSpeedProfiles(fileName, speeds, profiles);
    // A file that exists but does not load is kept on disk: saving would lose its profiles.
    profilesLoadFailed = !opened && QFile::exists(profilesPath());
    combo_Profile->clear();
    combo_Profile->addItem(QStringLiteral("-"));
    for (const SpeedProfile& p : profiles)
        combo_Profile->addItem(p.name());
    combo_Profile->setCurrentIndex(0);
    buttonChangeProfile->setEnabled(false);
    buttonDelProfile->setEnabled(false);
    showSpeeds();
}

bool WinProfile::saveSpeedProfiles()
{
    // Refuses silently; only a failed write shows a message.
    if (profilesLoadFailed)
        return false;
    QString error;
    if (writeSpeedProfiles(profilesPath(), speeds, profiles, error))
        return true;
    promptMessage(PromptIcon::Warning, this, tr("Fehler"), error);
    return false;
}
