#pragma once
// What in a written .docx would trip a strict word processor, read with
// libzip and pugixml and checked without the toolkit that wrote it.

#include <filesystem>
#include <string>
#include <vector>

namespace support {

// One line per fault, each naming its part; empty for a sound package:
// - a part that is not well-formed XML, namespaces included (a prefix nobody declared, an
//   attribute given twice);
// - children out of the standard's order inside w:pPr, w:rPr, w:tblPr, w:trPr, w:tcPr and
//   wp:inline, or a child the standard does not allow there;
// - a relationship whose target part is missing, or an r: reference its part's
//   relationships lack;
// - a part without a content type, or an Override naming a part that is not there;
// - a drawing id (wp:docPr) used twice anywhere in the package, or a picture whose pic:cNvPr
//   id is not its drawing's.
std::vector<std::string> package_faults(const std::filesystem::path& docx);

}  // namespace support
