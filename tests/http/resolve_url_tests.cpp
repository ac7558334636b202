/*
 * Checks how addresses are put together: resolve_url joins a reference to the page it was found
 * on, and percent_encoded escapes text for use inside an address. Results are compared as exact
 * strings, so even the case of the escapes' hex digits counts. A base that cannot be parsed must
 * raise an error that names both inputs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/fetch/url.hpp"

using morlain::http::resolve_url;

TEST(HttpResolveUrl, ReferencesResolveByTheStandardRules)
{
    const std::string page = "https://gpss.example/gpss2/gpsskmc/gpssbkm?!!FRURLTWI123456B";
    // The base of the examples in RFC 3986.
    const std::string rfc_base = "http://a/b/c/d;p?q";
    // A relative path replaces what follows the base's last slash: from /b/c/d;p, "../g" starts at
    // /b/c/, goes up to /b/ and gives /b/g. A lone query keeps the path, a lone fragment keeps the
    // query too, and an empty reference drops the base's fragment. A reference with a scheme of
    // its own, data: included, comes back unchanged.
    const struct {
        const char* name;
        std::string base;
        std::string reference;
        std::string expected;
    } rows[] = {
        {"relative path", rfc_base, "g", "http://a/b/c/g"},
        {"dot segment", rfc_base, "./g", "http://a/b/c/g"},
        {"parent", rfc_base, "../g", "http://a/b/g"},
        {"two parents", rfc_base, "../../g", "http://a/g"},
        {"absolute path", rfc_base, "/g", "http://a/g"},
        {"query only", rfc_base, "?y", "http://a/b/c/d;p?y"},
        {"path and query", rfc_base, "g?y", "http://a/b/c/g?y"},
        {"fragment only", rfc_base, "#s", "http://a/b/c/d;p?q#s"},
        {"empty reference", rfc_base + "#f", "", "http://a/b/c/d;p?q"},
        {"path and fragment", rfc_base, "g#s", "http://a/b/c/g#s"},
        {"absolute url", rfc_base, "https://other.example/x.png", "https://other.example/x.png"},
        {"drawing beside the page", page, "../gpssbkmusr/12345/img/TWI123456B.jpg",
         "https://gpss.example/gpss2/gpssbkmusr/12345/img/TWI123456B.jpg"},
        {"drawing from the root", page, "/gpss2/gpssbkmusr/12345/a.png",
         "https://gpss.example/gpss2/gpssbkmusr/12345/a.png"},
        {"inline image", page, "data:image/png;base64,iVBORw0KGgo=", "data:image/png;base64,iVBORw0KGgo="},
        {"space and non-ascii are encoded", page, "img/代表 圖.png",
         "https://gpss.example/gpss2/gpsskmc/img/%e4%bb%a3%e8%a1%a8%20%e5%9c%96.png"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(resolve_url(row.base, row.reference), row.expected);
    }
}

TEST(HttpResolveUrl, AnUnusableBaseIsAnErrorNamingBoth)
{
    try {
        resolve_url("not a url", "img/a.png");
        // Reached when the call returns instead of throwing; without it the test would pass with
        // no error raised.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("not a url"), std::string::npos) << text;
        EXPECT_NE(text.find("img/a.png"), std::string::npos) << text;
    }
}

TEST(HttpPercentEncoded, EveryByteOutsideTheUnreservedSetIsEncoded)
{
    // Letters, digits and - . _ ~ stay, and other bytes become % with two upper-case hex digits.
    // The percent sign is no exception, so "a%41" becomes "a%2541" and text that is already
    // encoded would be encoded twice. A character past ASCII gives one escape for each of its
    // UTF-8 bytes, three for "專".
    const struct {
        const char* name;
        std::string text;
        std::string expected;
    } rows[] = {
        {"letters and digits stay", "TWI123456B twi123456b", "TWI123456B%20twi123456b"},
        {"the unreserved marks stay", "a-b.c_d~e", "a-b.c_d~e"},
        {"query delimiters", "x&a=b", "x%26a%3Db"},
        {"a fragment", "a#b", "a%23b"},
        {"a second query", "a?b", "a%3Fb"},
        {"an escape of its own", "a%41", "a%2541"},
        {"path and other marks", "/+!$'()*,;:@[]", "%2F%2B%21%24%27%28%29%2A%2C%3B%3A%40%5B%5D"},
        {"bytes past ASCII", "專", "%E5%B0%88"},
        {"controls", std::string("a\0\n\x7F", 4), "a%00%0A%7F"},
        {"empty", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(morlain::http::percent_encoded(row.text), row.expected);
    }
}
