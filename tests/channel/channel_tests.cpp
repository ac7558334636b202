/*
 * Checks what passes between threads over the channel: the text form of items, the order a queue
 * keeps, the field order of a record, and start data written to a record and read back. The
 * expected keys and messages are mostly spelled out as literals, so a changed key or wording fails
 * here. The refusal cases change or leave out one key of a default record each, so the expected
 * message can come only from that key.
 */
#include <channel/channel.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace {

// A whole real loses its fraction, so 120.0 reads like the integer 120, while 1e20 takes the
// exponent form. A record lists its fields in the order they were set, with its texts unquoted.
TEST(TextForm, ShowsEveryItemAsALogLineDoes)
{
    channel::Record record;
    record.set("文字大小比例", std::int64_t{1});
    record.set("輸出專利說明書", true);
    const struct {
        const char* name;
        channel::Item item;
        std::string text;
    } cases[] = {
        {"none", std::monostate{}, "None"},
        {"truth", true, "True"},
        {"integer", std::int64_t{42}, "42"},
        {"whole real", 120.0, "120"},
        {"fraction", 1.2, "1.2"},
        {"many digits", 0.1234567, "0.1234567"},
        {"tiny", 1e-7, "1e-07"},
        {"beyond whole numbers", 1e20, "1e+20"},
        {"infinity", std::numeric_limits<double>::infinity(), "inf"},
        {"text", std::string("TWI123456B"), "TWI123456B"},
        {"record", record, "{文字大小比例: 1, 輸出專利說明書: True}"},
    };
    for (const auto& row : cases) {
        // Names the row in a failure's output, since all rows share the same expectation.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(channel::text_form(row.item), row.text);
    }
}

// The taking side may run ahead of the producer, so take has to wait for an item that is not there
// yet. Comparing each item with its index shows a lost, repeated or swapped item at once.
TEST(Queue, HandsItemsAcrossThreadsInOrder)
{
    channel::Queue queue;
    std::thread producer([&] {
        for (std::int64_t i = 0; i < 1000; ++i)
            queue.put(i);
    });
    for (std::int64_t i = 0; i < 1000; ++i)
        EXPECT_EQ(std::get<std::int64_t>(queue.take()), i);
    // Joined before the emptiness check, so no put can still be under way. A std::thread destroyed
    // while joinable would also end the program.
    producer.join();
    EXPECT_TRUE(queue.empty());
}

// Setting "b" a second time turns its 1 into 3 but leaves it ahead of "a", so two fields remain
// and not three.
TEST(Record, KeepsInsertionOrderAndReplacesInPlace)
{
    channel::Record record;
    record.set("b", std::int64_t{1});
    record.set("a", std::int64_t{2});
    record.set("b", std::int64_t{3});
    // ASSERT ends the test on a wrong count, because the indexing below would otherwise reach past
    // the end.
    ASSERT_EQ(record.fields().size(), 2u);
    EXPECT_EQ(record.fields()[0].first, "b");
    EXPECT_EQ(record.at("b"), channel::Scalar(std::int64_t{3}));
    EXPECT_THROW(record.at("c"), std::out_of_range);
}

}  // namespace

namespace {

// Six keys are written for the plain start data. Each further setting adds its key only when it
// differs from its default, and every record made here must read back as the data it came from.
TEST(StartData, TravelsAsTheSixKeysInTheirOrderAndBack)
{
    const channel::StartData start{.template_path = "t.docx", .list_path = "l.xlsx", .size_ratio = 1.5,
                                   .cjk_font = "新細明體", .latin_font = "Arial", .output_pdf = false};
    const channel::Record record = channel::to_record(start);
    std::vector<std::string> keys;
    for (const auto& [key, value] : record.fields())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"範本檔案路徑", "專利檔案路徑", "文字大小比例", "中文文字字體",
                                              "英文文字字體", "輸出專利說明書"}));
    EXPECT_EQ(channel::from_record(record), start);
    EXPECT_EQ(channel::from_record(channel::to_record({})), channel::StartData{});

    // One setting off its default makes 6 + 1 = 7 fields, with the new key at the end.
    const channel::StartData parallel{.parallel = 3};
    const channel::Record with_parallel = channel::to_record(parallel);
    ASSERT_EQ(with_parallel.fields().size(), 7u);
    EXPECT_EQ(with_parallel.fields().back().first, "同時下載數");
    EXPECT_EQ(channel::from_record(with_parallel), parallel);

    // Two settings make 8 fields, and the reuse key follows the parallel one.
    const channel::StartData both{.parallel = 2, .reuse = true};
    const channel::Record with_both = channel::to_record(both);
    ASSERT_EQ(with_both.fields().size(), 8u);
    EXPECT_EQ(with_both.fields().back().first, "沿用已下載資料");
    EXPECT_EQ(with_both.at("沿用已下載資料"), channel::Scalar(true));
    EXPECT_EQ(channel::from_record(with_both), both);
    EXPECT_EQ(channel::to_record({.reuse = true}).fields().size(), 7u) << "only the key that differs is written";

    const channel::StartData placed{.report_folder = "/srv/報告", .job_id = 7};
    const channel::Record with_place = channel::to_record(placed);
    ASSERT_EQ(with_place.fields().size(), 8u);
    EXPECT_EQ(with_place.at("報告資料夾"), channel::Scalar(std::string("/srv/報告")));
    EXPECT_EQ(with_place.at("檢索編號"), channel::Scalar(std::int64_t{7}));
    EXPECT_EQ(channel::from_record(with_place), placed);
}

