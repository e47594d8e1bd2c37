/*
 * Keeps a tree of keys and typed values for each hive in memory, backed by one text file per hive.
 * Reads take the mutex, reload the tree if the file's identity has changed, and search it. Changes
 * go through modify, which also holds a lock file between processes, reloads, applies an edit
 * callback and rewrites the whole hive file if the edit changed something. quote and formatValue
 * write the text form that unquote and parseValue read back, so each pair has to change together.
 */
#include "platform/registry/Registry.h"

#include "platform/files/FileReplacement.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace platform {

namespace {

// Independent of the locale; bytes outside A to Z, such as those of UTF-8 sequences, pass
// unchanged.
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The name as the comparisons see it: ASCII letters in lower case.
std::string foldedName(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded)
        c = lowerAscii(c);
    return folded;
}

// Orders names without regard to ASCII case: "b" comes before "C", which a plain byte comparison
// would reverse.
bool lessName(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return lowerAscii(x) < lowerAscii(y); });
}

// Splits "A\B\\C\" into {"A", "B", "C"}: empty parts (doubled or trailing separators) are dropped.
std::vector<std::string> splitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        // A slash separates as well, so no key name made from a path can contain either character.
        if (c == '\\' || c == '/') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// Creates each missing prefix in turn: "/a/b" tries "/a", then "/a/b". The search starts one past
