#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QTranslator;

// The link to the training software of the indoor cycling trainers. The training software and its
// library are installed apart from the program; until it is found the link is not available and
// run() does nothing. While a training runs the program speaks the training software's language:
// the facade swaps the program's translator (appTranslator) for its own and back.
class TorvikFacade2 : public QObject {
public:
    static TorvikFacade2* instance();

    bool isAvailable() const { return available; }
    bool isIncompatible() const { return incompatible; }
    // Runs the training software; false when the link is not available.
    bool run();

    // Takes the program's translator out of the application and installs the link's: the language
    // is the text of the "LanguageKey" children of the root of "torvik_2.xml" in the data folder
    // ("de" when there is no such file), the translation file the data folder + "Pedalis_" +
    // language + ".qm" ("Pedalis.qm" for an empty language). A translation file that is missing or
    // does not load leaves the application without a translator. Nothing while the link's
    // translator is in use already.
    void useLinkTranslation(const QString& dataFolder);
    // Takes the link's translator out and installs the program's again.
    void restoreTranslation();
    // The language the last useLinkTranslation chose.
    QString language() const { return languageValue; }

private:
    TorvikFacade2() = default;

    bool available = false;
    bool incompatible = false;
    std::unique_ptr<QTranslator> translator;
    QString languageValue;
};
