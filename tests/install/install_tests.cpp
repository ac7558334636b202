// `cmake --install` of this build into a fresh prefix gives a tree that runs by
// itself: the installed `parvendo run` writes a report against the fixture GPSS server.

#include <fixture/gpss_server.hpp>
#include <fixture/sample_page.hpp>
#include <support/files.hpp>
#include <support/images.hpp>
#include <support/list_file.hpp>
#include <support/parvendo_process.hpp>
#include <support/temp_dir.hpp>
#include <support/zip_part.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

// Starts the program from the fresh prefix, not from the build tree, so a library or template that
// the install rules leave out makes the test fail.
TEST(Install, InstalledProgramWritesTheReportByItself)
{
    support::TempDir prefix;
    support::TempDir root;
    // The two macros must be string literals, since they are joined to their neighbours at compile
    // time. The single quotes let paths contain spaces, and the output goes to a file so that a
    // failed install can print it.
    const std::string install = "'" CMAKE_COMMAND "' --install '" PARVENDO_BUILD_DIR "' --prefix '" +
                                prefix.path().string() + "' >'" + (root / "install.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << support::read_file(root / "install.txt");
    // Compares the whole set, so an extra file in bin fails the test just as a missing one does.
    EXPECT_EQ(support::names_in(prefix / "bin"),
              (std::set<std::string>{"parvendo", "libmorlain.so", PARVENDO_GUI_LIBRARY, "格式範本"}));
    EXPECT_TRUE(support::names_in(prefix / "bin" / "格式範本").contains("檢索報告 範本 001.docx"));

    const std::string number = "TWI123456B";
    fixture::GpssServer gpss;
    gpss.patent_page(number, {.body = fixture::sample_patent_page(number)});
    support::write_image(root / "drawing.png", 400, 300);
    // The drawing needs its own reply at this address, beside that of the patent's page.
    gpss.on("GET", "/gpss2/gpssbkmusr/11223/" + number + "/drawing/" + number + "_0001.png",
            {.body = support::read_file(root / "drawing.png"), .content_type = "image/png"});
    support::write_list(root / "list.xlsx", {{number, "X"}});

    const auto outcome = support::run_parvendo(prefix / "bin" / "parvendo", root.path(),
                                               "run --no-pdf --list '" + (root / "list.xlsx").string() + "'",
                                               gpss.origin());
    ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.out;
    EXPECT_EQ(outcome.err, number + "\n共 1 筆：成功 1 筆，無法下載 0 筆\n完成\n");
    const auto report = support::read_xml_part(root / "檢索報告.docx", "word/document.xml");
    // One listed patent gives one table.
    EXPECT_EQ(report.select_nodes("//w:tbl").size(), 1u);
}

}  // namespace
