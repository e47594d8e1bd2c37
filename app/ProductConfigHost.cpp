#include "app/ProductConfigHost.h"

#include "app/Prompt.h"
#include "app/SpecialFolders.h"
#include "app/VersionControl.h"

const Product* ProductConfigHost::product() const
{
    return fixedProduct ? fixedProduct : VersionControl::instance();
}

QString ProductConfigHost::userConfigFolder() const
{
    QString folder = localFilePath(product()->userConfigPath());
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString ProductConfigHost::userConfigFile() const
{
    return QString::fromUtf8(product()->userConfigFile());
}

QString ProductConfigHost::defaultConfigFile() const
{
    return QString::fromUtf8(product()->configFile());
}

int ProductConfigHost::languageCount() const
{
    return product()->languageCount();
}

const ProductLanguage* ProductConfigHost::languageEntry(int index) const
{
    return product()->languageEntry(index);
}

QString ProductConfigHost::projectBase() const
{
    return product()->projectBase();
}

QString ProductConfigHost::importBase() const
{
    return product()->importBase();
}

QString ProductConfigHost::exportBase() const
{
    return product()->exportBase();
}

void ProductConfigHost::showWarning(const QString& title, const QString& text)
{
    promptMessage(PromptIcon::Warning, nullptr, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}
