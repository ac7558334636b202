#pragma once
// A job's settings, as the window and `parvendo run` send them and the engine
// reads them: one typed form with its defaults, and its record on "起始數據".
// The record holds six keys in a fixed order; a key added later is optional,
// and a record without it means what the engine did before the key existed.

#include <channel/value.hpp>

#include <toolkit/errors/error.hpp>

#include <cstdint>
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
inline constexpr const char* key_report_folder = "報告資料夾";
inline constexpr const char* key_job_id = "檢索編號";

// The settings a freshly opened window sends.
inline constexpr double default_size_ratio = 1;
inline constexpr const char* default_cjk_font = "標楷體";
inline constexpr const char* default_latin_font = "Calibri";
inline constexpr bool default_output_pdf = true;
inline constexpr std::int64_t default_parallel = 1;
inline constexpr std::int64_t max_parallel = 4;
inline constexpr bool default_reuse = false;
// A job without an identity of its own: one sent by a reader that runs one job at a time.
inline constexpr std::int64_t no_job_id = 0;
// The ratios a job takes: the 14 pt heading and date become 3.5 pt to 140 pt, readable at one
// end and a line's width at the other, and a size a document can hold; a far larger ratio gives
// sizes past it, which the heading and date then lose.
inline constexpr double min_size_ratio = 0.25;
inline constexpr double max_size_ratio = 10;

// The settings of one job; a default-made one holds the defaults above.
struct StartData {
    std::string template_path{};                     // "" for the template shipped beside the engine
    std::string list_path{};                         // "" for the default list in the install root
    double size_ratio = default_size_ratio;          // scales the report heading's and date's size and spacing; min_size_ratio to max_size_ratio
    std::string cjk_font = default_cjk_font;         // East Asian font of the report text
    std::string latin_font = default_latin_font;     // Latin font of the report text
    bool output_pdf = default_output_pdf;            // also fetch every patent's specification PDF
    std::int64_t parallel = default_parallel;        // patents fetched at once, 1 to max_parallel; 1 keeps the strict order of requests
    bool reuse = default_reuse;                      // build a patent from a complete set an earlier run left in its data folder
    std::string report_folder{};                     // where the report, its failure list and its log go; "" for the install root
    std::int64_t job_id = no_job_id;                 // the sender's name for the job, carried by its progress items and outcome


    bool operator==(const StartData&) const = default;
};

// A record that cannot start a job, of kind bad_start_data; the text names the key and what is wrong with it.
class StartDataError : public tessivar::Error {
public:
    explicit StartDataError(const std::string& text) : Error(tessivar::ErrorKind::bad_start_data, text) {}
};

// Whether `ratio` can scale the report's text: a number from min_size_ratio to max_size_ratio.
inline bool usable_size_ratio(double ratio) { return ratio >= min_size_ratio && ratio <= max_size_ratio; }

// Whether `count` patents may be fetched at once.
inline bool usable_parallel(std::int64_t count) { return count >= 1 && count <= max_parallel; }

// The record holding `data`: the six keys in their order, then any optional key whose value is not its default.
inline Record to_record(const StartData& data)
{
    Record record;
    record.set(key_template_path, data.template_path);
    record.set(key_list_path, data.list_path);
    record.set(key_size_ratio, data.size_ratio);
    record.set(key_font_chinese, data.cjk_font);
    record.set(key_font_english, data.latin_font);
    record.set(key_output_pdf, data.output_pdf);
    if (data.parallel != default_parallel)
        record.set(key_parallel, data.parallel);
    if (data.reuse != default_reuse)
        record.set(key_reuse, data.reuse);
    if (!data.report_folder.empty())
        record.set(key_report_folder, data.report_folder);
    if (data.job_id != no_job_id)
        record.set(key_job_id, data.job_id);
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

[[noreturn]] inline void outside_range(const char* key, const std::string& low, const std::string& high,
                                       const std::string& value)
{
    throw StartDataError(std::string("檢索資料的「") + key + "」不在 " + low + " 到 " + high + " 之間：" + value);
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
        outside_range(key, number_text(min_size_ratio), number_text(max_size_ratio), number_text(ratio));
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
        outside_range(key, "1", std::to_string(max_parallel), std::to_string(*count));
    return *count;
}

inline bool truth_field(const Record& record, const char* key)
{
    if (const auto* truth = std::get_if<bool>(&field(record, key)))
        return *truth;
    wrong_type(key);
}

inline std::string optional_text_field(const Record& record, const char* key)
{
    return record.find(key) ? text_field(record, key) : std::string();
}

inline std::int64_t optional_whole_field(const Record& record, const char* key, std::int64_t default_number)
{
    const Scalar* value = record.find(key);
    if (!value)
        return default_number;
    if (const auto* number = std::get_if<std::int64_t>(value))
        return *number;
    wrong_type(key);
}

inline bool optional_truth_field(const Record& record, const char* key, bool default_truth)
{
    return record.find(key) ? truth_field(record, key) : default_truth;
}

}  // namespace start_data_detail

// The settings a record holds; throws StartDataError naming a key that is
// missing or of the wrong type, a ratio outside min_size_ratio to
// max_size_ratio, or a parallel count outside 1 to max_parallel.
inline StartData from_record(const Record& record)
{
    using namespace start_data_detail;
    return StartData{
        .template_path = text_field(record, key_template_path),
        .list_path = text_field(record, key_list_path),
        .size_ratio = ratio_field(record, key_size_ratio),
        .cjk_font = text_field(record, key_font_chinese),
        .latin_font = text_field(record, key_font_english),
        .output_pdf = truth_field(record, key_output_pdf),
        .parallel = parallel_field(record, key_parallel),
        .reuse = optional_truth_field(record, key_reuse, default_reuse),
        .report_folder = optional_text_field(record, key_report_folder),
        .job_id = optional_whole_field(record, key_job_id, no_job_id),
    };
}

}  // namespace channel
