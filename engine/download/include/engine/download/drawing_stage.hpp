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
// ignored), then tries the addresses of `drawing_urls` in order, each GET made on its own outside
// any session over `connections`, until one is saved. Each address tried sets `pdf_token` to its
// token (kept when it has none) and writes it as a diagnostic line; a failed address writes its
// "下載失敗 " line.
// Returns the drawing's path as a record's drawing_path holds it, install_root's generic form +
// "專利數據/" + number + "/" + the drawing's name, of the last address that got as far as naming
// its file; none when none did. Throws an unsafe_name error when `number` cannot name a folder.
std::optional<std::string> save_representative_drawing(http::ConnectionPool& connections,
                                                       const std::filesystem::path& install_root,
                                                       const std::string& number,
                                                       const std::vector<std::string>& drawing_urls,
                                                       std::optional<std::string>& pdf_token);

}  // namespace morlain
