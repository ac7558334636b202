#pragma once
// Large GPSS patent pages of realistic size for the job benchmark.

#include <string>

namespace bench {

// The fixture's sample page for `number` grown to 120-310 KB, the size picked by `index`: a page
// script, a site menu, more claims and a long description of varied paragraphs, so that the page text, the
// abstract, the claims and the representative drawing are found as on the sample page.
std::string generated_patent_page(const std::string& number, int index);

}  // namespace bench
