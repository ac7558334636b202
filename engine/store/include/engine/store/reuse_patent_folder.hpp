#pragma once
// A patent built from its data folder instead of GPSS: what an earlier job left there, taken
// only when it is all that a fetch would give.

#include <engine/core/patent_record.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace morlain {

// What the patent's folder gave.
struct ReusedPatent {
    PatentRecord record;
    std::string full_text;
    std::optional<std::filesystem::path> pdf;  // with_pdf only: the PDF in the folder, now in the collection
};

// The patent's record and full description from a complete set of text files in its folder, as
// read_text_files reads them, and with `with_pdf` its PDF, copied into the collection folder, with
// one diagnostic line naming the folder. None, touching nothing, when the patent's folder or the
// data folder is a link, when the set is not complete, when its drawing is gone, or when
// `with_pdf` and the marker names no PDF or one not in the folder: a fetch would give what the
// folder lacks. Throws an unsafe_name error when `number` cannot name a folder.
std::optional<ReusedPatent> reuse_patent_folder(const std::filesystem::path& install_root, const std::string& number,
                                                bool with_pdf);

}  // namespace morlain