// the last slash, which also skips the leading one.
bool makeFolders(const std::string& folder)
{
    if (folder.empty())
        return false;
    std::string current;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = folder.find('/', pos + 1);
        current = folder.substr(0, pos);
        if (current.empty())
            continue;
        if (::mkdir(current.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST is also reported when a plain file has the name, so the end result is checked to be a
    // folder.
    struct stat st { };
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Escapes line ends because the hive file is read line by line; a raw newline would cut the entry
// in two. The text a"b is written as "a\"b".
std::string quote(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\0':
            out += "\\0";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

// Reads a quoted text starting at s[pos] == '"'; pos ends behind the closing quote.
bool unquote(const std::string& s, size_t& pos, std::string& out)
{
    if (pos >= s.size() || s[pos] != '"')
        return false;
    out.clear();
    for (++pos; pos < s.size(); ++pos) {
        char c = s[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c == '\\') {
            if (++pos >= s.size())
                return false;
            switch (s[pos]) {
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                out += '\0';
                break;
            default:
                out += s[pos];
            }
        } else {
            out += c;
        }
    }
    return false;
}

// The digit limit prevents overflow: 16 digits fill exactly 64 bits. "1f" goes 1, then 1 * 16 + 15
// = 31. An empty text or a sign is refused.
bool parseHex(const std::string& text, std::uint64_t& value, size_t maxDigits)
{
    if (text.empty() || text.size() > maxDigits)
        return false;
    value = 0;
    for (char c : text) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        value = value * 16 + static_cast<std::uint64_t>(d);
    }
    return true;
}

// Produces what parseValue accepts. A DWord of 255 becomes dword:000000ff, and the bytes 1 and 171
// become hex:01,ab. The longest number form, a qword, takes 22 characters and the terminator,
// which fits the buffer.
std::string formatValue(const RegistryValue& v)
{
    char buf[32];
    switch (v.type) {
    case RegistryValueType::String:
        return quote(v.text);
    case RegistryValueType::ExpandString:
        return "expand:" + quote(v.text);
    case RegistryValueType::DWord:
        std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<unsigned>(v.number & 0xffffffffu));
        return buf;
    case RegistryValueType::QWord:
        std::snprintf(buf, sizeof buf, "qword:%016llx", static_cast<unsigned long long>(v.number));
        return buf;
    case RegistryValueType::Binary: {
        std::string out = "hex:";
        for (size_t i = 0; i < v.bytes.size(); ++i) {
            std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", v.bytes[i]);
            out += buf;
        }
        return out;
    }
    case RegistryValueType::MultiString: {
        std::string out = "multi:";
        for (size_t i = 0; i < v.texts.size(); ++i) {
            if (i)
                out += ',';
            out += quote(v.texts[i]);
        }
        return out;
    }
    }
    return quote(v.text);
}

// Chooses the type by prefix; a bare quoted text is a String. Text left over behind a quoted value
// makes the line malformed. On failure v may already be partly filled, so callers must drop it.
bool parseValue(const std::string& s, size_t pos, RegistryValue& v)
{
    // compare throws if pos is beyond the end. The caller has just found '=' at pos - 1, so pos is
    // at most s.size().
    auto startsWith = [&](const char* prefix) { return s.compare(pos, std::strlen(prefix), prefix) == 0; };
    if (pos < s.size() && s[pos] == '"') {
        v = RegistryValue::fromString("");
        return unquote(s, pos, v.text) && pos == s.size();
    }
    if (startsWith("expand:")) {
        pos += 7;
        v = RegistryValue::fromString("");
        v.type = RegistryValueType::ExpandString;
        return unquote(s, pos, v.text) && pos == s.size();
    }
    if (startsWith("dword:")) {
        std::uint64_t n;
        if (!parseHex(s.substr(pos + 6), n, 8))
            return false;
        v = RegistryValue::fromDWord(static_cast<std::uint32_t>(n));
        return true;
    }
    if (startsWith("qword:")) {
        std::uint64_t n;
        if (!parseHex(s.substr(pos + 6), n, 16))
            return false;
        v = RegistryValue::fromQWord(n);
        return true;
    }
    if (startsWith("hex:")) {
        v = RegistryValue::fromBinary({});
        std::string rest = s.substr(pos + 4);
        std::stringstream in(rest);
        std::string item;
        while (!rest.empty() && std::getline(in, item, ',')) {
            std::uint64_t n;
            if (!parseHex(item, n, 2))
                return false;
            v.bytes.push_back(static_cast<std::uint8_t>(n));
        }
        return true;
    }
    // Nothing behind the prefix is an empty list, which differs from multi:"", a list of one empty
    // text.
    if (startsWith("multi:")) {
        pos += 6;
        v = RegistryValue::fromMultiString({});
        while (pos < s.size()) {
            std::string item;
            if (!unquote(s, pos, item))
                return false;
            v.texts.push_back(item);
            if (pos < s.size() && s[pos++] != ',')
                return false;
        }
        return true;
    }
    return false;
}

} // namespace

RegistryValue RegistryValue::fromString(std::string s)
{
    RegistryValue v;
    v.type = RegistryValueType::String;
    v.text = std::move(s);
    return v;
}

RegistryValue RegistryValue::fromDWord(std::uint32_t n)
{
    RegistryValue v;
    v.type = RegistryValueType::DWord;
    v.number = n;
    return v;
}

RegistryValue RegistryValue::fromQWord(std::uint64_t n)
{
    RegistryValue v;
    v.type = RegistryValueType::QWord;
    v.number = n;
    return v;
}

RegistryValue RegistryValue::fromBinary(std::vector<std::uint8_t> b)
{
    RegistryValue v;
    v.type = RegistryValueType::Binary;
    v.bytes = std::move(b);
    return v;
}

RegistryValue RegistryValue::fromMultiString(std::vector<std::string> list)
{
    RegistryValue v;
    v.type = RegistryValueType::MultiString;
    v.texts = std::move(list);
    return v;
}

// Fields that the type does not use count too, so a DWord with a leftover text differs from one
// made by fromDWord.
bool RegistryValue::operator==(const RegistryValue& o) const
{
    return type == o.type && text == o.text && texts == o.texts && number == o.number && bytes == o.bytes;
}

// The positions of a key's sub-keys and values are also kept by folded name, so that a hive of
// many values in one key loads, and its values are read, in time linear in their number (a search
// of the list for every new value took 27 s for 10^5 values).
struct Registry::Key {
    std::string name;
    std::vector<std::unique_ptr<Key>> children;
    std::vector<std::pair<std::string, RegistryValue>> values;
    // These maps hold positions in the lists above, so additions and removals have to go through
    // the methods below to keep both in step.
    std::unordered_map<std::string, std::size_t> childAt;
    std::unordered_map<std::string, std::size_t> valueAt;

    // The Key returned stays in place when its siblings' list grows, because the list holds
    // pointers; it lasts until that key is removed or the tree is replaced.
    Key* child(const std::string& n) const
    {
        const auto found = childAt.find(foldedName(n));
        return found == childAt.end() ? nullptr : children[found->second].get();
    }

    Key* addChild(const std::string& n)
    {
        // children.size() is the position the new key is about to take. A name already present in
        // another case returns the existing key with its old spelling.
        const auto [at, added] = childAt.emplace(foldedName(n), children.size());
        if (!added)
            return children[at->second].get();
        children.push_back(std::make_unique<Key>());
        children.back()->name = n;
        return children.back().get();
    }

    // Points into the values list itself, so adding or removing a value of this key may invalidate
    // the result.
    RegistryValue* value(const std::string& n)
    {
        const auto found = valueAt.find(foldedName(n));
        return found == valueAt.end() ? nullptr : &values[found->second].second;
    }

    // Writes the value under its name, keeping the place (and the case) of a name already there.
    void setValue(const std::string& n, const RegistryValue& v)
    {
        const auto [at, added] = valueAt.emplace(foldedName(n), values.size());
        if (added)
            values.emplace_back(n, v);
        else
            values[at->second].second = v;
    }

    bool removeChild(const std::string& n)
    {
        const auto found = childAt.find(foldedName(n));
        if (found == childAt.end())
            return false;
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(found->second));
        // Erasing moves each later entry down by one, so the stored positions are rebuilt. This
        // makes a removal linear in the length of the list.
        reindex(children, childAt, [](const std::unique_ptr<Key>& c) -> const std::string& { return c->name; });
        return true;
    }

    bool removeValue(const std::string& n)
    {
        const auto found = valueAt.find(foldedName(n));
        if (found == valueAt.end())
            return false;
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(found->second));
        reindex(values, valueAt,
            [](const std::pair<std::string, RegistryValue>& v) -> const std::string& { return v.first; });
        return true;
    }

