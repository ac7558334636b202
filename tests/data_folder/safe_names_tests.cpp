/*
 * Runs check_path_component over a table of names and compares the outcome with the exact message
 * expected. A row with an empty error must pass without an exception, and the others must throw an
 * unsafe_name error whose text quotes the name and gives one reason. The table also fixes which
 * reason wins when several would fit, and how characters that cannot be shown are escaped in the
 * message.
 */
#include <engine/store/safe_names.hpp>

#include <toolkit/errors/error.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using morlain::check_path_component;

struct NameCase {
    const char* row;
    std::string name;
    std::string error;  // "" for a name that passes
};

// Stays above the table: namespace-scope objects in one file are initialised in the order of their
// definition, and the rows below append this string while the table is being built.
const std::string device_error = "：不可為裝置名稱（CON、PRN、AUX、NUL、CONIN$、CONOUT$、COM0–9、LPT0–9、COM¹–³、LPT¹–³）";

// Several rows settle which rule comes first. "C:" is a drive but "ab:c" has a forbidden
// character, and "AUX." is a device before it is a name with a final dot. A device is recognised
// by what stands before the first dot, less its trailing spaces, so "nul .tar.gz" is refused while
// "COM10" passes. The name with a NUL gives its length, 3, because a plain literal would end at
// "a". The last row takes code points just outside the refused ones, such as U+200A before U+200B.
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
    {"device", "CON", "不安全的檔名「CON」" + device_error},
    {"device in lower case with extension", "con.txt", "不安全的檔名「con.txt」" + device_error},
    {"numbered device", "lpt9.pdf", "不安全的檔名「lpt9.pdf」" + device_error},
    {"numbered device with zero", "COM0", "不安全的檔名「COM0」" + device_error},
    {"device with a superscript digit", "com\u00B2.txt", "不安全的檔名「com\u00B2.txt」" + device_error},
    {"console device", "CONOUT$", "不安全的檔名「CONOUT$」" + device_error},
    {"device with spaces before its extension", "nul .tar.gz", "不安全的檔名「nul .tar.gz」" + device_error},
    {"device with a final dot", "AUX.", "不安全的檔名「AUX.」" + device_error},
    {"device letters with two digits", "COM10", ""},
    {"device letters with a superscript four", "LPT\u2074", ""},
    {"final dot after an extension", "TWI123456B.pdf.", "不安全的檔名「TWI123456B.pdf.」：不可以空格或句點結尾"},
    {"only spaces", "  ", "不安全的檔名「  」：不可以空格或句點結尾"},
    {"a dot and a space at the end", "name. ", "不安全的檔名「name. 」：不可以空格或句點結尾"},
    {"NUL character", std::string("a\0b", 3),
     "不安全的檔名「a\\x00b」：不可含檔名不能用的字元（控制字元或 < > : \" | ? *）"},
    {"control character", "a\tb", "不安全的檔名「a\\x09b」：不可含檔名不能用的字元（控制字元或 < > : \" | ? *）"},
    {"less-than sign", "a<b", "不安全的檔名「a<b」：不可含檔名不能用的字元（控制字元或 < > : \" | ? *）"},
    {"colon past the drive letter", "ab:c",
     "不安全的檔名「ab:c」：不可含檔名不能用的字元（控制字元或 < > : \" | ? *）"},
    {"final dot", "name.", "不安全的檔名「name.」：不可以空格或句點結尾"},
    {"final space", "name ", "不安全的檔名「name 」：不可以空格或句點結尾"},
    {"right-to-left override", "TWI\u202E123456B",
     "不安全的檔名「TWI\\u202E123456B」：不可含看不見的格式字元（如雙向文字控制字元 U+202E、零寬字元 U+200B）"},
    {"left-to-right mark", "TWI123456B\u200E",
     "不安全的檔名「TWI123456B\\u200E」：不可含看不見的格式字元（如雙向文字控制字元 U+202E、零寬字元 U+200B）"},
    {"zero width space", "TWI\u200B123456B",
     "不安全的檔名「TWI\\u200B123456B」：不可含看不見的格式字元（如雙向文字控制字元 U+202E、零寬字元 U+200B）"},
    {"right-to-left isolate", "\u2067gnp.exe",
     "不安全的檔名「\\u2067gnp.exe」：不可含看不見的格式字元（如雙向文字控制字元 U+202E、零寬字元 U+200B）"},
    {"word joiner", "a\u2060b", "不安全的檔名「a\\u2060b」：不可含看不見的格式字元（如雙向文字控制字元 U+202E、零寬字元 U+200B）"},
    {"byte order mark", "\uFEFFTWI123456B",
     "不安全的檔名「\\uFEFFTWI123456B」：不可含看不見的格式字元（如雙向文字控制字元 U+202E、零寬字元 U+200B）"},
    {"soft hyphen", "TW\u00ADI123456B",
     "不安全的檔名「TW\\u00ADI123456B」：不可含看不見的格式字元（如雙向文字控制字元 U+202E、零寬字元 U+200B）"},
    {"arabic letter mark", "a\u061Cb", "不安全的檔名「a\\u061Cb」：不可含看不見的格式字元（如雙向文字控制字元 U+202E、零寬字元 U+200B）"},
    {"mongolian vowel separator", "a\u180Eb",
     "不安全的檔名「a\\u180Eb」：不可含看不見的格式字元（如雙向文字控制字元 U+202E、零寬字元 U+200B）"},
    {"a tag character past the basic plane", "a\U000E0041",
     "不安全的檔名「a\\U000E0041」：不可含看不見的格式字元（如雙向文字控制字元 U+202E、零寬字元 U+200B）"},
    {"bytes that are not UTF-8", "TW\xFF\xE4\xB8.pdf", "不安全的檔名「TW\\xFF\\xE4\\xB8.pdf」：不可含無效的 UTF-8 位元組"},
    {"a surrogate written in UTF-8", "a\xED\xA0\x80", "不安全的檔名「a\\xED\\xA0\\x80」：不可含無效的 UTF-8 位元組"},
    {"visible characters beside the format ones pass", "\u200A\u2010\u2065\u2070", ""},
};

TEST(CheckPathComponent, PassesOrdinaryNamesAndSaysWhyOthersAreUnsafe)
{
    for (const NameCase& test : name_cases) {
        SCOPED_TRACE(test.row);
        if (test.error.empty()) {
            EXPECT_NO_THROW(check_path_component(test.name));
            // A name that passes has no message to compare, so the part below is only for names
            // that must throw.
            continue;
        }
        try {
            check_path_component(test.name);
            // Reached only when the call returned. Without it a name wrongly let through would
            // pass the test in silence.
            ADD_FAILURE() << "no error";
        } catch (const tessivar::Error& error) {
            EXPECT_EQ(error.kind(), tessivar::ErrorKind::unsafe_name);
            EXPECT_EQ(error.what(), test.error);
            // The detail must be the reason alone, as it stands after the quoted name: for "name."
            // it is 不可以空格或句點結尾.
            EXPECT_TRUE(test.error.ends_with("」：" + error.detail())) << error.detail();
        }
    }
}

}  // namespace
