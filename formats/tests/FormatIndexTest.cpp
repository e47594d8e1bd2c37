#include "formats/tests/FormatPrompter.h"
#include "formats/tests/FormatTestSupport.h"

namespace {

using FormatIndexTest = FormatFixture;

// The overlay, course, point, coordinate and sign formats behind their indices, told apart by the
// status each leaves for a missing file and for an empty selection.
TEST_F(FormatIndexTest, IndicesReachTheirFormats)
{
    FormatPrompter prompter;
    const struct {
        int type;
        const char* name;
        int status;
    } imports[] = {
        { 1, "m.ovl", 21 },
        { 4, "m.sgn", 21 },
        { 5, "m.txt", 24 },
        { 6, "m.xol", 20 },
        { 7, "m.asc", 24 },
        { 8, "m.csv", 24 },
        { 9, "m.crs", 20 },
    };
    for (const auto& c : imports) {
        EXPECT_FALSE(importer->importFile(c.type, file(c.name))) << c.type;
        EXPECT_EQ(importer->status(), c.status) << c.type;
    }
    const struct {
        int type;
        bool result;
        int status;
    } exports[] = {
        { 1, false, 10 },
        { 4, false, 10 },
        { 5, false, 10 },
        { 6, false, 11 },
        { 7, true, 0 },
        { 8, false, 10 },
    };
    for (const auto& c : exports) {
        EXPECT_EQ(exporter->exportObjects(c.type, file("out")), c.result) << c.type;
        EXPECT_EQ(exporter->status(), c.status) << c.type;
    }
    Path* path = track("Runde", { P2D(9, 49), P2D(9.1, 49.1) });
    for (int type : { 1, 4, 5, 6, 7, 8 }) {
        EXPECT_FALSE(exporter->exportObject(type, file("one"), path)) << type;
        EXPECT_EQ(exporter->status(), 0) << type;
    }
}

} // namespace