private:
    template<class List, class NameOf>
    static void reindex(const List& list, std::unordered_map<std::string, std::size_t>& at, NameOf nameOf)
    {
        at.clear();
        for (std::size_t i = 0; i < list.size(); ++i)
            at.emplace(foldedName(nameOf(list[i])), i);
    }
};

struct Registry::HiveData {
    // A nameless root whose children are the first-level keys. save writes only those children, so
    // a value set directly on the root would not reach the file.
    Key top;
    bool loaded = false;
    // Identity of the file as last read or written; a different one means another process saved.
    ino_t inode = 0;
    off_t size = -1;
    struct timespec mtime { };
};

namespace {

// Holds an exclusive lock on the registry's lock file for as long as it lives.
class FileLock {
public:
    // Waits until other holders let go. The lock has a file of its own because saving replaces the
    // hive file, and a lock on the replaced file would not hold back a process that opens the new
    // one.
    explicit FileLock(const std::string& path)
    {
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::flock(fd, LOCK_EX);
    }
    ~FileLock()
    {
        if (fd >= 0) {
            ::flock(fd, LOCK_UN);
            ::close(fd);
        }
    }
    // A copy would unlock and close the same descriptor a second time.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd = -1;
};

} // namespace

// The root folder is worked out on the first call; later changes to the environment have no effect
// on this instance.
Registry& Registry::instance()
{
    static Registry registry(defaultRoot());
    return registry;
}

