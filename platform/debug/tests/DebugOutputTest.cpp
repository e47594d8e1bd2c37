/*
 * Swaps in a message handler to check that debugOutput() stays silent until a filter rule enables
 * its category, then sends one debug message per call without trailing line ends. Handler and test
 * share one static list, which Capture clears on entry.
 */
#include "platform/debug/DebugOutput.h"

#include <QLoggingCategory>
#include <QStringList>

#include <gtest/gtest.h>

namespace debug_output_test {

QStringList& captured()
{
    static QStringList messages;
    return messages;
}

void capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The two-string arg() fills %2 and %3 in one pass, so marker-like text in the category is not
    // replaced again.
    captured() << QStringLiteral("%1|%2|%3").arg(type).arg(QString::fromLatin1(context.category), message);
}

// Collects what reaches Qt's message handler while it lives.
class Capture {
public:
    Capture()
        : previous(qInstallMessageHandler(capture))
    {
        captured().clear();
    }
    ~Capture()
    {
        qInstallMessageHandler(previous);
        // Filter rules are process-wide: left in place, the test's rule would reach later tests.
        QLoggingCategory::setFilterRules(QString());
    }

private:
    QtMessageHandler previous;
};

TEST(DebugOutput, TracesStayOffUntilTheCategoryIsSwitchedOn)
{
    Capture capture;
    EXPECT_FALSE(debugOutputEnabled());
    debugOutput("getNameForPoint needed %lf s\r\n", 0.25);
    EXPECT_TRUE(captured().isEmpty()) << captured().join(QLatin1Char('\n')).toStdString();

    QLoggingCategory::setFilterRules(QStringLiteral("ventora.trace.debug=true"));
    EXPECT_TRUE(debugOutputEnabled());
    struct Case {
        const char* format;
        int value;
        const char* written;
    };
    // Every trailing line end goes, "\n\n" included; leading blanks stay.
    const Case cases[] = {
        { "Drawlist hat %i Elemente\r\n", 2, "Drawlist hat 2 Elemente" },
        { "DatabaseMediator Caches: %i requests\r", 3, "DatabaseMediator Caches: 3 requests" },
        { "doSearchCity:%i\n\n", 7, "doSearchCity:7" },
        { "  Returning: %i s", 1, "  Returning: 1 s" },
    };
    for (const Case& c : cases) {
        captured().clear();
        debugOutput(c.format, c.value);
        // Stops here on an empty list, on which front() would be undefined.
        ASSERT_EQ(captured().size(), 1) << c.format;
        EXPECT_EQ(captured().front().toStdString(),
            QStringLiteral("%1|ventora.trace|%2").arg(QtDebugMsg).arg(QString::fromLatin1(c.written)).toStdString());
    }
}

} // namespace debug_output_test
