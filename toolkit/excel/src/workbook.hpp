#pragma once
// Where a package keeps its workbook's parts: the worksheets in workbook order and the shared strings.

#include <toolkit/package/part_store.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tessivar::excel {

struct WorkbookParts {
    std::vector<std::string> worksheets;        // part names, in the order the workbook lists its sheets
    std::size_t first_visible = 0;              // the first of `worksheets` not hidden; 0 when every one is
    std::optional<std::string> shared_strings;  // part name, when the workbook has a shared string table
};

// Finds the workbook through the package relationships and resolves its sheets; throws PackageError
// when there is no workbook or it lists no worksheet. Chart sheets and other sheet kinds are left out;
// a sheet whose state is "hidden" or "veryHidden" is hidden.
WorkbookParts locate_workbook_parts(const package::PartStore& parts);

}  // namespace tessivar::excel