// The first variable names the folder itself, while the other two name a parent to which a
// subfolder is added. A variable set to an empty text counts as unset. With only HOME=/h the
// folder lies under /h/.config.
std::string Registry::defaultRoot()
{
    if (const char* dir = std::getenv("VENTORA_REGISTRY_DIR"); dir && *dir)
        return dir;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/ventora/registry";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.config/ventora/registry";
}

Registry::Registry(std::string rootFolder)
    : root(std::move(rootFolder))
{
    // Keeps the joined paths free of doubled slashes; the size test leaves a root of "/" as it is.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    // The registry owns these raw pointers and frees them in its destructor.
    for (auto& h : hives)
        h = new HiveData;
}

Registry::~Registry()
{
    for (auto& h : hives)
        delete h;
}

const char* Registry::hiveName(RegistryHive hive)
{
    switch (hive) {
    case RegistryHive::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case RegistryHive::CurrentUser:
        return "HKEY_CURRENT_USER";
    case RegistryHive::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case RegistryHive::Users:
        return "HKEY_USERS";
    }
    return "HKEY_CURRENT_USER";
}

std::string Registry::hiveFile(RegistryHive hive) const
{
    return root + "/" + hiveName(hive) + ".reg";
}

Registry::HiveData& Registry::hiveData(RegistryHive hive)
{
    // The enumerator's number is the index, so each hive's number has to lie within the array.
    return *hives[static_cast<int>(hive)];
}

// Brings the tree up to date with the file; the callers hold the mutex. A missing file is a
// success with an empty hive, while an unreadable or malformed one returns false.
bool Registry::reloadIfChanged(RegistryHive hive)
{
    HiveData& h = hiveData(hive);
    struct stat st { };
    if (::stat(hiveFile(hive).c_str(), &st) != 0) {
        // No file yet: an empty hive.
        h.top = Key();
        h.loaded = true;
        // No real file has size -1, so a file that appears later is seen as changed and gets
        // loaded.
        h.inode = 0;
        h.size = -1;
        return true;
    }
    // All four have to match. The nanoseconds tell apart two saves of equal size within the same
    // second.
    if (h.loaded && h.inode == st.st_ino && h.size == st.st_size && h.mtime.tv_sec == st.st_mtim.tv_sec
        && h.mtime.tv_nsec == st.st_mtim.tv_nsec)
        return true;

    std::ifstream in(hiveFile(hive), std::ios::binary);
    if (!in)
        return false;
    // Parsed into a local tree, so a malformed line leaves the previous tree and identity as they
    // were. The next call then tries the file again, and modify stops before it could overwrite
    // it.
    Key top;
    Key* current = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Comment lines are not kept in the tree, so the next save drops them from the file.
        if (line.empty() || line[0] == ';' || line == "REGEDIT4")
            continue;
        if (line[0] == '[') {
            // The last bracket closes the section, so a key name may contain one: "[a]b]" names
            // the key "a]b".
            const size_t close = line.rfind(']');
            if (close == std::string::npos)
                return false;
            // Each section starts again from the root. Repeated sections merge into one key, and
            // parents without a section of their own are created on the way.
            current = &top;
            for (const std::string& part : splitPath(line.substr(1, close - 1)))
                current = current->addChild(part);
            continue;
        }
        if (!current)
            return false;
        std::string name;
        size_t pos = 0;
        // '@' stands for the value with the empty name, just as save writes it.
        if (line[0] == '@') {
            pos = 1;
        } else if (!unquote(line, pos, name)) {
            return false;
        }
        if (pos >= line.size() || line[pos] != '=')
            return false;
        RegistryValue value;
        if (!parseValue(line, pos + 1, value))
            return false;
        // If a name occurs twice in a key, the later value wins but keeps the place of the first.
        current->setValue(name, value);
    }
    h.top = std::move(top);
    h.loaded = true;
    // This identity was taken before the file was opened. If another process replaced the file in
    // between, the remembered identity is the older one, and the next call reads again.
    h.inode = st.st_ino;
    h.size = st.st_size;
    h.mtime = st.st_mtim;
    return true;
}

