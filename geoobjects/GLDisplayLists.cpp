/*
 * Ranges of lists that cannot be deleted yet wait in one process-wide vector, which release fills
 * and collect empties for one context at a time.
 */
#include "geoobjects/GLDisplayLists.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <algorithm>
#include <vector>

namespace gldisplaylists {

namespace {

struct Pending {
    void* context;
    unsigned first;
    int count;
};

std::vector<Pending>& pending()
{
    static std::vector<Pending> lists;
    return lists;
}

} // namespace

void* currentContext()
{
    return glXGetCurrentContext();
}

void release(void* context, unsigned first, int count)
{
    if (!context || first == 0 || count <= 0)
        return;
    if (context == currentContext())
        glDeleteLists(first, count);
    else
        pending().push_back({ context, first, count });
}

void collect()
{
    std::vector<Pending>& lists = pending();
    if (lists.empty())
        return;
    void* context = currentContext();
    if (!context)
        return;
    // Ranges of other contexts move to the front in their old order; those from mine onward belong
    // to the current context and are deleted before they are erased.
    const auto mine = std::stable_partition(
        lists.begin(), lists.end(), [context](const Pending& p) { return p.context != context; });
    for (auto it = mine; it != lists.end(); ++it)
        glDeleteLists(it->first, it->count);
    lists.erase(mine, lists.end());
}

std::size_t pendingCount()
{
    return pending().size();
}

} // namespace gldisplaylists
