#pragma once
// A patent's table as the report lays it out: 6 rows of 4 columns of 4.45 cm, the labels and
// their values in the first four, the abstract in the fifth and the drawing in the sixth, each
// of those two merged across the table; a design patent's table has 7 rows, its drawing in place
// of the abstract in a taller fifth row.

#include <engine/report/report.hpp>

#include <toolkit/word/document.hpp>

namespace morlain {

// Appends the table at the end of the document's body, after a page break when the patent asks
// for one. A grid style the template lacks and a drawing that cannot be placed are diagnostic
// lines and the warnings returned; any other failure is thrown.
TableWarnings append_patent_table(tessivar::docx::WordDocument& document, const PatentTable& patent);

}  // namespace morlain
