#include "devices/TorvikFacade2.h"

#include "app/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTranslator>

TorvikFacade2* TorvikFacade2::instance()
{
    static TorvikFacade2* facade = new TorvikFacade2;
    return facade;
}

bool TorvikFacade2::run()
{
    if (!available)
        return false;
    useLinkTranslation(QDir::currentPath());
    return true;
}

void TorvikFacade2::useLinkTranslation(const QString& dataFolder)
{
    if (translator)
        return;
    if (appTranslator)
        QCoreApplication::removeTranslator(appTranslator);
    translator = std::make_unique<QTranslator>();
    languageValue = QStringLiteral("de");
    QString folder = dataFolder;
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QFile config(folder + QStringLiteral("torvik_2.xml"));
    QDomDocument document(QStringLiteral("TorvikConfig"));
    if (config.open(QIODevice::ReadOnly) && document.setContent(&config)) {
        for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            if (e.tagName() == QLatin1String("LanguageKey"))
                languageValue = e.text();
    }
    const QString file = languageValue.isEmpty()
        ? folder + QStringLiteral("Pedalis.qm")
        : folder + QStringLiteral("Pedalis_") + languageValue + QStringLiteral(".qm");
    if (QFile::exists(file) && translator->load(file))
        QCoreApplication::installTranslator(translator.get());
}

void TorvikFacade2::restoreTranslation()
{
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator.get());
    translator.reset();
    if (appTranslator)
        QCoreApplication::installTranslator(appTranslator);
}
