// placeholder, replaced below
#include <gtest/gtest.h>
TEST(FeatureDatabaseUsers, Placeholder) {}
