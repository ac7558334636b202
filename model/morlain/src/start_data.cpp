/*
 * Turns a start record into typed job data and back. Reading takes each key through a helper for
 * its type, which throws std::invalid_argument naming the key if it is missing or of another type.
 * Writing sets the same six keys, so a record made here reads back as long as the ratio is finite.
 */
#include <morlain/start_data.hpp>

#include <channel/channel.hpp>

#include <cmath>
#include <stdexcept>

namespace morlain {
namespace {

const channel::Scalar& field(const channel::Record& record, const char* key)
{
    const channel::Scalar* value = record.find(key);
    if (!value)
        throw std::invalid_argument(std::string("檢索資料缺少「") + key + "」");
    return *value;
}

// Marked [[noreturn]] so that the readers below can end in this call without returning a value.
[[noreturn]] void wrong_type(const char* key)
{
    throw std::invalid_argument(std::string("檢索資料的「") + key + "」型別不符");
}

std::string text_field(const channel::Record& record, const char* key)
{
    if (const auto* text = std::get_if<std::string>(&field(record, key)))
        return *text;
    wrong_type(key);
}

// A ratio may come as an integer or a real: 1 becomes 1.0 and 1.5 stays. NaN and the infinities
// are refused like a wrong type.
double number_field(const channel::Record& record, const char* key)
{
    const channel::Scalar& value = field(record, key);
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&value); real && std::isfinite(*real))
        return *real;
    wrong_type(key);
}

bool truth_field(const channel::Record& record, const char* key)
{
    if (const auto* truth = std::get_if<bool>(&field(record, key)))
        return *truth;
    wrong_type(key);
}

}  // namespace

// The first key that fails ends the reading, so a record with several faults is reported by one
// message.
StartData read_start_data(const channel::Record& record)
{
    StartData data;
    data.template_path = text_field(record, channel::key_template_path);
    data.list_path = text_field(record, channel::key_list_path);
    data.size_ratio = number_field(record, channel::key_size_ratio);
    data.font_chinese = text_field(record, channel::key_font_chinese);
    data.font_english = text_field(record, channel::key_font_english);
    data.output_pdf = truth_field(record, channel::key_output_pdf);
    return data;
}

channel::Record make_start_record(const StartData& data)
{
    channel::Record record;
    record.set(channel::key_template_path, data.template_path);
    record.set(channel::key_list_path, data.list_path);
    record.set(channel::key_size_ratio, data.size_ratio);
    record.set(channel::key_font_chinese, data.font_chinese);
    record.set(channel::key_font_english, data.font_english);
    record.set(channel::key_output_pdf, data.output_pdf);
    return record;
}

}  // namespace morlain