// Writes the whole hive from memory. It relies on modify having taken the lock and reloaded first;
// otherwise it would overwrite what another process has saved meanwhile.
bool Registry::save(RegistryHive hive)
{
    HiveData& h = hiveData(hive);
    if (!makeFolders(root))
        return false;
    std::ostringstream text;
    text << "REGEDIT4\n";
    // Depth-first, so that every key, also one without values, keeps its section.
    struct Writer {
        static void write(std::ostringstream& out, const std::string& path, const Key& key)
        {
            out << "\n[" << path << "]\n";
            for (const auto& v : key.values)
                out << (v.first.empty() ? std::string("@") : quote(v.first)) << '=' << formatValue(v.second) << '\n';
            // Sections carry full paths: a key A with a child B gives [A], then [A\B].
            for (const auto& c : key.children)
                write(out, path + "\\" + c->name, *c);
        }
    };
    for (const auto& c : h.top.children)
        Writer::write(text, c->name, *c);

    const std::string target = hiveFile(hive);
    // Through a fresh temporary that keeps the hive file's mode and link.
    const std::string bytes = text.str();
    if (platform::replaceFileWith(target, bytes.data(), bytes.size()) != platform::FileReplacement::Status::Committed)
        return false;
    struct stat st { };
    if (::stat(target.c_str(), &st) == 0) {
        // Remembering the new identity spares the next access from parsing what was just written.
        h.inode = st.st_ino;
        h.size = st.st_size;
        h.mtime = st.st_mtim;
    }
    return true;
}

// An empty path yields the root itself, which is how subKeys lists the first-level keys.
Registry::Key* Registry::findKey(Key& top, const std::string& keyPath)
{
    Key* k = &top;
    for (const std::string& part : splitPath(keyPath)) {
        k = k->child(part);
        if (!k)
            return nullptr;
    }
    return k;
}

bool Registry::keyExists(RegistryHive hive, const std::string& keyPath)
{
    std::lock_guard<std::recursive_mutex> guard(mutex);
    if (!reloadIfChanged(hive))
        return false;
    return findKey(hiveData(hive).top, keyPath) != nullptr;
}

// The order matters: the folder must exist before its lock file can be opened, and the reload must
// come after locking, so that the edit applies to the latest saved state. An edit that answers
// Refused or Unchanged must have left the tree alone, because nothing is saved then and memory
// would differ from the file.
bool Registry::modify(RegistryHive hive, const std::function<Edit(Key& top)>& edit)
{
    std::lock_guard<std::recursive_mutex> guard(mutex);
    if (!makeFolders(root))
        return false;
    FileLock lock(root + "/.lock");
    if (!reloadIfChanged(hive))
        return false;
    switch (edit(hiveData(hive).top)) {
    case Edit::Refused:
        return false;
    case Edit::Unchanged:
        return true;
    case Edit::Changed:
        return save(hive);
    }
    return false;
}

// Creates missing parents too: for "A\B\C" with only A present, B and C are added. If the whole
// path exists, it succeeds without writing the file.
bool Registry::createKey(RegistryHive hive, const std::string& keyPath)
{
    const std::vector<std::string> parts = splitPath(keyPath);
    if (parts.empty())
        return false;
    return modify(hive, [&](Key& top) {
        Key* k = &top;
        bool created = false;
        for (const std::string& part : parts) {
            Key* next = k->child(part);
            if (!next) {
                next = k->addChild(part);
                created = true;
            }
            k = next;
        }
        return created ? Edit::Changed : Edit::Unchanged;
    });
}

