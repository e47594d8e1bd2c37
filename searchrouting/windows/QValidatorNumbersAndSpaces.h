#pragma once

#include <QValidator>

// Admits digits, blanks, dots and the letters of zone and band names (the texts of metric
// coordinate systems); anything else is refused. Never intermediate; the empty text is acceptable.
class QValidatorNumbersAndSpaces : public QValidator {
public:
    explicit QValidatorNumbersAndSpaces(QObject* parent)
        : QValidator(parent)
    {
    }
    State validate(QString& text, int& position) const override;
};
