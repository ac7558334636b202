#pragma once
// A stored number as a cell in the General format shows it.

#include <string>
#include <string_view>

namespace tessivar::excel {

// `stored` ("1", "1.0", "1.25E2") as General shows it: a whole number without decimals ("1", "125"),
// anything else as the shortest decimal that reads back to the same value ("0.5"). Text that is
// not a number comes back unchanged.
std::string general_number_text(std::string_view stored);

}  // namespace tessivar::excel
