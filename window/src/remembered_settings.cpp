/*
 * Keeps the window's settings in a QSettings store and reads them back checked. Each save turns a
 * value into text, or leaves the geometry as bytes, and write() stores it under its key and syncs
 * at once. recall() goes the other way: a StoreReader fetches each value, a parse function accepts
 * or refuses the texts, and an accepted job setting replaces the default in a fresh Parameters. A
 * refused value or a store error marks the store as damaged, and recall() then rewrites it from
 * what it could read.
 */
#include "remembered_settings.hpp"

#include "texts.hpp"

#include <channel/start_data.hpp>
#include <toolkit/platform/utf8_path.hpp>
#include <toolkit/widgets/qt_text.hpp>

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <variant>

namespace gui {
namespace {

// The store's keys. Every value is kept as text, which every kind of store holds alike; the
// geometry as the bytes Qt gives.
constexpr const char* size_ratio_key = "size_ratio";
constexpr const char* cjk_font_key = "cjk_font";
constexpr const char* latin_font_key = "latin_font";
constexpr const char* output_pdf_key = "output_pdf";
constexpr const char* parallel_key = "parallel";
constexpr const char* report_folder_key = "report_folder";
constexpr const char* geometry_key = "window_geometry";

struct EntryKeys {
    const char* entry_name;
    const char* text_key;    // the entry's text
    const char* folder_key;  // the folder its picker last picked from
};
// One row for each path entry; an entry without a row makes keys_of() throw, and recall() would
// not look for it.
constexpr EntryKeys entry_keys[] = {
    {channel::key_template_path, "template_path", "template_folder"},
    {channel::key_list_path, "list_path", "list_folder"},
};

const EntryKeys& keys_of(std::string_view entry_name)
{
    for (const EntryKeys& keys : entry_keys)
        if (entry_name == keys.entry_name)
            return keys;
    throw std::invalid_argument("remembered settings: no path entry \"" + std::string(entry_name) + "\"");
}

// truth() compares with these same texts, so what is saved is what is read back.
constexpr const char* truth_text(bool truth) { return truth ? "true" : "false"; }

std::optional<std::string> any_text(const std::string& text) { return text; }

std::optional<std::string> font_name(const std::string& text)
{
    // A name of nothing but white space is refused; otherwise the text is returned untouched,
    // outer spaces included.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        return std::nullopt;
    return text;
}

// The number `text` is as a whole; none when any of it is not that number.
template <typename Number>
std::optional<Number> number_of(const std::string& text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Both checks are needed: "abc" or an empty text sets error, while "12abc" gives 12 without
    // one, and only end, left at the "a", shows that more follows.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

std::optional<double> size_ratio(const std::string& text)
{
    const std::optional<double> ratio = number_of<double>(text);
    return ratio && channel::usable_size_ratio(*ratio) ? ratio : std::nullopt;
}

std::optional<std::int64_t> parallel_count(const std::string& text)
{
    const std::optional<std::int64_t> count = number_of<std::int64_t>(text);
    return count && channel::usable_parallel(*count) ? count : std::nullopt;
}

std::optional<bool> truth(const std::string& text)
{
    if (text == truth_text(true))
        return true;
    if (text == truth_text(false))
        return false;
    return std::nullopt;
}

// Reads the store's values, counting those that make no sense.
class StoreReader {
public:
    explicit StoreReader(const QSettings& store) : store_(store) {}

    // The value under `key` as `parse` reads its text; none when it is missing, or when it is no
    // text or `parse` refuses it, which counts as damage.
    template <typename Parse>
    auto read(const char* key, Parse parse) -> decltype(parse(std::string()))
    {
        // A missing key is not damage, as on a first run, when the store is still empty.
        if (!store_.contains(key))
            return std::nullopt;
        const QVariant value = store_.value(key);
        decltype(parse(std::string())) parsed;
        // Another type leaves parsed empty and so counts as damage; an INI file, for example,
        // yields a string list for a value with bare commas.
        if (value.typeId() == QMetaType::QString)
            parsed = parse(tessivar::to_utf8(value.toString()));
        if (!parsed)
            damaged = true;
        return parsed;
    }

    QByteArray read_bytes(const char* key)
    {
        if (!store_.contains(key))
            return {};
        const QVariant value = store_.value(key);
        if (value.typeId() != QMetaType::QByteArray) {
            damaged = true;
            return {};
        }
        return value.toByteArray();
    }

    bool damaged = false;

private:
    const QSettings& store_;
};

template <typename Value>
void set_if_read(channel::Record& record, const char* key, const std::optional<Value>& value)
{
    // Without a value the record keeps the default that Parameters() put there.
    if (value)
        record.set(key, *value);
}

}  // namespace

RememberedSettings::RememberedSettings(std::unique_ptr<QSettings> store) : store_(std::move(store))
{
    if (!store_)
        throw std::invalid_argument("remembered settings: no store");
}

RecalledSettings RememberedSettings::recall()
{
    // A file store is read when it is first asked for a value, and only then tells how that went.
    store_->allKeys();
    StoreReader reader(*store_);
    RecalledSettings recalled;
    channel::Record& record = recalled.parameters.parameters;
    set_if_read(record, channel::key_size_ratio, reader.read(size_ratio_key, size_ratio));
    set_if_read(record, channel::key_font_chinese, reader.read(cjk_font_key, font_name));
    set_if_read(record, channel::key_font_english, reader.read(latin_font_key, font_name));
    set_if_read(record, texts::store_output_pdf, reader.read(output_pdf_key, truth));
    set_if_read(record, channel::key_parallel, reader.read(parallel_key, parallel_count));
    set_if_read(record, channel::key_report_folder, reader.read(report_folder_key, any_text));
    for (const EntryKeys& keys : entry_keys) {
        if (const auto text = reader.read(keys.text_key, any_text))
            recalled.entry_texts.emplace(keys.entry_name, *text);
        // An empty folder text is accepted but not passed on, so a picker is left without a last
        // folder rather than given an empty path; an empty entry text above is kept.
        if (const auto folder = reader.read(keys.folder_key, any_text); folder && !folder->empty())
            recalled.pick_folders.emplace(keys.entry_name, tessivar::path_from_utf8(*folder));
    }
    recalled.geometry = reader.read_bytes(geometry_key);
    // Comes after the last read, as any of them may have set damaged.
    recalled.store_damaged = reader.damaged || store_->status() != QSettings::NoError;
    if (recalled.store_damaged)
        save_recalled(recalled);
    return recalled;
}

void RememberedSettings::save_recalled(const RecalledSettings& recalled)
{
    // Empties the store first, so refused values without a default to replace them, such as a
    // folder or the geometry, go as well.
    store_->clear();
    save_parameters(recalled.parameters);
    for (const auto& [entry_name, text] : recalled.entry_texts)
        save_entry_text(entry_name, text);
    for (const auto& [entry_name, folder] : recalled.pick_folders)
        save_pick_folder(entry_name, folder);
    save_geometry(recalled.geometry);
}

void RememberedSettings::save_parameters(const Parameters& settings)
{
    // get_if gives null for a value of another type, which is then not written, and the store
    // keeps what it had under that key.
    const channel::Record& record = settings.parameters;
    const auto text = [&record](std::string_view key) { return std::get_if<std::string>(&record.at(key)); };
    // The record may hold the ratio as a whole number or a real one. Either is read back as a
    // double: a whole 1 is stored as "1" and returns as 1.0.
    const channel::Scalar& ratio = record.at(channel::key_size_ratio);
    if (const auto* real = std::get_if<double>(&ratio))
        write(size_ratio_key, tessivar::to_qstring(channel::number_text(*real)));
    else if (const auto* whole = std::get_if<std::int64_t>(&ratio))
        write(size_ratio_key, QString::number(*whole));
    if (const auto* font = text(channel::key_font_chinese))
        write(cjk_font_key, tessivar::to_qstring(*font));
    if (const auto* font = text(channel::key_font_english))
        write(latin_font_key, tessivar::to_qstring(*font));
    // QVariant turns the const char* into a QString, the type StoreReader::read() asks for.
    if (const auto* output_pdf = std::get_if<bool>(&record.at(texts::store_output_pdf)))
        write(output_pdf_key, truth_text(*output_pdf));
    if (const auto* parallel = std::get_if<std::int64_t>(&record.at(channel::key_parallel)))
        write(parallel_key, QString::number(*parallel));
    if (const auto* folder = text(channel::key_report_folder))
        write(report_folder_key, tessivar::to_qstring(*folder));
}

void RememberedSettings::save_entry_text(std::string_view entry_name, const std::string& text)
{
    write(keys_of(entry_name).text_key, tessivar::to_qstring(text));
}

void RememberedSettings::save_pick_folder(std::string_view entry_name, const std::filesystem::path& folder)
{
    write(keys_of(entry_name).folder_key, tessivar::path_qstring(folder));
}

void RememberedSettings::forget_pick_folders()
{
    for (const EntryKeys& keys : entry_keys)
        store_->remove(keys.folder_key);
    // One sync() after the loop covers all the removals.
    store_->sync();
}

void RememberedSettings::save_geometry(const QByteArray& geometry)
{
    if (geometry.isEmpty()) {
        // Removed rather than stored empty, so read_bytes() finds no key and recall() returns an
        // empty geometry.
        store_->remove(geometry_key);
        store_->sync();
    } else {
        write(geometry_key, geometry);
    }
}

void RememberedSettings::write(const char* key, const QVariant& value)
{
    store_->setValue(key, value);
    // setValue() alone may stay in memory until Qt gets round to writing; sync() brings it to the
    // store now.
    store_->sync();
}

}  // namespace gui
