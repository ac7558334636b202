#pragma once
// The drawing stage of a patent: its folder in the patent data folder, and its representative
// drawing saved there from the first drawing address that works.

#include <engine/fetch/connection_pool.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morlain {

// Makes the folder chain down to the patent's folder (each level on its own, failures
// ignored), then tries the addresses of `aa` in order, each GET made on its own outside any
// session over `connections`, until one is saved. Each address tried sets `check_number` to its
// token (kept when it has none) and writes it as a diagnostic line; a failed address writes its
// "下載失敗 " line.
// Returns img_path, install_root's generic form + "專利數據/" + PAPN + "/" + the drawing's name,
// of the last address that got as far as naming its file; none when none did.
// Throws an unsafe_name error when `PAPN` cannot name a folder.
std::optional<std::string> save_representative_drawing(http::ConnectionPool& connections,
                                                       const std::filesystem::path& install_root,
                                                       const std::string& PAPN, const std::vector<std::string>& aa,
                                                       std::optional<std::string>& check_number);

}  // namespace morlain
