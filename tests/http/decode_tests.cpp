/*
 * Checks that decode_text turns bytes of an unstated charset into UTF-8. The samples are kept as
 * UTF-8, converted by iconv to the charset a server might use, and must come back exactly as they
 * were. Further rows feed it stray bytes, byte order marks and damaged wide text, where the bad
 * part must become replacement characters and the text around it must survive.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <array>
#include <stdexcept>
#include <string>

#include "morlain/http/decode.hpp"

using morlain::http::decode_text;

namespace {

// `utf8` converted to `charset` by iconv, as a server would have sent it.
std::string encode(const std::string& utf8, const char* charset)
{
    const iconv_t converter = iconv_open(charset, "UTF-8");
    // iconv_open reports failure as -1 cast to its handle type, not as a null pointer.
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv cannot convert to ") + charset);
    // Four output bytes for each input byte is ample for the charsets used here; the unused tail
    // is cut off below.
    std::string bytes(utf8.size() * 4, '\0');
    // iconv takes a pointer to non-const input, hence the cast. The call advances both pointers
    // and lowers both counts as it goes.
    char* in = const_cast<char*>(utf8.data());
    std::size_t in_left = utf8.size();
    char* out = bytes.data();
    std::size_t out_left = bytes.size();
    const std::size_t result = iconv(converter, &in, &in_left, &out, &out_left);
    // Closed before the result is looked at, so the throw below does not leak the converter.
    iconv_close(converter);
    if (result == static_cast<std::size_t>(-1))
        throw std::runtime_error(std::string("iconv failed on the sample for ") + charset);
    // What is left over tells how much was written: "晶片" is 6 bytes in UTF-8, so the buffer has
    // 24; Big5 needs 4, which leaves 20, and 24 - 20 = 4.
    bytes.resize(bytes.size() - out_left);
    return bytes;
}

// None of the samples names a charset in its markup, and decode_text is given the bytes alone, so
// the charset has to be told from the text itself.
const std::string traditional_chinese =
    "<html><head><title>一種半導體封裝結構及其製造方法</title></head><body>"
    "<p>本發明提供一種半導體封裝結構，包括基板、晶片以及封裝膠體。晶片設置於基板上，並且透過導線電性連接至基板。</p>"
    "<p>申請人：臺灣積體電路製造股份有限公司。申請日：二零二一年三月十五日。本案之代表圖為第一圖。</p>"
    "<p>此封裝結構可以有效降低熱應力，提升產品的可靠度與良率，並且適用於各種電子裝置之中。</p>"
    "</body></html>";

const std::string simplified_chinese =
    "<html><body><p>本发明公开了一种数据处理方法、装置、电子设备及存储介质，属于计算机技术领域。"
    "该方法包括：获取待处理的数据，根据预设的规则对数据进行分类，并将分类结果发送给服务器。</p>"
    "<p>通过这种方式，可以提高数据处理的效率，降低系统的资源消耗，并且保证数据的安全性。</p></body></html>";

const std::string japanese =
    "<html><body><p>本発明は、半導体装置およびその製造方法に関するものである。"
    "従来の技術では、配線の抵抗が大きくなるという問題があった。そこで、本発明では、"
    "新しい構造を採用することにより、この問題を解決することを目的とする。</p>"
    "<p>この発明によれば、製造コストを低減しつつ、信頼性の高い装置を提供することができる。</p></body></html>";

const std::string latin =
    "<html><body><p>Le présent brevet décrit un procédé de fabrication d'un élément optique à "
    "haute résolution. La société française a déposé la demande à Genève; les données sont "
    "reçues, traitées et conservées selon la procédure décrite ci-après, déjà éprouvée.</p></body></html>";

}  // namespace

TEST(HttpDecode, TextComesOutAsUtf8WhateverCharsetTheBytesUse)
{
    const struct {
        const char* name;
        std::string bytes;
        std::string expected;
    } rows[] = {
        {"empty", "", ""},
        {"ascii", "<p>TWI123456B</p>", "<p>TWI123456B</p>"},
        {"utf-8 stays", traditional_chinese, traditional_chinese},
        {"big5 without a charset label", encode(traditional_chinese, "BIG5"), traditional_chinese},
        {"gbk", encode(simplified_chinese, "GBK"), simplified_chinese},
        {"shift_jis", encode(japanese, "SHIFT_JIS"), japanese},
        {"latin-1", encode(latin, "ISO-8859-1"), latin},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decode_text(row.bytes), row.expected);
    }
}

TEST(HttpDecode, BytesThatDoNotConvertBecomeReplacementCharacters)
{
    // U+FFFD, the replacement character, in UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    const std::string big5 = encode(traditional_chinese, "BIG5");
    const std::size_t middle = big5.find(encode("晶片", "BIG5"));
    // Without a match the insert below would throw for a position past the end, so the test stops
    // here.
    ASSERT_NE(middle, std::string::npos);
    std::string broken = big5;
    // The stray byte goes in just before "晶片", and the expected text has the replacement character
    // at the same place. The characters after it must therefore still pair up correctly.
    broken.insert(middle, "\xFF");

    // Each bad byte gives a replacement character of its own: five of them in a row give five, not
    // one for the run.
    const struct {
        const char* name;
        std::string bytes;
        std::string expected;
    } rows[] = {
        {"a stray byte inside big5", broken,
         std::string(traditional_chinese).insert(traditional_chinese.find("晶片"), replacement)},
        {"a byte no charset is found for", "hello \x81 world", "hello " + replacement + " world"},
        {"only such bytes", "\x81\x8D\x8F\x90\x9D",
         replacement + replacement + replacement + replacement + replacement},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decode_text(row.bytes), row.expected);
    }
}

TEST(HttpDecode, ByteOrderMarksAndWideEncodingsDecodeUnitByUnitAndNeverComeOutEmpty)
{
    const std::string replacement = "\xEF\xBF\xBD";
    // Rows with NUL bytes state their length, since a plain literal would end at the first NUL.
    // Literals are split after \xFE because a following A or B would be read as another hex digit.
    const struct {
        const char* name;
        // A mark is dropped when text follows it but kept in some form when alone, so the result
        // is not empty. FF FE 00 00 has to be tried as UTF-32 before UTF-16: read as UTF-16, the
        // "A" row would give NUL, A, NUL.
        std::string bytes;
        // Damage costs one unit and no more. The surrogate D800 is followed by B instead of its
        // second half, so it alone is replaced and B and C stay. The UTF-32 unit 11 00 00 read
        // from its high end is 0x110000, one past the last code point.
        std::string expected;
    } rows[] = {
        {"a UTF-32 little-endian mark alone", std::string("\xFF\xFE\0\0", 4),
         replacement + replacement + std::string("\0\0", 2)},
        {"a UTF-32 big-endian mark alone", std::string("\0\0\xFE\xFF", 4),
         std::string("\0\0", 2) + replacement + replacement},
        {"a UTF-16 mark alone", "\xFF\xFE", "\xC3\xBF\xC3\xBE"},
        {"a UTF-8 mark alone stays", "\xEF\xBB\xBF", "\xEF\xBB\xBF"},
        {"UTF-16 little-endian after its mark", std::string("\xFF\xFE" "A\0B\0", 6), "AB"},
        {"UTF-32 little-endian after its mark", std::string("\xFF\xFE\0\0" "A\0\0\0", 8), "A"},
        {"UTF-16 cut short in its last unit", std::string("\xFF\xFE" "A\0B", 5), "A" + replacement},
        {"UTF-16 big-endian after its mark", std::string("\xFE\xFF\0A\0B", 6), "AB"},
        {"UTF-16 little-endian with an unpaired surrogate",
         std::string("\xFF\xFE" "A\0\x00\xD8" "B\0C\0", 10), "A" + replacement + "BC"},
        {"UTF-16 big-endian with an unpaired surrogate",
         std::string("\xFE\xFF\0A\xD8\x00\0B\0C", 10), "A" + replacement + "BC"},
        {"UTF-32 little-endian with a unit past U+10FFFF",
         std::string("\xFF\xFE\0\0" "A\0\0\0" "\0\0\x11\0" "B\0\0\0", 16), "A" + replacement + "B"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(decode_text(row.bytes), row.expected);
    }
}
