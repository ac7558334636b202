/*
 * Checks the two steps from a parsed page to its drawings: image_addresses turns src values into
 * absolute addresses, and drawing_addresses filters such a list. The steps are tested separately,
 * the second on hand-written addresses, and whole vectors are compared, so order matters as much
 * as content.
 */
#include "engine/extract/drawings.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using morlain::drawing_addresses;
using morlain::image_addresses;
using morlain::html::Document;

// Relative addresses start from /gpss2/gpsskmc/, the path up to its last slash; the query plays no
// part.
const std::string page_address = "http://127.0.0.1:8080/gpss2/gpsskmc/gpssbkm?!!FRURLTWI123456B";

TEST(ImageAddresses, ResolvesEverySrcAgainstThePageAddressInOrder)
{
    // Nine images give seven addresses, as a missing and an empty src are both skipped. For
    // example, ../gpssbkmusr/ climbs from gpsskmc to gpss2, and the scheme-relative address takes
    // http from the page.
    const Document page(R"(
        <img src="../gpssbkmusr/11223/up.png">
        <img>
        <img src="/gpss2/gpssbkmusr/11223/absolute.png">
        <img src="">
        <img src="same-folder.png">
        <img src="./sub/dot.png?size=s">
        <img src="http://[::1/broken.png">
        <img src="https://cdn.example.com/elsewhere.png">
        <img src="//cdn.example.com/scheme-relative.png">)");
    EXPECT_EQ(image_addresses(page, page_address), (std::vector<std::string>{
                                                       "http://127.0.0.1:8080/gpss2/gpssbkmusr/11223/up.png",
                                                       "http://127.0.0.1:8080/gpss2/gpssbkmusr/11223/absolute.png",
                                                       "http://127.0.0.1:8080/gpss2/gpsskmc/same-folder.png",
                                                       "http://127.0.0.1:8080/gpss2/gpsskmc/sub/dot.png?size=s",
                                                       "http://[::1/broken.png",  // absolute: kept as written
                                                       "https://cdn.example.com/elsewhere.png",
                                                       "http://cdn.example.com/scheme-relative.png",
                                                   }));
}

// A base without scheme and host cannot give absolute addresses, so it is refused with an
// exception.
TEST(ImageAddresses, RejectsAPageAddressThatIsNotAbsolute)
{
    const Document page(R"(<img src="a.png">)");
    EXPECT_THROW(image_addresses(page, "/gpss2/gpsskmc/gpssbkm"), std::invalid_argument);
}

TEST(DrawingAddresses, KeepsGpssbkmusrAddressesWithoutQueryInOrder)
{
    const std::vector<std::string> images = {
        "http://h/gpss2/gpssbkmusr/11223/TWI123456B_0001.png?size=s",
        "http://h/gpss2/gpssbkmusr/11223/TWI123456B_0001.png",
        "http://h/gpss2/images/logo.png",
        "http://h/gpss2/gpssbkmusr/11223/TWI123456B_0002.png",
        "http://h/gpss2/other?x=gpssbkmusr",
        "http://h/gpssbkmusr-lookalike/a.png",
    };
    // The word gpssbkmusr has to be in the path, not the query, but need not be a whole folder
    // name, so the lookalike stays. The first drawing is listed with and without a query and comes
    // out once.
    EXPECT_EQ(drawing_addresses(images), (std::vector<std::string>{
                                             "http://h/gpss2/gpssbkmusr/11223/TWI123456B_0001.png",
                                             "http://h/gpss2/gpssbkmusr/11223/TWI123456B_0002.png",
                                             "http://h/gpssbkmusr-lookalike/a.png",
                                         }));
    EXPECT_TRUE(drawing_addresses({}).empty());
}

}  // namespace
