#include <morlain/safe_names.hpp>
#include <morlain/staged_file.hpp>
#include <morlain/text_files.hpp>

#include <support/files.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <set>
#include <string>


namespace {

using support::read_file;
using support::names_in;
using morlain::PatentRecord;
using morlain::write_text_files;

const std::string number = "TWI123456B";
const std::string full_text = "a\nb\r\nc";

PatentRecord record_with_lines()
{
    return PatentRecord{
        .title = "一種散熱裝置",
        .application_day = "2021年03月04日",
        .publication_day = "",
        .abstract = "第一行\n第二行\n",
        .applicant = "某某股份有限公司",
        .img_path = "/x/專利數據/TWI123456B/1.png",
        .claim = "1. 一種裝置。\n2. 如請求項1。",
    };
}

class TextFiles : public testing::Test {
protected:
    support::TempDir temp;
    std::filesystem::path root = temp / "Parvendo";
    std::filesystem::path folder = root / u8"專利數據" / number;

    void SetUp() override { std::filesystem::create_directories(folder); }
    std::string file(const char8_t* name) const { return read_file(folder / name); }
};

TEST_F(TextFiles, EachValueIsWrittenAsUtf8WithWindowsLineEndsAndNothingAdded)
{
    write_text_files(root, number, record_with_lines(), full_text);

    EXPECT_EQ(file(u8"標題.txt"), "一種散熱裝置");
    EXPECT_EQ(file(u8"申請日.txt"), "2021年03月04日");
    EXPECT_EQ(file(u8"公開日.txt"), "");
    EXPECT_EQ(file(u8"摘要.txt"), "第一行\r\n第二行\r\n");
    EXPECT_EQ(file(u8"申請人.txt"), "某某股份有限公司");
    EXPECT_EQ(file(u8"說明書全文.txt"), "a\r\nb\r\r\nc");
    EXPECT_EQ(file(u8"代表圖路徑.txt"), "/x/專利數據/TWI123456B/1.png");
    EXPECT_EQ(file(u8"請求項.txt"), "1. 一種裝置。\r\n2. 如請求項1。");
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"標題.txt", "申請日.txt", "公開日.txt", "摘要.txt", "申請人.txt",
                                                       "說明書全文.txt", "代表圖路徑.txt", "請求項.txt"}));
}

TEST_F(TextFiles, ASecondWriteReplacesTheFilesAndNoDrawingGivesAnEmptyPathFile)
{
    write_text_files(root, number, record_with_lines(), full_text);
    PatentRecord shorter;
    shorter.title = "短";

    write_text_files(root, number, shorter, "");

    EXPECT_EQ(file(u8"標題.txt"), "短");
    EXPECT_EQ(file(u8"摘要.txt"), "");
    EXPECT_EQ(file(u8"代表圖路徑.txt"), "");
    EXPECT_EQ(names_in(folder).size(), 8u);
}

TEST_F(TextFiles, TheFirstFileThatCannotBeWrittenEndsTheStage)
{
    std::filesystem::create_directory(folder / u8"摘要.txt");

    EXPECT_THROW(write_text_files(root, number, record_with_lines(), full_text), morlain::FileError);

    EXPECT_EQ(names_in(folder), (std::set<std::string>{"標題.txt", "申請日.txt", "公開日.txt", "摘要.txt"}));
    EXPECT_TRUE(std::filesystem::is_directory(folder / u8"摘要.txt"));
}

TEST_F(TextFiles, ANumberThatCannotNameAFolderWritesNothing)
{
    EXPECT_THROW(write_text_files(root, "..", record_with_lines(), full_text), morlain::UnsafeNameError);
    EXPECT_EQ(names_in(root / u8"專利數據"), std::set<std::string>{number});
}

}  // namespace
