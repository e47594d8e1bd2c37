#pragma once
// Runs the compiler as a process, as a user does: command lines, output lines, exit statuses, and a
// fixture with a work folder and a temporary folder of its own.
#include "QVXFileReader.h"
#include "TestSupport.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "testsupport/TempFolder.h"
#include "testsupport/TerminalSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace program_runner {

// The address sanitizer, as GCC and clang announce it.
#if defined(__SANITIZE_ADDRESS__)
#define PROGRAM_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROGRAM_TEST_ASAN 1
#endif
#endif

struct ProgramRun {
    int status = -1;
    std::string output;
    // The output's lines without their time prefix.
    std::vector<std::string> lines;

    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    bool ShowsUsage() const { return Has("Examples:\n") && Has("QVXCreatorCustomerApp -help"); }
};

inline std::string ProgramPath()
{
    char self[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string path(self, length > 0 ? static_cast<size_t>(length) : 0);
    return path.substr(0, path.find_last_of('/') + 1) + "QVXCreatorCustomerApp";
}

// In the forked child: output to the pipe, folder as working folder, TMPDIR set to tempFolder, an
// address space limit in bytes where one is given (not under the address sanitizer, which needs far
// more address space), then the program with the arguments.
[[noreturn]] inline void ExecProgramInChild(const int pipeEnds[2], const std::vector<std::string>& arguments,
    const std::string& folder, const std::string& tempFolder, rlim_t addressSpace)
{
    const std::string program = ProgramPath();
    dup2(pipeEnds[1], 1);
    dup2(pipeEnds[1], 2);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    if (chdir(folder.c_str()) != 0)
        _exit(127);
    setenv("TMPDIR", tempFolder.c_str(), 1);
    AsStartedFromATerminal();
#if !defined(PROGRAM_TEST_ASAN)
    if (addressSpace != 0) {
        const rlimit limit { addressSpace, addressSpace };
        setrlimit(RLIMIT_AS, &limit);
    }
#else
    (void)addressSpace;
#endif
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

// Runs the program in folder with the arguments and TMPDIR set to tempFolder; with an address space
// limit in bytes.
inline ProgramRun RunProgram(const std::vector<std::string>& arguments, const std::string& folder,
    const std::string& tempFolder, rlim_t addressSpace = 0)
{
    ProgramRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return run;
    const pid_t child = fork();
    if (child == 0)
        ExecProgramInChild(pipeEnds, arguments, folder, tempFolder, addressSpace);
    close(pipeEnds[1]);
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<size_t>(count));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Lines are "hh:mm:ss message"; a message may end with a line feed of its own.
    size_t start = 0;
    while (start < run.output.size()) {
        size_t end = run.output.find('\n', start);
        if (end == std::string::npos)
            end = run.output.size();
        std::string line = run.output.substr(start, end - start);
        start = end + 1;
        if (line.size() > 9 && line[2] == ':' && line[5] == ':' && line[8] == ' ') {
            line = line.substr(9);
        } else if (line.empty() && !run.lines.empty()) {
            run.lines.back() += "\n";
            continue;
        }
        run.lines.push_back(line);
    }
    return run;
}

// The exit status the system reports for a result code.
inline int StatusOf(int result)
{
    return result & 0xFF;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A standard POI file of count lines, spread over southern Germany.
inline std::string ManyPoisFile(int count)
{
    std::string text = "Country;Type;Name;Zip;City;Street;No;Lon;Lat;Phone;Imp;Id;CT;C\n";
    for (int i = 0; i < count; i++) {
        text += "DEU;400;Blitzer " + std::to_string(i) + ";80331;Muenchen;Hauptstrasse;1;"
            + std::to_string(9.0 + (i % 1000) * 0.004) + ";" + std::to_string(47.5 + (i / 1000) * 0.01)
            + ";+49 89;1;;;\n";
    }
    return text;
}

// A program started in the background, its output read as it comes.
class RunningProgram {
public:
    RunningProgram(const std::vector<std::string>& arguments, const std::string& folder, const std::string& tempFolder)
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
            ExecProgramInChild(pipeEnds, arguments, folder, tempFolder, 0);
        close(pipeEnds[1]);
        m_output = pipeEnds[0];
    }
    ~RunningProgram()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            Wait();
        }
        if (m_output >= 0)
            close(m_output);
    }

    // Reads output until it holds text; false at the end of the output.
    bool WaitFor(const std::string& text)
    {
        char buffer[4096];
        while (m_text.find(text) == std::string::npos) {
            const ssize_t count = read(m_output, buffer, sizeof buffer);
            if (count <= 0)
                return false;
            m_text.append(buffer, static_cast<size_t>(count));
        }
        return true;
    }
    void Signal(int signalNumber) { kill(m_pid, signalNumber); }
    // Reads the rest of the output and waits for the end: the exit status, -1 when a signal ended it.
    int Wait()
    {
        WaitFor(std::string(1, '\0')); // to the end of the output
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    const std::string& Output() const { return m_text; }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_text;
};

class ProgramTest : public ::testing::Test {
protected:
    ProgramRun Run(const std::vector<std::string>& arguments, rlim_t addressSpace = 0)
    {
        return RunProgram(arguments, m_work.path().string(), m_temp.path().string(), addressSpace);
    }
    std::string WorkFile(const std::string& name) const { return m_work.file(name); }
    // Runs the program and kills it when it has not ended after the seconds: -1 then.
    int RunWithDeadline(const std::vector<std::string>& arguments, int seconds, std::string& output)
    {
        RunningProgram program(arguments, m_work.path().string(), m_temp.path().string());
        std::atomic<bool> ended { false };
        std::thread watch([&] {
            for (int i = 0; i < seconds * 10 && !ended; i++)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!ended)
                program.Signal(SIGKILL);
        });
        const int status = program.Wait();
        ended = true;
        watch.join();
        output = program.Output();
        return status;
    }
    std::vector<std::string> TempEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_temp.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // The texts of the name records of a kept cluster database, as UTF-8.
    std::vector<std::string> ClusterNames(const std::string& database) const
    {
        std::vector<std::string> names;
        ProDatabase& cluster = ProDatabase::GetClusterDatabase();
        if (!cluster.open(WorkFile(database), dbDatabase::dbReadOnly))
            return names;
        {
            dbCursor<DbString> strings;
            if (strings.select()) {
                do
                    names.push_back(
                        strings->m_text != nullptr ? ZtString(strings->m_text).ToUtf8().GetConstData() : "");
                while (strings.next() != nullptr);
            }
        }
        cluster.close();
        std::sort(names.begin(), names.end());
        return names;
    }
    // Whether a line of the run starts with begin and ends with end.
    static bool HasLine(const ProgramRun& run, const std::string& begin, const std::string& end)
    {
        for (const std::string& line : run.lines)
            if (line.size() >= begin.size() + end.size() && line.compare(0, begin.size(), begin) == 0
                && line.compare(line.size() - end.size(), end.size(), end) == 0)
                return true;
        return false;
    }

    TempFolder m_work;
    TempFolder m_temp;
};

} // namespace program_runner
