/*
 * Feeds names through WinObject::safeFileName and compares the file names that come back.
 */
#include "OrbelGUI/objectmanager/WinObject.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectFilesTest, SafeFileNamesKeepOnlyHarmlessCharacters)
{
    struct Case {
        const char* name;
        const char* file;
    };
    // Replaced characters give one underscore each, so "*<>|\"é" becomes six. Runs of spaces
    // shrink to one and vanish at the ends, but a tab turns into an underscore.
    const Case cases[] = {
        { "Tour: Alb/Süd?", "Tour_ Alb_Süd_" },
        { "../../etc/passwd", ".._.._etc_passwd" },
        { "C:\\Windows\\x", "C__Windows_x" },
        { "  Runde   um den   See  ", "Runde um den See" },
        { "Gipfel (2) [neu] {a}@b #1 ~'$!", "Gipfel (2) [neu] {a}@b #1 ~'$!" },
        { "Tab\there", "Tab_here" },
        { "Straße ÄÖÜ äöü", "Straße ÄÖÜ äöü" },
        { "Ämter*<>|\"é", "Ämter______" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(WinObject::safeFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.file)) << c.name;
}

} // namespace
