/*
 * Checks the conversions between UTF-8 text and std::filesystem::path on Chinese names, and that
 * the two ways back to text differ in their separators on Windows.
 */
#include <toolkit/platform/utf8_path.hpp>

#include <gtest/gtest.h>

namespace {

TEST(Utf8Path, PathsRoundTripChineseText)
{
    const std::filesystem::path path = tessivar::path_from_utf8("專利數據/TWI123456B");
    EXPECT_EQ(path, std::filesystem::path(u8"專利數據") / u8"TWI123456B");
    EXPECT_EQ(tessivar::generic_utf8_of(path), "專利數據/TWI123456B");
    EXPECT_EQ(tessivar::utf8_of(std::filesystem::path(u8"檢索報告.docx")), "檢索報告.docx");
    EXPECT_EQ(tessivar::path_from_utf8(tessivar::utf8_of(path)), path);
}

TEST(Utf8Path, AShownPathHasTheSystemsOwnSeparators)
{
    // The closing slash makes operator/ append the file name without a separator of its own, so
    // the separators expected below all come from this text.
    const std::filesystem::path root = tessivar::path_from_utf8("C:/tessivar/Parvendo/");
#ifdef _WIN32
    EXPECT_EQ(tessivar::utf8_of(root / u8"檢索報告.docx"), "C:\\tessivar\\Parvendo\\檢索報告.docx");
#else
    EXPECT_EQ(tessivar::utf8_of(root / u8"檢索報告.docx"), "C:/tessivar/Parvendo/檢索報告.docx");
#endif
    EXPECT_EQ(tessivar::generic_utf8_of(root / u8"檢索報告.docx"), "C:/tessivar/Parvendo/檢索報告.docx");
}

}  // namespace
