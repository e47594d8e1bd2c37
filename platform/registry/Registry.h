#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The roots of the registry that the system uses.
enum class RegistryHive { ClassesRoot, CurrentUser, LocalMachine, Users };

// Value types, with the numbers the registry gives them.
enum class RegistryValueType : std::uint32_t {
    String = 1, // REG_SZ
    ExpandString = 2, // REG_EXPAND_SZ
    Binary = 3, // REG_BINARY
    DWord = 4, // REG_DWORD, 32 bits
    MultiString = 7, // REG_MULTI_SZ
    QWord = 11, // REG_QWORD, 64 bits
};

// One typed value. Texts are UTF-8.
struct RegistryValue {
    RegistryValueType type = RegistryValueType::String;
    std::string text; // String, ExpandString
    std::vector<std::string> texts; // MultiString
    std::uint64_t number = 0; // DWord (low 32 bits), QWord
    std::vector<std::uint8_t> bytes; // Binary

    static RegistryValue fromString(std::string s);
    static RegistryValue fromDWord(std::uint32_t v);
    static RegistryValue fromQWord(std::uint64_t v);
    static RegistryValue fromBinary(std::vector<std::uint8_t> b);
    static RegistryValue fromMultiString(std::vector<std::string> list);

    bool operator==(const RegistryValue& o) const;
};

// A registry kept in one text file per hive below a root folder. Key paths are separated by
// backslashes; key and value names compare without regard to ASCII case, as the Windows registry
// does, and keep the case they were created with. The empty value name is the key's default value.
//
// Every change is written at once (to a temporary file, then renamed), so other processes and later
// runs see it; a file changed by another process is read again before the next access. Accesses are
// serialised within the process and, through a lock file, between processes.
class Registry {
public:
    // The process-wide registry. Its root folder is $VENTORA_REGISTRY_DIR, else
    // $XDG_CONFIG_HOME/ventora/registry, else ~/.config/ventora/registry.
    static Registry& instance();
    static std::string defaultRoot();

    explicit Registry(std::string rootFolder);
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;
    ~Registry();

    const std::string& rootFolder() const { return root; }

    bool keyExists(RegistryHive hive, const std::string& keyPath);
    // Creates the key and every missing key above it; true when it exists afterwards.
    bool createKey(RegistryHive hive, const std::string& keyPath);
    // Deletes the key with all its sub-keys and values; false when it did not exist.
    bool deleteKey(RegistryHive hive, const std::string& keyPath);

    // Names of the direct sub-keys, in ascending order without regard to case (the enumeration order).
    std::vector<std::string> subKeys(RegistryHive hive, const std::string& keyPath);
    // Names of the values of the key, in the order they were first written.
    std::vector<std::string> valueNames(RegistryHive hive, const std::string& keyPath);

    // The value, or nothing when the key or the value does not exist.
    std::optional<RegistryValue> readValue(RegistryHive hive, const std::string& keyPath, const std::string& name);
    // Writes the value, creating the key when needed. False when the store can't be written.
    bool writeValue(RegistryHive hive, const std::string& keyPath, const std::string& name, const RegistryValue& value);
    bool deleteValue(RegistryHive hive, const std::string& keyPath, const std::string& name);

    // Typed shortcuts: the value when it exists with that type, else nothing.
    std::optional<std::uint32_t> readDWord(RegistryHive hive, const std::string& keyPath, const std::string& name);
    std::optional<std::string> readString(RegistryHive hive, const std::string& keyPath, const std::string& name);

    static const char* hiveName(RegistryHive hive);

private:
    struct Key;
    struct HiveData;

    enum class Edit { Refused, Unchanged, Changed };

    static Key* findKey(Key& top, const std::string& keyPath);
    // Runs one change of a hive under the process and file locks, on its freshest state, and saves
    // it when the edit says it changed something.
    bool modify(RegistryHive hive, const std::function<Edit(Key& top)>& edit);
    HiveData& hiveData(RegistryHive hive);
    bool reloadIfChanged(RegistryHive hive);
    bool save(RegistryHive hive);
    std::string hiveFile(RegistryHive hive) const;

    std::string root;
    std::recursive_mutex mutex;
    HiveData* hives[4];
};

} // namespace platform