// Each bad record must throw StartDataError with exactly the expected message; the last lines show
// values that are still accepted.
TEST(StartData, RefusesARecordThatCannotStartAJob)
{
    // Gives the default record with one key set to `value`; a key already present is replaced.
    const auto with = [](const char* key, channel::Scalar value) {
        channel::Record record = channel::to_record({});
        record.set(key, std::move(value));
        return record;
    };
    // Kept in a named record so that the fields stay alive for the whole loop below.
    const channel::Record defaults = channel::to_record({});
    // Built by copying every field but one, which gives a record that lacks the key altogether.
    channel::Record without_font;
    for (const auto& [key, value] : defaults.fields())
        if (key != channel::key_font_english)
            without_font.set(key, value);
    // The ratio is tested for its range whether it comes as an integer or a real, and the message
    // shows the value as given. NaN needs its own row because it compares false with both bounds.
    // The parallel count is stricter about type: 2.0 is refused although it is whole.
    const struct {
        const char* name;
        channel::Record record;
        const char* message;
    } cases[] = {
        {"a key missing", without_font, "檢索資料缺少「英文文字字體」"},
        {"a text where a truth value belongs", with(channel::key_output_pdf, std::string("yes")),
         "檢索資料的「輸出專利說明書」型別不符"},
        {"a number where a text belongs", with(channel::key_list_path, 1.0), "檢索資料的「專利檔案路徑」型別不符"},
        {"a ratio of 0", with(channel::key_size_ratio, 0.0), "檢索資料的「文字大小比例」不在 0.25 到 10 之間：0"},
        {"a negative ratio", with(channel::key_size_ratio, std::int64_t{-2}), "檢索資料的「文字大小比例」不在 0.25 到 10 之間：-2"},
        {"a ratio that is no number", with(channel::key_size_ratio, std::nan("")), "檢索資料的「文字大小比例」不在 0.25 到 10 之間：nan"},
        {"a ratio just below the range", with(channel::key_size_ratio, 0.2), "檢索資料的「文字大小比例」不在 0.25 到 10 之間：0.2"},
        {"a ratio past the range", with(channel::key_size_ratio, std::int64_t{11}), "檢索資料的「文字大小比例」不在 0.25 到 10 之間：11"},
        {"a ratio the heading cannot be laid out with", with(channel::key_size_ratio, 1e308),
         "檢索資料的「文字大小比例」不在 0.25 到 10 之間：1e+308"},
        {"an infinite ratio", with(channel::key_size_ratio, std::numeric_limits<double>::infinity()), "檢索資料的「文字大小比例」不在 0.25 到 10 之間：inf"},
        {"too many at once", with(channel::key_parallel, std::int64_t{5}), "檢索資料的「同時下載數」不在 1 到 4 之間：5"},
        {"a parallel count that is no whole number", with(channel::key_parallel, 2.0), "檢索資料的「同時下載數」型別不符"},
        {"a text where the reuse switch belongs", with(channel::key_reuse, std::string("on")),
         "檢索資料的「沿用已下載資料」型別不符"},
        {"a number where the report folder belongs", with(channel::key_report_folder, 1.0), "檢索資料的「報告資料夾」型別不符"},
        {"a text where the job's identity belongs", with(channel::key_job_id, std::string("7")), "檢索資料的「檢索編號」型別不符"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        try {
            channel::from_record(row.record);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const channel::StartDataError& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
    // An integer ratio of 2 is read as 2.0. Both bounds belong to the range: 0.25 and 10 pass,
    // where 0.2 and 11 are refused above.
    EXPECT_EQ(channel::from_record(with(channel::key_size_ratio, std::int64_t{2})).size_ratio, 2.0);
    EXPECT_EQ(channel::from_record(with(channel::key_size_ratio, channel::min_size_ratio)).size_ratio, 0.25);
    EXPECT_EQ(channel::from_record(with(channel::key_size_ratio, std::int64_t{10})).size_ratio, channel::max_size_ratio);
}

}  // namespace
