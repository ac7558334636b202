#pragma once
// The settings the window remembers from one run to the next, in a QSettings store: the job
// settings of the settings editor and the switch (all but 沿用已下載資料, which every run starts
// off), the two path entries' texts, each path picker's last folder and the window's geometry.
// Each value is written through to the store as it is saved, so a crash loses none; each is read
// back checked, and one that is missing or makes no sense gives its default.

#include <window/parameters.hpp>

#include <QByteArray>
#include <QSettings>
#include <QVariant>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace gui {

// What a store held, every value checked; the maps are keyed by the path entries' names
// (channel::key_template_path, channel::key_list_path) and hold only what was remembered.
struct RecalledSettings {
    Parameters parameters{};
    std::map<std::string, std::string, std::less<>> entry_texts{};
    std::map<std::string, std::filesystem::path, std::less<>> pick_folders{};
    QByteArray geometry{};  // as QWidget::saveGeometry gave it; empty when none was remembered
    // The store could not be read, or a value in it made no sense and was replaced by its default.
    bool store_damaged = false;
};

class RememberedSettings {
public:
    // Remembers in `store`, which must not be null.
    explicit RememberedSettings(std::unique_ptr<QSettings> store);

    // What the store holds; when it was damaged, the store is rewritten with what was recalled,
    // so the defaults replace what made no sense.
    RecalledSettings recall();

    // Each saves into the store at once.
    void save_parameters(const Parameters& settings);
    void save_entry_text(std::string_view entry_name, const std::string& text);
    void save_pick_folder(std::string_view entry_name, const std::filesystem::path& folder);
    void forget_pick_folders();
    // An empty geometry forgets the one remembered.
    void save_geometry(const QByteArray& geometry);

private:
    void write(const char* key, const QVariant& value);
    void save_recalled(const RecalledSettings& recalled);

    std::unique_ptr<QSettings> store_;
};

}  // namespace gui
