#include <channel/channel.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

namespace {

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
        SCOPED_TRACE(row.name);
        EXPECT_EQ(channel::text_form(row.item), row.text);
    }
}

TEST(Queue, HandsItemsAcrossThreadsInOrder)
{
    channel::Queue queue;
    std::thread producer([&] {
        for (std::int64_t i = 0; i < 1000; ++i)
            queue.put(i);
    });
    for (std::int64_t i = 0; i < 1000; ++i)
        EXPECT_EQ(std::get<std::int64_t>(queue.take()), i);
    producer.join();
    EXPECT_TRUE(queue.empty());
}

TEST(Record, KeepsInsertionOrderAndReplacesInPlace)
{
    channel::Record record;
    record.set("b", std::int64_t{1});
    record.set("a", std::int64_t{2});
    record.set("b", std::int64_t{3});
    ASSERT_EQ(record.fields().size(), 2u);
    EXPECT_EQ(record.fields()[0].first, "b");
    EXPECT_EQ(record.at("b"), channel::Scalar(std::int64_t{3}));
    EXPECT_THROW(record.at("c"), std::out_of_range);
}

}  // namespace
