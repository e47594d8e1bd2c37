#pragma once

// A built program run as a user runs it, for the program tests of the tools: its command line and
// environment, its exit status and error stream; and the files the tests give it and read back.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>

namespace programprocess {

struct Run {
    bool finished = false; // within the time; else it was killed
    bool crashed = true;
    int exitCode = -1;
    QByteArray error;
};

// Runs the program with this process's environment less the variables named in `unset`, plus the
// "NAME=value" entries of `set`; waits 30 seconds at the most.
inline Run run(
    const QString& program, const QStringList& arguments, const QStringList& unset = {}, const QStringList& set = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : unset)
        environment.remove(name);
    for (const QString& entry : set)
        environment.insert(entry.section('=', 0, 0), entry.section('=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    result.finished = process.waitForFinished(30000);
    if (!result.finished) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.crashed = process.exitStatus() != QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.error = process.readAllStandardError();
    return result;
}

// The file's bytes, or "<unreadable>".
inline QByteArray readBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void writeBytes(const std::string& path, const QByteArray& bytes)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Whether the process has stopped (it took a SIGSTOP and waits for a SIGCONT).
inline bool isStopped(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "T";
}

} // namespace programprocess
