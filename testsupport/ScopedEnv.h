#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include <stdlib.h>

// Sets or clears environment variables for one test and restores them when it goes: a variable that
// was unset is unset again, not left empty (an empty TMPDIR makes std::filesystem::temp_directory_path
// fail in every case that runs after it in the same process).
class ScopedEnv {
public:
    ScopedEnv() = default;
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv()
    {
        for (const auto& [name, old] : saved) {
            if (old.first)
                ::setenv(name.c_str(), old.second.c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    // value null: the variable is cleared.
    void set(const std::string& name, const char* value)
    {
        if (!saved.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved[name] = { old != nullptr, old ? old : "" };
        }
        if (value)
            ::setenv(name.c_str(), value, 1);
        else
            ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::pair<bool, std::string>> saved;
};
