// Templates nested deep: past the cap they are refused when opened, with a
// clear error rather than a crash; up to it, replacement needs no stack of
// the nesting's size. Each runs in a child process, so a crash fails the test.

#include "docx_fixture.hpp"

#include <support/child_process.hpp>
#include <support/zip_part.hpp>

#include <toolkit/word/document.hpp>
#include <toolkit/package/limits.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <gtest/gtest.h>

#include <pthread.h>

#include <exception>
#include <functional>
#include <stdexcept>

namespace {

using support::TempDir;
using tessivar::docx::Replacement;
using tessivar::docx::WordDocument;

// `inner` wrapped in `levels` elements of each of `open_tags`, the first outermost: with
// {"<w:sdt>", "<w:sdtContent>"} and 2 levels, <w:sdt><w:sdtContent><w:sdt><w:sdtContent>inner...
std::string nested(std::size_t levels, std::vector<std::string> open_tags, std::string_view inner)
{
    std::string opening;
    std::string closing;
    for (const std::string& tag : open_tags)
        opening += tag;
    for (auto tag = open_tags.rbegin(); tag != open_tags.rend(); ++tag)
        closing += "</" + tag->substr(1);
    std::string xml;
    for (std::size_t i = 0; i < levels; ++i)
        xml += opening;
    xml += inner;
    for (std::size_t i = 0; i < levels; ++i)
        xml += closing;
    return xml;
}

// Opens the template, replaces "{{標題}}" and saves it into `folder`; gives the number replaced.
std::string fill_template(const std::filesystem::path& file, const TempDir& folder)
{
    WordDocument document = WordDocument::open(file);
    Replacement replacement;
    replacement.old_text = "{{標題}}";
    replacement.new_text = "新的標題";
    const std::size_t count = document.replace({&replacement, 1});
    document.save_new(folder.path(), "out");
    return std::to_string(count);
}

// Runs `work` on a thread of its own whose stack holds `stack_bytes`; rethrows what it threw.
void run_on_stack(std::size_t stack_bytes, const std::function<void()>& work)
{
    struct Call {
        const std::function<void()>* work;
        std::exception_ptr thrown;
    } call{&work, nullptr};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stack_bytes);
    pthread_t thread;
    const int made = pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            auto* running = static_cast<Call*>(argument);
            try {
                (*running->work)();
            } catch (...) {
                running->thrown = std::current_exception();
            }
            return nullptr;
        },
        &call);
    pthread_attr_destroy(&attributes);
    if (made != 0)
        throw std::runtime_error("pthread_create failed");
    pthread_join(thread, nullptr);
    if (call.thrown)
        std::rethrow_exception(call.thrown);
}

TEST(Nesting, TemplateNestedWithoutEndIsRefusedWhenOpened)
{
    TempDir folder;
    const std::string body = nested(60'000, {"<w:sdt>"}, "<w:p><w:r><w:t>{{標題}}</w:t></w:r></w:p>");
    const std::filesystem::path file = word_test::write_template(folder, body, u8"深範本.docx");

    const support::ChildOutcome outcome = support::run_in_child([&] {
        try {
            return "replaced " + fill_template(file, folder);
        } catch (const tessivar::DocxError& error) {
            return std::string(error.what()) + "\n" + error.detail();
        }
    });

    ASSERT_TRUE(outcome.exited && outcome.exit_code == 0) << outcome.describe() << ": " << outcome.output;
    const std::string reason =
        "組件 word/document.xml：XML 巢狀層數超過上限 " + std::to_string(tessivar::package::max_xml_depth);
    EXPECT_EQ(outcome.output, "無法開啟範本 " + tessivar::utf8_of(file) + "：" + reason + "\n" + reason);
}

TEST(Nesting, ReplacesAtTheDepthCapWithASmallStack)
{
    // document, body, the paragraph, its run and text: the rest of the cap goes to content controls,
    // around the paragraph and around its run.
    constexpr std::size_t pairs = (tessivar::package::max_xml_depth - 5) / 2;
    const std::string run = nested(pairs / 2, {"<w:sdt>", "<w:sdtContent>"}, "<w:r><w:t>{{標題}}</w:t></w:r>");
    const std::string body = nested(pairs - pairs / 2, {"<w:sdt>", "<w:sdtContent>"}, "<w:p>" + run + "</w:p>");
    TempDir folder;
    const std::filesystem::path file = word_test::write_template(folder, body);
    // Far more than the replacement needs, far less than a walk that recursed at every level.
    constexpr std::size_t small_stack = 64 * 1024;

    const support::ChildOutcome outcome = support::run_in_child([&] {
        std::string replaced;
        run_on_stack(small_stack, [&] { replaced = fill_template(file, folder); });
        return replaced;
    });

    ASSERT_TRUE(outcome.exited && outcome.exit_code == 0) << outcome.describe() << ": " << outcome.output;
    EXPECT_EQ(outcome.output, "1");
    const pugi::xml_document saved = support::read_xml_part(folder / "out.docx", "word/document.xml");
    EXPECT_EQ(support::word_text(saved.document_element()), "新的標題");
}

}  // namespace
