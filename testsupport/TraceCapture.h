#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <string>

// Collects the program's traces (platform/debug's debug output, the category "ventora.trace") for the
// lifetime of the object, with the category switched on meanwhile, one line per trace. Other messages
// go to the message handler that was installed before.
class TraceCapture {
public:
    TraceCapture()
        : previous(qInstallMessageHandler(capture))
    {
        forward() = previous;
        lines().clear();
        QLoggingCategory::setFilterRules(QStringLiteral("ventora.trace.debug=true"));
    }
    ~TraceCapture()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous);
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // The traces so far, each followed by a line break.
    std::string text() const
    {
        std::string all;
        for (const QString& line : lines())
            all += line.toStdString() + "\n";
        return all;
    }

private:
    static QStringList& lines()
    {
        static QStringList captured;
        return captured;
    }
    static QtMessageHandler& forward()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (qstrcmp(context.category, "ventora.trace") == 0)
            lines() << message;
        else if (forward())
            forward()(type, context, message);
    }

    QtMessageHandler previous;
};
