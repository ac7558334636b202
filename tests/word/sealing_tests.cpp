// Blocks sealed as they are done leave the tree and come back in the saved
// document where they stood: the same package, part for part, as a document
// that kept every block in its tree, and every table there when LibreOffice
// reads it.

#include "docx_fixture.hpp"

#include <support/files.hpp>
#include <support/libreoffice.hpp>

#include <toolkit/word/document.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using tessivar::docx::Length;
using support::TempDir;

constexpr const char* template_body =
    R"(<w:p><w:r><w:t>$$$A1$$$</w:t></w:r></w:p><w:p><w:r><w:t>$$$D1$$$</w:t></w:r></w:p>)";

std::string table_number(int table)
{
    return "TW" + std::to_string(202400000 + table) + "A";
}

// Appends `tables` tables, each after a page break and with its number and a drawing, sealing
// what was appended before each table when asked; then replaces the placeholders and saves.
std::filesystem::path build(const TempDir& folder, const std::string& stem, int tables, bool seal,
                            std::vector<std::size_t>* tree_nodes = nullptr, const char* template_name = "template.docx")
{
    tessivar::docx::WordDocument document = tessivar::docx::WordDocument::open(folder / template_name);
    for (int table_index = 0; table_index < tables; ++table_index) {
        if (seal)
            document.seal_appended_blocks();
        if (tree_nodes)
            tree_nodes->push_back(document.body_tree_nodes());
        document.add_page_break();
        tessivar::docx::Table table = document.add_table(2, 4);
        table.set_style("Table Grid");
        table.cell(0, 0).paragraphs().front().add_run(table_number(table_index) + " & <名稱>");
        table.cell(1, 0).merge(table.cell(1, 3)).paragraphs().front().add_run().add_picture(
            folder / "drawing.png", Length::from_cm(4), Length::from_cm(2));
    }
    const std::vector<tessivar::docx::Replacement> replacements = {
        {.old_text = "$$$A1$$$", .new_text = "檢索前案"}, {.old_text = "$$$D1$$$", .new_text = "2024"}};
    EXPECT_EQ(document.replace(replacements), 2u);
    return document.save_new(folder.path(), stem);
}

class Sealing : public ::testing::Test {
protected:
    void SetUp() override
    {
        word_test::write_template(folder, template_body);
        // Body text enough that the sealed blocks' place falls within a later write of the saved part.
        std::string long_body = template_body;
        for (int paragraph = 0; paragraph < 3000; ++paragraph)
            long_body += "<w:p><w:r><w:t>" + std::to_string(paragraph) + " 前言</w:t></w:r></w:p>";
        word_test::write_template(folder, long_body, "long.docx");
        support::write_file(folder / "drawing.png", word_test::png_bytes());
    }

    TempDir folder;
};

TEST_F(Sealing, SavedDocumentIsTheOneThatKeptEveryBlockPartForPart)
{
    for (const auto& [template_name, tables] :
         {std::pair{"template.docx", 1}, {"template.docx", 2}, {"template.docx", 40}, {"long.docx", 40}}) {
        SCOPED_TRACE(std::string(template_name) + " " + std::to_string(tables));
        const std::string stem = std::string(template_name) + std::to_string(tables);
        const auto kept = word_test::read_zip(build(folder, "kept " + stem, tables, false, nullptr, template_name));
        const auto sealed = word_test::read_zip(build(folder, "sealed " + stem, tables, true, nullptr, template_name));
        ASSERT_EQ(kept.size(), sealed.size());
        for (const auto& [name, entry] : kept) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(sealed.contains(name));
            EXPECT_EQ(sealed.at(name).data, entry.data);
            EXPECT_EQ(sealed.at(name).compression, entry.compression);
        }
    }
}

TEST_F(Sealing, TreeHoldsTheSameNodesHoweverManyTablesWereSealed)
{
    std::vector<std::size_t> tree_nodes;
    build(folder, "report", 60, true, &tree_nodes);
    // Before the first table the tree holds the template; from the second on, the template and one table.
    ASSERT_EQ(tree_nodes.size(), 60u);
    for (std::size_t table = 2; table < tree_nodes.size(); ++table)
        EXPECT_EQ(tree_nodes[table], tree_nodes[1]) << table;
}

TEST_F(Sealing, LibreOfficeShowsEverySealedTable)
{
    if (const auto missing = support::missing_programs({"soffice", "pdftotext"}))
        GTEST_SKIP() << *missing;
    constexpr int tables = 30;
    const std::filesystem::path report = build(folder, "檢索報告", tables, true);

    ASSERT_EQ(support::convert_with_libreoffice(folder.path(), report, "pdf"), 0);
    const std::filesystem::path text = folder / "report.txt";
    ASSERT_EQ(std::system(("pdftotext '" + (folder / u8"檢索報告.pdf").string() + "' '" + text.string() + "'").c_str()), 0);
    std::string rendered = support::read_file(text);
    std::erase_if(rendered, [](char c) { return c == ' ' || c == '\n' || c == '\f' || c == '\r'; });
    EXPECT_NE(rendered.find("檢索前案"), std::string::npos) << rendered;
    for (int table = 0; table < tables; ++table)
        EXPECT_NE(rendered.find(table_number(table) + "&<名稱>"), std::string::npos) << table;
}

}  // namespace