// Removes the key with everything below it. A missing key or parent gives false, and so does an
// empty path, which would mean the whole hive.
bool Registry::deleteKey(RegistryHive hive, const std::string& keyPath)
{
    const std::vector<std::string> parts = splitPath(keyPath);
    if (parts.empty())
        return false;
    return modify(hive, [&](Key& top) {
        Key* parent = &top;
        // Stops one part short, so parent ends as the key that holds the last part; for a single
        // part that is the root.
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            parent = parent->child(parts[i]);
            if (!parent)
                return Edit::Refused;
        }
        return parent->removeChild(parts.back()) ? Edit::Changed : Edit::Refused;
    });
}

// Sorted without regard to case. An empty list can mean no sub-keys, no such key or a hive that
// could not be read.
std::vector<std::string> Registry::subKeys(RegistryHive hive, const std::string& keyPath)
{
    std::lock_guard<std::recursive_mutex> guard(mutex);
    std::vector<std::string> names;
    if (!reloadIfChanged(hive))
        return names;
    if (Key* k = findKey(hiveData(hive).top, keyPath)) {
        for (const auto& c : k->children)
            names.push_back(c->name);
    }
    std::sort(names.begin(), names.end(), lessName);
    return names;
}

// Unlike subKeys this keeps the stored order; the unnamed value appears as an empty text.
std::vector<std::string> Registry::valueNames(RegistryHive hive, const std::string& keyPath)
{
    std::lock_guard<std::recursive_mutex> guard(mutex);
    std::vector<std::string> names;
    if (!reloadIfChanged(hive))
        return names;
    if (Key* k = findKey(hiveData(hive).top, keyPath)) {
        for (const auto& v : k->values)
            names.push_back(v.first);
    }
    return names;
}

std::optional<RegistryValue> Registry::readValue(RegistryHive hive, const std::string& keyPath, const std::string& name)
{
    std::lock_guard<std::recursive_mutex> guard(mutex);
    if (!reloadIfChanged(hive))
        return std::nullopt;
    Key* k = findKey(hiveData(hive).top, keyPath);
    if (!k)
        return std::nullopt;
    // Returns a copy, since the pointer refers to the tree, which another thread may change once
    // the mutex is released.
    if (RegistryValue* v = k->value(name))
        return *v;
    return std::nullopt;
}

bool Registry::writeValue(
    RegistryHive hive, const std::string& keyPath, const std::string& name, const RegistryValue& value)
{
    // An empty path is refused because the root's own values are not saved.
    const std::vector<std::string> parts = splitPath(keyPath);
    if (parts.empty())
        return false;
    RegistryValue stored = value;
    // The file holds eight hex digits for a DWord, so the memory copy is cut to match: 0x100000005
    // is stored as 5.
    if (stored.type == RegistryValueType::DWord)
        stored.number &= 0xffffffffu;
    return modify(hive, [&](Key& top) {
        Key* k = &top;
        for (const std::string& part : parts)
            k = k->addChild(part);
        k->setValue(name, stored);
        // Reported even when the value is the same as before, so each successful write rewrites
        // the file.
        return Edit::Changed;
    });
}

bool Registry::deleteValue(RegistryHive hive, const std::string& keyPath, const std::string& name)
{
    return modify(hive, [&](Key& top) {
        Key* k = findKey(top, keyPath);
        if (!k)
            return Edit::Refused;
        return k->removeValue(name) ? Edit::Changed : Edit::Refused;
    });
}

// Does not convert: a value of another type, even a QWord that would fit, gives no result.
std::optional<std::uint32_t> Registry::readDWord(RegistryHive hive, const std::string& keyPath, const std::string& name)
{
    auto v = readValue(hive, keyPath, name);
    if (!v || v->type != RegistryValueType::DWord)
        return std::nullopt;
    return static_cast<std::uint32_t>(v->number);
}

// An ExpandString comes back as stored, with nothing in it expanded.
std::optional<std::string> Registry::readString(RegistryHive hive, const std::string& keyPath, const std::string& name)
{
    auto v = readValue(hive, keyPath, name);
    if (!v || (v->type != RegistryValueType::String && v->type != RegistryValueType::ExpandString))
        return std::nullopt;
    return v->text;
}

} // namespace platform
