/*
 * Checks that a table turns class names into stable indices and back, first on a small table of
 * its own and then on the two shared ones behind GeoObjectTypeId and MeshTypeId. The shared tables
 * live across tests, so those checks rely on fixed indices and a minimum count.
 */
#include "geometry/containers/ClassNameTable.h"
#include "geometry/containers/GeoObjectTypeId.h"
#include "geometry/containers/MeshTypeId.h"

#include <gtest/gtest.h>

#include <string>

namespace class_name_table_test {

TEST(ClassNameTableTest, AddFindsEqualNamesAndGetNameAnswersOutOfRangeWithEmpty)
{
    ClassNameTable table(3);
    EXPECT_EQ(table.add(C_Str("A")), 0);
    EXPECT_EQ(table.add(C_Str("B")), 1);
    EXPECT_EQ(table.add(C_Str("A")), 0);
    EXPECT_EQ(table.getCount(), 2);
    EXPECT_EQ(table.getName(1) == "B", 1);
    // Below the range, the first unused index, and the capacity itself.
    for (int index : { -1, 2, 3 })
        EXPECT_EQ(table.getName(index) == "", 1) << index;

    EXPECT_EQ(table.add(C_Str("C")), 2);
    testing::internal::CaptureStderr();
    // The table is full at 3 names: a fourth is refused with -1 and a report, and the count stays.
    EXPECT_EQ(table.add(C_Str("D")), -1);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(), "\nFatal Error in ClassNameTable::add(): Class name table full: D\n");
    EXPECT_EQ(table.getCount(), 3);
}

TEST(ClassNameTableTest, LibraryClassesHaveFixedIndicesInTwoIndependentTables)
{
    // Index 0 appears in both lists under different names, which holds only while the tables are
    // separate.
    struct Case {
        const char* name;
        int index;
    } geoObjects[] = { { "ParamCurve", 0 }, { "ParamCurve2D", 7 }, { "BSplineCurve2D", 14 }, { "GeoObject", 16 },
        { "RotSurface", 20 }, { "CurveOnSurface", 25 } },
      meshes[] = { { "ProjTexMesh", 0 }, { "Mesh", 2 }, { "PolygonalMesh", 13 }, { "TriangleMesh2D", 15 },
          { "MeshEl4", 20 }, { "ConstrDelMesh2D", 25 } };
    for (const Case& c : geoObjects)
        EXPECT_EQ(GeoObjectTypeId(c.name).getIndex(), c.index) << c.name;
    for (const Case& c : meshes) {
        MeshTypeId id(c.name);
        EXPECT_EQ(id.getIndex(), c.index) << c.name;
        EXPECT_EQ(id.getName() == c.name, 1) << c.name;
    }
    EXPECT_EQ(geoObjectClassTable().getName(0) == "ParamCurve", 1);
    EXPECT_EQ(meshClassTable().getName(0) == "ProjTexMesh", 1);
    EXPECT_EQ(meshClassTable().getName(-1) == "", 1);
    EXPECT_EQ(meshClassTable().getName(meshClassTable().getCount()) == "", 1);
    // Index 25 is the highest one checked, so at least 26 names exist; further registrations may
    // add more.
    EXPECT_GE(meshClassTable().getCount(), 26);

    // Registering twice keeps one index.
    EXPECT_EQ(MeshTypeId("DelaunayMesh2D"), MeshTypeId("DelaunayMesh2D"));
    EXPECT_NE(MeshTypeId("Mesh2D"), MeshTypeId("Mesh3D"));
}

} // namespace class_name_table_test
