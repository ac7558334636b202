// `parvendo run` in an address space as small as a modest machine under pressure leaves: a page
// that would take more memory to parse than any real page fails its own patent, never the job.

#include <fixture/gpss_server.hpp>
#include <fixture/sample_page.hpp>
#include <support/list_file.hpp>
#include <support/parvendo_process.hpp>
#include <support/temp_dir.hpp>
#include <support/zip_part.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr const char* prlimit = "/usr/bin/prlimit";

// The page of `number` with `elements` empty elements, one after another, before its first table.
std::string flat_page(const std::string& number, std::size_t elements)
{
    std::string page = fixture::sample_patent_page(number);
    std::string flat;
    flat.reserve(elements * 7);
    for (std::size_t i = 0; i < elements; ++i)
        flat += "<b></b>";
    page.insert(page.find("<table"), flat);
    return page;
}

TEST(MemoryBoundRun, AFlatPageOfMillionsOfElementsFailsItsPatentAndTheOthersGoThrough)
{
    if (!std::filesystem::exists(prlimit))
        GTEST_SKIP() << prlimit << " is missing: the address space cannot be bounded";
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space for its shadow, which the bound forbids";
#endif
    fixture::GpssServer server;
    for (const char* number : {"TWI111111B", "TWI333333B"})
        server.patent_page(number, {.body = fixture::sample_patent_page(number)});
    const std::string flat = flat_page("TWI222222B", 2'100'000);
    ASSERT_GT(flat.size(), 14'000'000u);
    ASSERT_LT(flat.size(), 16u * 1024 * 1024);
    server.patent_page("TWI222222B", {.body = flat});
    support::TempDir root;
    support::write_list(root / "list.xlsx", {{"TWI111111B", "X"}, {"TWI222222B", "Y"}, {"TWI333333B", "A"}});

    const auto outcome = support::run_parvendo(
        prlimit, root.path(),
        "--as=1500000000 '" + std::string(PARVENDO_EXECUTABLE) + "' run --no-pdf --parallel 4 --list '" +
            (root / "list.xlsx").string() + "'",
        server.origin());

    EXPECT_EQ(outcome.err, "TWI111111B\nTWI222222B 無法下載\n　原因：網頁元素過多，無法安全讀取\nTWI333333B\n"
                           "共 3 筆：成功 2 筆，無法下載 1 筆\n完成\n");
    EXPECT_EQ(outcome.status, 1);
    ASSERT_TRUE(std::filesystem::exists(root / "檢索報告.docx"));
    const auto xml = support::read_xml_part(root / "檢索報告.docx", "word/document.xml");
    EXPECT_EQ(xml.select_nodes("//w:body/w:tbl").size(), 2u);
}

}  // namespace
