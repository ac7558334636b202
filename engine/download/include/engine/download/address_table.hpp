#pragma once
// The address of a specification PDF, built from the token and the publication number by a
// fixed table of forms per patent office and kind code.

#include <optional>
#include <string>

namespace morlain {

// What the table gives for one publication number.
struct SpecificationAddress {
    std::optional<std::string> address;          // the PDF's address; none for JP of another kind
    std::optional<std::string> second_form;      // CN only: the address when the first does not answer 200
    std::optional<std::string> diagnostic_line;  // written before the address is used: US or JP of another kind
};

// The first row of the table whose test holds for `number` (case-sensitive, sliced by code
// point), built on `folder_url`, which is the GPSS origin + "/gpss2/gpssbkmusr/" + the token.
// Throws std::out_of_range when a row takes a character `number` does not have (only an empty
// `number` can). An ASCII character of `number` outside RFC 3986's unreserved set stands
// percent-encoded in the addresses; other characters stand as they are.
SpecificationAddress specification_address(const std::string& folder_url, const std::string& number);

}  // namespace morlain
