#include <morlain/safe_names.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using morlain::check_path_component;
using morlain::UnsafeNameError;

struct NameCase {
    const char* row;
    std::string name;
    std::string error;  // "" for a name that passes
};

const NameCase name_cases[] = {
    {"publication number", "TWI123456B", ""},
    {"drawing file", "12345.jpg", ""},
    {"Chinese file name", "公開說明書.pdf", ""},
    {"device name inside a longer word", "CONSOLE.txt", ""},
    {"empty", "", "不安全的檔名「」：不可為空"},
    {"dot", ".", "不安全的檔名「.」：不可為 . 或 .."},
    {"dot dot", "..", "不安全的檔名「..」：不可為 . 或 .."},
    {"solidus", "a/b", "不安全的檔名「a/b」：不可含路徑分隔符號 / 或 \\"},
    {"reverse solidus climbing out", "..\\..\\x", "不安全的檔名「..\\..\\x」：不可含路徑分隔符號 / 或 \\"},
    {"drive", "C:", "不安全的檔名「C:」：不可為磁碟機名稱"},
    {"device", "CON", "不安全的檔名「CON」：不可為裝置名稱（CON、PRN、AUX、NUL、COM1–9、LPT1–9）"},
    {"device in lower case with extension", "con.txt",
     "不安全的檔名「con.txt」：不可為裝置名稱（CON、PRN、AUX、NUL、COM1–9、LPT1–9）"},
    {"numbered device", "lpt9.pdf", "不安全的檔名「lpt9.pdf」：不可為裝置名稱（CON、PRN、AUX、NUL、COM1–9、LPT1–9）"},
    {"NUL character", std::string("a\0b", 3),
     "不安全的檔名「a\\x00b」：不可含檔名不能用的字元（控制字元或 < > : \" | ? *）"},
    {"control character", "a\tb", "不安全的檔名「a\\x09b」：不可含檔名不能用的字元（控制字元或 < > : \" | ? *）"},
    {"less-than sign", "a<b", "不安全的檔名「a<b」：不可含檔名不能用的字元（控制字元或 < > : \" | ? *）"},
    {"colon past the drive letter", "ab:c",
     "不安全的檔名「ab:c」：不可含檔名不能用的字元（控制字元或 < > : \" | ? *）"},
    {"final dot", "name.", "不安全的檔名「name.」：不可以空格或句點結尾"},
    {"final space", "name ", "不安全的檔名「name 」：不可以空格或句點結尾"},
};

TEST(CheckPathComponent, PassesOrdinaryNamesAndSaysWhyOthersAreUnsafe)
{
    for (const NameCase& test : name_cases) {
        SCOPED_TRACE(test.row);
        if (test.error.empty()) {
            EXPECT_NO_THROW(check_path_component(test.name));
            continue;
        }
        try {
            check_path_component(test.name);
            ADD_FAILURE() << "no error";
        } catch (const UnsafeNameError& error) {
            EXPECT_EQ(error.what(), test.error);
        }
    }
}

}  // namespace
