#pragma once

// A test's steps run as a user whose rights end at the permissions of a file. Root's rights pass
// every permission, so run as root (as CI may run) the scope becomes the user and group "nobody"
// (65534), with no other group, for its life, keeping root only as its saved id to give it back at
// its end; run as any other user it changes nothing. The kernel checks files for these ids, so what
// the scope's code opens, creates and renames is checked as for that user, and programs started in
// the scope run as that user from the start (real and effective ids alike). Folders it must work in
// have to be open to it (openToEveryone); a file that is "the user's own" is given to it
// (giveToUser).
//
// The ids are those of the whole process (every thread).

#include "testsupport/TempFolder.h"

#include <grp.h>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

class UnprivilegedUser {
public:
    static constexpr uid_t nobody = 65534;
    static constexpr gid_t nogroup = 65534;

    UnprivilegedUser()
    {
        if (::geteuid() != 0)
            return;
        const int count = ::getgroups(0, nullptr);
        groups.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        if (count < 0 || (count > 0 && ::getgroups(count, groups.data()) != count)) {
            failed = true;
            return;
        }
        const gid_t only[] = { nogroup };
        // A change of the ids makes the process undumpable for good: the crash reports' core dumps
        // of later tests in the same process need it back.
        dumpable = ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0);
        dropped = true;
        failed
            = ::setgroups(1, only) != 0 || ::setresgid(nogroup, nogroup, 0) != 0 || ::setresuid(nobody, nobody, 0) != 0;
        if (failed)
            restore();
    }
    ~UnprivilegedUser() { restore(); }
    UnprivilegedUser(const UnprivilegedUser&) = delete;
    UnprivilegedUser& operator=(const UnprivilegedUser&) = delete;

    // False when root could not give up its rights (the test cannot show what it means to).
    bool active() const { return !failed; }

    // Whether the user may reach a file (a program to run as it): root's checkout in /root, say, it
    // may not.
    static bool mayReach(const std::string& path) { return ::geteuid() != 0 || othersMayReach(path); }

    // A folder the user may list, enter and write in (its folders above must let it pass).
    static bool openToEveryone(const std::string& folder) { return ::chmod(folder.c_str(), 0777) == 0; }
    // Makes a file the user's own, as root runs the test; for another user it is its own already.
    static bool giveToUser(const std::string& path)
    {
        return ::geteuid() != 0 || ::lchown(path.c_str(), nobody, nogroup) == 0;
    }

private:
    void restore()
    {
        if (!dropped)
            return;
        dropped = false;
        if (::setresuid(0, 0, 0) != 0)
            return;
        ::setresgid(0, 0, 0);
        ::setgroups(groups.size(), groups.data());
        if (dumpable > 0)
            ::prctl(PR_SET_DUMPABLE, dumpable, 0, 0, 0);
    }

    std::vector<gid_t> groups;
    int dumpable = -1;
    bool dropped = false;
    bool failed = false;
};
