/*
 * Looks names up across a group of containers, opening each file on demand and keeping the last
 * hit at the front of a linked list. readList fills the nodes from a text file or from a
 * process-wide registry that registerContainer filled earlier. find walks the nodes through
 * openNode and moves the hit forward; selectEntry, read and getEntrySize then work on the front
 * node, so a later hit in another container redirects them.
 */
#include "mapdata/blob/blobContainerList.h"

#include "mapdata/blob/blobContainer.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

struct Registry {
    // Guards lists: the product set-up fills it on the GUI thread, loader threads read it.
    std::mutex mutex;
    std::map<std::string, std::vector<std::string>> lists;
};

Registry& registry()
{
    // Built on the first call, so it is ready even when another source file's static
    // initialisation calls in.
    static Registry r;
    return r;
}

std::string upperCased(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A stored path as this file system names it: backslashes become slashes.
std::string localPath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

// Defined here because the nodes own blobContainer objects, a class the header only declares.
blobContainerList::blobContainerList() = default;

blobContainerList::~blobContainerList()
{
    clear();
}

std::list<std::string> blobContainerList::paths() const
{
    std::list<std::string> out;
    for (const Node& node : nodes)
        out.push_back(node.path);
    return out;
}

bool blobContainerList::readList(const char* s)
{
    if (!nodes.empty() || !s)
        return false;

    // This test is case-sensitive although the key is upper-cased: "city:MAP" finds what was
    // registered as "City:Map", but "city:map" is taken for a file name.
    if (std::strstr(s, ":MAP")) {
        std::vector<std::string> registered;
        {
            Registry& r = registry();
            std::lock_guard<std::mutex> lock(r.mutex);
            auto it = r.lists.find(upperCased(s));
            if (it != r.lists.end())
                registered = it->second;
        }
        for (const std::string& path : registered) {
            Node node;
            node.path = path;
            nodes.push_front(std::move(node));
        }
        return !nodes.empty();
    }

    const std::string listPath = s;
    const size_t last = listPath.find_last_of("/\\");
    // The separator is kept: "maps/set/list.txt" gives "maps/set/", and its line "a.dat" becomes
    // "maps/set/a.dat".
    if (last != std::string::npos)
        baseFolder = listPath.substr(0, last + 1);

    FILE* f = std::fopen(localPath(s).c_str(), "r");
    if (!f)
        return !nodes.empty();
    char line[200];
    while (std::fgets(line, sizeof line, f)) {
        size_t n = std::strlen(line);
        if (n > 0 && line[n - 1] == '\n')
            line[--n] = '\0';
        // A list written with carriage returns reads as it did in text mode.
        if (n > 0 && line[n - 1] == '\r')
            line[--n] = '\0';
        Node node;
        node.path = std::strchr(line, ':') || baseFolder.empty() ? std::string(line) : baseFolder + line;
        nodes.push_front(std::move(node));
    }
    std::fclose(f);
    return !nodes.empty();
}

bool blobContainerList::openNode(Node& node)
{
    if (node.opened)
        return true;
    if (node.path.empty())
        return false;
    const std::string path = localPath(node.path);
    // A blank line leaves the folder itself, which is no container.
    if (path.back() == '/' || access(path.c_str(), F_OK) != 0)
        return false;
    if (!node.container)
        node.container.reset(new blobContainer);
    // A failed open leaves opened false, so the next lookup that reaches this node tries the file
    // again.
    node.opened = node.container->open(path.c_str(), 0, 0);
    return node.opened;
}

bool blobContainerList::find(const char* name)
{
    if (!name)
        return false;
    for (auto it = nodes.begin(); it != nodes.end(); ++it) {
        // openNode must come first: until it succeeds the node may have no container to ask.
        if (!openNode(*it) || !it->container->contains(name))
            continue;
        // Splicing relinks the node without moving its contents, so pointers handed out by
        // findContainer survive it. A hit in C turns A, B, C into C, A, B.
        if (it != nodes.begin())
            nodes.splice(nodes.begin(), nodes, it);
        found = true;
        return true;
    }
    return false;
}

blobContainer* blobContainerList::findContainer(const char* name)
{
    if (!name || !find(name))
        return nullptr;
    return nodes.front().container.get();
}

bool blobContainerList::selectEntry(const char* name)
{
    return find(name) && nodes.front().container->selectEntry(name);
}

int blobContainerList::read(void* destination, int length)
{
    // Until a lookup succeeds, the front node may never have been opened.
    if (!found || nodes.empty() || !nodes.front().container)
        return 0;
    return nodes.front().container->read(destination, length);
}

int blobContainerList::getEntrySize()
{
    if (!found || nodes.empty() || !nodes.front().container)
        return 0;
    return nodes.front().container->getEntrySize();
}

bool blobContainerList::clear()
{
    // Pointers obtained from findContainer dangle after this loop.
    while (!nodes.empty()) {
        Node& node = nodes.back();
        if (node.container)
            node.container->close();
        nodes.pop_back();
    }
    found = false;
    return true;
}

void blobContainerList::registerContainer(const char* name, const char* path, bool slash)
{
    if (!name || !path)
        return;
    std::string key = name;
    if (slash)
        std::replace(key.begin(), key.end(), '\\', '/');
    key = upperCased(key);
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Registering a name again appends to its list, and a repeated path is kept twice.
    r.lists[key].push_back(path);
}

void blobContainerList::clearRegistry()
{
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.lists.clear();
}
