#include "bench/BenchRun.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <pthread.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const int kStopSignals[] = { SIGTERM, SIGINT, SIGHUP };

// Set once before the handlers are installed; the handlers read nothing else.
pid_t g_runOwner = 0;
int g_wakeWatcher = -1;
volatile sig_atomic_t g_stopping = 0;

std::string& runFolder()
{
    static std::string folder;
    return folder;
}

void removeRunFolder()
{
    std::string& folder = runFolder();
    if (folder.empty() || getpid() != g_runOwner)
        return;
    // A thread of the run may still be writing into it: a few tries.
    for (int attempt = 0; attempt < 5; attempt++) {
        std::error_code failed;
        std::filesystem::remove_all(folder, failed);
        if (!failed && !std::filesystem::exists(folder))
            break;
    }
    folder.clear();
}

// The parent's pid of a process, and whether it still runs (a zombie has ended), from /proc; false
// when it is gone.
bool processStatus(pid_t pid, pid_t& parent, bool& running)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    // "pid (name) state ppid ...": the name may hold blanks and parentheses.
    const std::string::size_type close = line.rfind(')');
    if (close == std::string::npos)
        return false;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    long parentPid = 0;
    if (!(rest >> state >> parentPid))
        return false;
    parent = static_cast<pid_t>(parentPid);
    running = state != 'Z' && state != 'X';
    return true;
}

// Every running process below root: its children, theirs, and so on.
std::vector<pid_t> descendantsOf(pid_t root)
{
    std::multimap<pid_t, pid_t> children;
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* entry = readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            pid_t parent = 0;
            bool running = false;
            if (pid > 0 && *end == 0 && processStatus(static_cast<pid_t>(pid), parent, running) && running)
                children.emplace(parent, static_cast<pid_t>(pid));
        }
        closedir(proc);
    }
    std::vector<pid_t> found;
    std::vector<pid_t> open { root };
    while (!open.empty()) {
        const pid_t pid = open.back();
        open.pop_back();
        const auto range = children.equal_range(pid);
        for (auto child = range.first; child != range.second; ++child) {
            found.push_back(child->second);
            open.push_back(child->second);
        }
    }
    return found;
}

bool anyRunning(const std::vector<pid_t>& pids)
{
    for (const pid_t pid : pids) {
        pid_t parent = 0;
        bool running = false;
        if (processStatus(pid, parent, running) && running)
            return true;
    }
    return false;
}

// Ends the processes the program started, and theirs: the whole tree is taken before any is
// signalled, so that a grandchild whose parent goes first is not missed.
void endStartedProcesses()
{
    const std::vector<pid_t> started = descendantsOf(getpid());
    for (const pid_t pid : started)
        kill(pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (anyRunning(started) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (const pid_t pid : started)
        kill(pid, SIGKILL);
    // One that a dying child started in between.
    for (const pid_t pid : descendantsOf(getpid()))
        kill(pid, SIGKILL);
}

// Waits for the handler's word, cleans up outside of the signal's context, then ends the program
// as the signal does.
void watchStopSignals(int wakeRead)
{
    int signalNumber = 0;
    while (read(wakeRead, &signalNumber, sizeof signalNumber) < 0 && errno == EINTR) { }
    endStartedProcesses();
    removeRunFolder();
    signal(signalNumber, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signalNumber);
    _exit(128 + signalNumber);
}

extern "C" void onStopSignal(int signalNumber)
{
    // A fork of the program that has not started another one, or a second signal while the first
    // is handled: the signal's own action, at once.
    if (getpid() != g_runOwner || g_stopping) {
        signal(signalNumber, SIG_DFL);
        raise(signalNumber);
        return;
    }
    g_stopping = 1;
    const int number = signalNumber;
    const ssize_t written = write(g_wakeWatcher, &number, sizeof number);
    (void)written;
}

// Before the program's own statics: a TempFolder among them is made in the run folder.
__attribute__((constructor(101))) void startBenchRun()
{
    g_runOwner = getpid();
    const char* testRoot = std::getenv("VENTORA_TEST_TMP");
    const char* temp = std::getenv("TMPDIR");
    const std::string base = testRoot && *testRoot ? testRoot : temp && *temp ? temp : "/tmp";
    std::error_code ignored;
    std::filesystem::create_directories(base, ignored);
    // A program that starts itself again in this process (the compiler's restart for its heap) finds
    // the folder its first start made: the same process id owns it.
    const std::string self = std::to_string(getpid());
    const char* owner = std::getenv("VENTORA_BENCH_RUN_OWNER");
    const char* made = std::getenv("VENTORA_BENCH_RUN_FOLDER");
    if (owner != nullptr && made != nullptr && self == owner && std::filesystem::is_directory(made, ignored)) {
        runFolder() = made;
        std::atexit(removeRunFolder);
    } else {
        std::string pattern = base + "/bench-" + program_invocation_short_name + "-XXXXXX";
        if (mkdtemp(&pattern[0]) != nullptr) {
            runFolder() = pattern;
            setenv("TMPDIR", pattern.c_str(), 1);
            setenv("VENTORA_TEST_TMP", pattern.c_str(), 1);
            setenv("VENTORA_BENCH_RUN_FOLDER", pattern.c_str(), 1);
            setenv("VENTORA_BENCH_RUN_OWNER", self.c_str(), 1);
            std::atexit(removeRunFolder);
        }
    }
    int wake[2];
    if (pipe2(wake, O_CLOEXEC) != 0)
        return;
    g_wakeWatcher = wake[1];
    std::thread(watchStopSignals, wake[0]).detach();
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : kStopSignals)
        sigaction(signalNumber, &action, nullptr);
}

} // namespace

const std::string& benchRunFolder()
{
    return runFolder();
}
