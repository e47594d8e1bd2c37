#include "fuzz/FuzzSupport.h"

#include <unistd.h>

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

}  // namespace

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
        if (::chdir(pattern.c_str()) != 0) {
            std::perror("ventora fuzz: cannot enter the scratch folder");
            std::abort();
        }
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

}  // namespace fuzz

namespace {

// The arguments with every file or folder made absolute (corpus folders, and the values of the
// options that name files), as the process works in its scratch folder from here on.
void absoluteArguments(int* argc, char*** argv)
{
    static std::vector<std::string> texts;
    static std::vector<char*> pointers;
    const char* const pathOptions[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-merge_control_file=",
                                       "-features_dir=", "-write_inputs="};
    for (int i = 0; i < *argc; ++i) {
        std::string text = (*argv)[i];
        std::error_code ignored;
        if (i > 0 && !text.empty() && text[0] != '-') {
            text = std::filesystem::absolute(text, ignored).string();
        } else {
            for (const char* option : pathOptions) {
                const std::size_t n = std::strlen(option);
                if (text.compare(0, n, option) == 0 && text.size() > n) {
                    // A prefix keeps its trailing separator.
                    const bool folder = text.back() == '/';
                    text = option + std::filesystem::absolute(text.substr(n), ignored).string() + (folder ? "/" : "");
                }
            }
        }
        texts.push_back(text);
    }
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    *argv = pointers.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    absoluteArguments(argc, argv);
    const char* option = "-write_inputs=";
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp((*argv)[i], option, std::strlen(option)) != 0)
            continue;
        const std::filesystem::path folder((*argv)[i] + std::strlen(option));
        const struct {
            const char* kind;
            std::vector<fuzz::NamedInput> inputs;
        } sets[] = {{"seeds", fuzz::seedInputs()}, {"faults", fuzz::faultInputs()}};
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
    // The scratch folder is made (and entered) before the first input.
    fuzz::scratchFolder();
    return 0;
}
