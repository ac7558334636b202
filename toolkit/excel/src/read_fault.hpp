#pragma once
// Why a workbook could not be read; get_excel turns it into an ExcelError that names the file.

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessivar::excel {

class ReadFault : public std::runtime_error {
public:
    // The reason `pattern` with %1, %2, ... replaced by `values` in order.
    ReadFault(std::string_view pattern, std::initializer_list<std::string_view> values = {});
};

// `pattern` with every %N (N from 1 to 9) replaced by the N-th of `values`.
std::string fill_pattern(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace tessivar::excel
