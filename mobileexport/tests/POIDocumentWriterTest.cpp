#include "mobileexport/POIDocumentWriter.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct MetresCase {
    double degrees;
    const char* metres;
};

class DegreesToMetres : public ::testing::TestWithParam<MetresCase> {};

TEST_P(DegreesToMetres, RoundsHalfUpAndCutsTowardZero)
{
    EXPECT_EQ(POIDocumentWriter::degreesToMetresText(GetParam().degrees).toStdString(), GetParam().metres);
}

// One degree is 111194.93 m; the product plus 0.5 is cut toward zero, not floored.
INSTANTIATE_TEST_SUITE_P(Values, DegreesToMetres,
                         ::testing::Values(MetresCase{1.0, "111195"}, MetresCase{-1.0, "-111194"},
                                           MetresCase{0.0, "0"}, MetresCase{2.0 * 180.0 / 20015086.79602057, "2"},
                                           MetresCase{2.5 * 180.0 / 20015086.79602057, "3"},
                                           MetresCase{-2.7 * 180.0 / 20015086.79602057, "-2"},
                                           MetresCase{180.0, "20015087"}, MetresCase{-180.0, "-20015086"},
                                           MetresCase{1.0e6, "2147483647"}, MetresCase{-1.0e6, "-2147483648"}));

TEST(POIDocumentWriter, LastErrorReplacesTheOneBeforeAndIsPrinted)
{
    POIDocumentWriter writer;
    EXPECT_FALSE(writer.hasError());
    testing::internal::CaptureStdout();
    writer.setLastError(QStringLiteral("File not open."));
    writer.setLastError(QStringLiteral("Not in data-mode."));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(writer.hasError());
    EXPECT_EQ(writer.lastError(), QStringLiteral("Not in data-mode."));
    EXPECT_EQ(printed, "File not open.\nNot in data-mode.\n");
}

} // namespace
