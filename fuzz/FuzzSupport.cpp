#include "fuzz/FuzzSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fuzz {

namespace {

void removeScratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
}

// A child process that removes the folder once this process has ended: it waits for the end of a
// pipe whose writing end only this process holds, which closes however the process ends (libFuzzer's
// _Exit on a fault runs no atexit handler, and nothing runs after SIGKILL). The child ignores the
// signals that end a run (Ctrl-C reaches the whole process group) and lets go of the run's output,
// so that nobody who reads it waits for the child.
void guardScratch(const std::string& folder)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return; // the folder is still removed at a normal exit
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return;
    }
    if (child == 0) {
        for (int sig : { SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE })
            ::signal(sig, SIG_IGN);
        const int null = ::open("/dev/null", O_RDWR);
        for (int fd = 0; fd <= 2; ++fd)
            ::dup2(null, fd);
        const int wait = ::dup2(ends[0], 3);
        ::closefrom(4);
        char c;
        for (;;) {
            const ssize_t n = ::read(wait, &c, 1);
            if (n == 0 || (n < 0 && errno != EINTR))
                break;
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        ::_exit(0);
    }
    ::close(ends[0]);
    // Programs that the readers start must not keep the child waiting.
    ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
}

} // namespace

const std::string& scratchFolder()
{
    // Never destroyed: the handler that removes the folder at exit still needs its name.
    static const std::string& folder = *new std::string([] {
        std::error_code ignored;
        std::string pattern = (std::filesystem::temp_directory_path(ignored) / "ventora-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("ventora fuzz: no scratch folder");
            std::abort();
        }
        guardScratch(pattern);
        std::atexit(removeScratch);
        return pattern;
    }());
    return folder;
}

std::string scratchPath(const std::string& name)
{
    return scratchFolder() + "/" + name;
}

std::string writeScratch(const std::string& name, const Bytes& bytes)
{
    const std::string path = scratchPath(name);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void clearScratch()
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(scratchFolder(), ignored))
        if (entry.path().filename() != ".keep")
            std::filesystem::remove_all(entry.path(), ignored);
}

} // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The scratch folder (and the child that removes it) is made first, while the process has a
    // single thread: the seeds' writers may start threads.
    fuzz::scratchFolder();
    const char* option = "-write_inputs=";
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], option, std::strlen(option)) != 0)
            continue;
        const std::filesystem::path folder((*argv)[i] + std::strlen(option));
        const struct {
            const char* kind;
            std::vector<fuzz::NamedInput> inputs;
        } sets[] = { { "seeds", fuzz::seedInputs() }, { "faults", fuzz::faultInputs() } };
        for (const auto& set : sets) {
            std::filesystem::create_directories(folder / set.kind);
            for (const fuzz::NamedInput& input : set.inputs) {
                std::ofstream out(folder / set.kind / input.name, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(input.bytes.data()),
                    static_cast<std::streamsize>(input.bytes.size()));
                if (!out) {
                    std::fprintf(stderr, "cannot write %s\n", (folder / set.kind / input.name).c_str());
                    std::exit(1);
                }
            }
            std::printf("%zu %s written to %s\n", set.inputs.size(), set.kind, (folder / set.kind).c_str());
        }
        std::exit(0);
    }
    std::string reason;
    if (!fuzz::targetCanRun(reason)) {
        std::fprintf(stderr, "%s: %s\n", (*argv)[0], reason.c_str());
        std::exit(1);
    }
    return 0;
}

__attribute__((weak)) bool fuzz::targetCanRun(std::string&)
{
    return true;
}
