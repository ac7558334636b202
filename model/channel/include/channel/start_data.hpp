#pragma once
// A job's settings, as the window and `parvendo run` send them and the engine
// reads them: one typed form with its defaults, and its record on "起始數據".
// The record holds six keys in a fixed order; a key added later is optional,
// and a record without it means what the engine did before the key existed.

#include <channel/value.hpp>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace channel {

// Keys of the start-data record, in their order.
inline constexpr const char* key_template_path = "範本檔案路徑";
inline constexpr const char* key_list_path = "專利檔案路徑";
inline constexpr const char* key_size_ratio = "文字大小比例";
inline constexpr const char* key_font_chinese = "中文文字字體";
inline constexpr const char* key_font_english = "英文文字字體";
inline constexpr const char* key_output_pdf = "輸出專利說明書";
// Optional keys, written only when they differ from their default.
inline constexpr const char* key_parallel = "同時下載數";
inline constexpr const char* key_reuse = "沿用已下載資料";

// The settings a freshly opened window sends.
inline constexpr double default_size_ratio = 1;
inline constexpr const char* default_font_chinese = "標楷體";
inline constexpr const char* default_font_english = "Calibri";
inline constexpr bool default_output_pdf = true;
inline constexpr std::int64_t default_parallel = 1;
inline constexpr std::int64_t max_parallel = 4;
inline constexpr bool default_reuse = false;

// The settings of one job; a default-made one holds the defaults above.
struct StartData {
    std::string template_path{};                     // "" for the template shipped beside the engine
    std::string list_path{};                         // "" for the default list in the install root
    double size_ratio = default_size_ratio;          // scales the report heading's and date's size and spacing; above 0
    std::string font_chinese = default_font_chinese;  // East Asian font of the report text
    std::string font_english = default_font_english;  // Latin font of the report text
    bool output_pdf = default_output_pdf;            // also fetch every patent's specification PDF
    std::int64_t parallel = default_parallel;        // patents fetched at once, 1 to max_parallel; 1 keeps the strict order of requests
    bool reuse = default_reuse;                      // build a patent from a complete set an earlier run left in its data folder

    bool operator==(const StartData&) const = default;
};

// A record that cannot start a job; the text names the key and what is wrong with it.
class StartDataError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Whether `ratio` can scale the report's text: a finite number above 0.
inline bool usable_size_ratio(double ratio) { return std::isfinite(ratio) && ratio > 0; }

// Whether `count` patents may be fetched at once.
inline bool usable_parallel(std::int64_t count) { return count >= 1 && count <= max_parallel; }

// The record holding `data`: the six keys in their order, then any optional key whose value is not its default.
inline Record to_record(const StartData& data)
{
    Record record;
    record.set(key_template_path, data.template_path);
    record.set(key_list_path, data.list_path);
    record.set(key_size_ratio, data.size_ratio);
    record.set(key_font_chinese, data.font_chinese);
    record.set(key_font_english, data.font_english);
    record.set(key_output_pdf, data.output_pdf);
    if (data.parallel != default_parallel)
        record.set(key_parallel, data.parallel);
    if (data.reuse != default_reuse)
        record.set(key_reuse, data.reuse);
    return record;
}

namespace start_data_detail {

inline const Scalar& field(const Record& record, const char* key)
{
    const Scalar* value = record.find(key);
    if (!value)
        throw StartDataError(std::string("檢索資料缺少「") + key + "」");
    return *value;
}

[[noreturn]] inline void wrong_type(const char* key)
{
    throw StartDataError(std::string("檢索資料的「") + key + "」型別不符");
}

inline std::string text_field(const Record& record, const char* key)
{
    if (const auto* text = std::get_if<std::string>(&field(record, key)))
        return *text;
    wrong_type(key);
}

// A whole number is taken as well as a real one: the window's store may hold either.
inline double ratio_field(const Record& record, const char* key)
{
    const Scalar& value = field(record, key);
    double ratio = 0;
    if (const auto* whole = std::get_if<std::int64_t>(&value))
        ratio = static_cast<double>(*whole);
    else if (const auto* real = std::get_if<double>(&value))
        ratio = *real;
    else
        wrong_type(key);
    if (!usable_size_ratio(ratio))
        throw StartDataError(std::string("檢索資料的「") + key + "」不是大於 0 的數：" + number_text(ratio));
    return ratio;
}

// An optional key that is missing means its default.
inline std::int64_t parallel_field(const Record& record, const char* key)
{
    const Scalar* value = record.find(key);
    if (!value)
        return default_parallel;
    const auto* count = std::get_if<std::int64_t>(value);
    if (!count)
        wrong_type(key);
    if (!usable_parallel(*count))
        throw StartDataError(std::string("檢索資料的「") + key + "」不在 1 到 " + std::to_string(max_parallel) +
                             " 之間：" + std::to_string(*count));
    return *count;
}

inline bool truth_field(const Record& record, const char* key)
{
    if (const auto* truth = std::get_if<bool>(&field(record, key)))
        return *truth;
    wrong_type(key);
}

inline bool optional_truth_field(const Record& record, const char* key, bool default_truth)
{
    return record.find(key) ? truth_field(record, key) : default_truth;
}

}  // namespace start_data_detail

// The settings a record holds; throws StartDataError naming a key that is
// missing or of the wrong type, a ratio that is not a number above 0, or a
// parallel count outside 1 to max_parallel.
inline StartData from_record(const Record& record)
{
    using namespace start_data_detail;
    return StartData{
        .template_path = text_field(record, key_template_path),
        .list_path = text_field(record, key_list_path),
        .size_ratio = ratio_field(record, key_size_ratio),
        .font_chinese = text_field(record, key_font_chinese),
        .font_english = text_field(record, key_font_english),
        .output_pdf = truth_field(record, key_output_pdf),
        .parallel = parallel_field(record, key_parallel),
        .reuse = optional_truth_field(record, key_reuse, default_reuse),
    };
}

}  // namespace channel
