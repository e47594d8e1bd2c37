#pragma once

#include <list>
#include <memory>
#include <string>

class blobContainer;

// A group of blob containers that together hold the entries of one tile or image set: read from a
// list file (one container path per line) or from a list registered under a name containing ":MAP".
// Containers are opened when a lookup first reaches them; the container that answered last moves to
// the front, so that runs of lookups in one container stay cheap.
//
// Failures are answered by results only; nothing is shown or logged. Missing containers are passed
// over. The list is not locked (one thread at a time); the registry of named lists is.
class blobContainerList {
public:
    blobContainerList();
    ~blobContainerList();
    blobContainerList(const blobContainerList&) = delete;
    blobContainerList& operator=(const blobContainerList&) = delete;

    // Fills an empty list from a list file, or from the registered list when the argument contains
    // ":MAP". True when at least one container is listed. The list holds the containers in reverse
    // order; a line without a drive colon is taken relative to the list file's folder.
    bool readList(const char* listOrName);
    // Whether some container holds the name; that container is now first.
    bool find(const char* name);
    // The container that holds the name (now first), or null.
    blobContainer* findContainer(const char* name);
    // find, then selects the entry in the front container.
    bool selectEntry(const char* name);
    // Reads from the front container's selected entry (see blobContainer::read); 0 before the first
    // successful lookup.
    int read(void* destination, int length);
    // The front container's selected entry size; 0 before the first successful lookup.
    int getEntrySize();
    // Closes and frees every container and empties the list; the base folder stays. True.
    bool clear();

    int getCount() const { return static_cast<int>(nodes.size()); }
    // The container paths from the front.
    std::list<std::string> paths() const;

    // Adds a container path to the list registered under the name (upper-cased; with slash set, every
    // backslash in the name becomes a slash first).
    static void registerContainer(const char* name, const char* path, bool slash);
    static void clearRegistry();

private:
    struct Node {
        std::unique_ptr<blobContainer> container;
        std::string path;
        bool opened = false;
    };

    bool openNode(Node& node);

    std::list<Node> nodes;
    bool found = false;
    std::string baseFolder;
};
