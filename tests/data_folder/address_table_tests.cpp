/*
 * Checks how a folder address and a patent number become the address of the specification PDF. One
 * test walks a list of numbers and compares the address, the second form and the diagnostic line.
 * Another uses numbers holding characters with a meaning in URLs and expects them percent-encoded.
 * The folder address is plain text here, and no server is started.
 */
#include <engine/download/address_table.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace {

using morlain::specification_address;

const std::string folder_url = "http://127.0.0.1:8080/gpss2/gpssbkmusr/12345";

struct AddressCase {
    const char* row;
    std::string number;
    std::optional<std::string> address;      // after the folder's address
    std::optional<std::string> second_form;  // after the folder's address
    // Independent of a missing address: US7123456E sets this and still has an address, JP6543210B1
    // sets it and has none.
    bool diagnosed = false;                  // the row gives a line to write before the address is used
};

// The kind at the end is dropped or kept by row: TWD212345S gives TWDN-D212345, while
// JP2020123456A keeps its A. For other offices the name is the first two characters, the last one,
// a dash and everything from the third on, so DE102020123456A1 gives DE1-102020123456A1 and X
// gives XX-.
const AddressCase address_cases[] = {
    {"1 TW design", "TWD212345S", "/pdf/TWDN-D212345.pdf", {}},
    {"2 TW utility model", "TWM612345U", "/pdf/TWBN-M612345.pdf", {}},
    {"3 TW invention grant", "TWI123456B", "/pdf/TWBN-I123456.pdf", {}},
    {"3 TW application", "TW202101234A", "/pdf/TWAN-202101234.pdf", {}},
    {"3 TW sliced by code point", "TWＩ123456B", "/pdf/TWBN-Ｉ123456.pdf", {}},
    {"4 CN utility model", "CN212345678U", "/CNB-212345678.pdf", "/CNB-212345678U.pdf"},
    {"5 CN design", "CN305123456S", "/CND-305123456S.pdf", "/CNS-305123456.pdf"},
    {"6 CN application", "CN112345678A", "/CNA-112345678A.pdf", "/CNA-112345678.pdf"},
    {"7 US A1", "US2020123456A1", "/USA-2020123456A1.pdf", {}},
    {"8 US A2", "US2020123456A2", "/USA-2020123456A2.pdf", {}},
    {"9 US B1", "US7123456B1", "/USB-7123456.pdf", {}},
    {"10 US B2", "US10123456B2", "/USB-10123456.pdf", {}},
    {"11 US design", "USD912345S", "/USD-D912345.pdf", {}},
    {"12 US A", "US5123456A", "/USB-5123456.pdf", {}},
    {"13 US of another kind", "US7123456E", "/USB-7123456.pdf", {}, true},
    {"14 JP A", "JP2020123456A", "/JPA-2020123456A.pdf", {}},
    {"15 JP B2", "JP6543210B2", "/JPB-6543210B2.pdf", {}},
    {"16 JP design", "JP1712345S", "/JPDP-1712345S.pdf", {}},
    {"17 JP of another kind", "JP6543210B1", {}, {}, true},
    {"18 EP B1", "EP3123456B1", "/EPA-3123456B1.pdf", {}},
    {"19 EP A3", "EP3123456A3", "/EPDP-3123456A3.pdf", {}},
    {"20 KR design", "KR3012345S", "/KRD-3012345.pdf", {}},
    {"21 KR B1", "KR102345678B1", "/KR1-102345678B.pdf", {}},
    {"22 WO", "WO2020123456A1", "/WOA-2020123456A1.pdf", {}},
    {"23 other office", "DE102020123456A1", "/DE1-102020123456A1.pdf", {}},
    {"23 one character", "X", "/XX-.pdf", {}},
};

// Keeps an absent part absent, so a row without an address is compared with no value and not with
// the bare folder address.
std::optional<std::string> in_folder(const std::optional<std::string>& part)
{
    return part ? std::optional<std::string>(folder_url + *part) : std::nullopt;
}

TEST(SpecificationAddress, TheFirstRowWhoseTestHoldsGivesTheAddress)
{
    for (const AddressCase& test : address_cases) {
        SCOPED_TRACE(test.row);
        const morlain::SpecificationAddress found = specification_address(folder_url, test.number);
        EXPECT_EQ(found.address, in_folder(test.address));
        EXPECT_EQ(found.second_form, in_folder(test.second_form));
        EXPECT_EQ(found.diagnostic_line.has_value(), test.diagnosed);
        // Without a diagnostic line the number takes its place, and the check below then holds
        // trivially.
        const std::string line = found.diagnostic_line.value_or(test.number);
        EXPECT_TRUE(line.ends_with(test.number)) << line;
    }
}

// The percent sign is encoded too: 1%41 becomes 1%2541, which decodes back to 1%41 and not to 1A.
// In X# the second character is also the last, so %23 appears twice.
TEST(SpecificationAddress, ANumberCannotEndThePathOrEscapeAByte)
{
    const AddressCase cases[] = {
        {"a fragment", "TWa#b", "/pdf/TWbN-a%23.pdf", {}},
        {"a query", "TW12?3B", "/pdf/TWBN-12%3F3.pdf", {}},
        {"an escape of its own", "TW1%41B", "/pdf/TWBN-1%2541.pdf", {}},
        {"a separator", "TW1/2B", "/pdf/TWBN-1%2F2.pdf", {}},
        {"query marks in both forms", "CN1&2=3A", "/CNA-1%262%3D3A.pdf", "/CNA-1%262%3D3.pdf"},
        {"in the one-character pieces", "X#", "/X%23%23-.pdf", {}},
    };
    for (const AddressCase& test : cases) {
        SCOPED_TRACE(test.row);
        const morlain::SpecificationAddress found = specification_address(folder_url, test.number);
        EXPECT_EQ(found.address, in_folder(test.address));
        EXPECT_EQ(found.second_form, in_folder(test.second_form));
    }
}

TEST(SpecificationAddress, AnEmptyNumberHasNoLastCharacterToBuildFrom)
{
    EXPECT_THROW(specification_address(folder_url, ""), std::out_of_range);
}

}  // namespace
