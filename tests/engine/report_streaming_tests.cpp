// A long report holds in its tree only the table being filled: the patents
// before it leave for the text they are saved as, and a patent whose texts may
// hold a placeholder stays where finish replaces in it.

#include "sample_patent_table.hpp"

#include <engine/job/job.hpp>
#include <engine/report/report.hpp>

#include <support/images.hpp>
#include <support/temp_dir.hpp>
#include <support/zip_part.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::filesystem::path shipped_template = morlain::current_environment().default_template;

morlain::PatentTable patent(int index, const std::filesystem::path& drawing)
{
    return engine_test::sample_patent_table("TWI" + std::to_string(100000 + index) + "B", drawing, index != 0);
}

TEST(ReportStreaming, TreeHoldsTheSameNodesHoweverManyPatentsCameBefore)
{
    support::TempDir folder;
    support::write_image(folder / "drawing.png", 80, 60);
    morlain::Report report = morlain::Report::open(shipped_template);
    std::vector<std::size_t> tree_nodes;
    for (int index = 0; index < 50; ++index) {
        report.append_patent(patent(index, folder / "drawing.png"));
        tree_nodes.push_back(report.body_tree_nodes());
    }
    // The first patent is the only one without a page break before it.
    for (std::size_t index = 2; index < tree_nodes.size(); ++index)
        EXPECT_EQ(tree_nodes[index], tree_nodes[1]) << index;

    report.finish({.date = 2026y / std::chrono::March / 5d});
    const pugi::xml_document document =
        support::read_xml_part(report.save(folder.path(), morlain::report_name), "word/document.xml");
    const pugi::xml_node body = document.child("w:document").child("w:body");
    const std::string text = support::word_text(body);
    for (int index = 0; index < 50; ++index)
        EXPECT_NE(text.find("TWI" + std::to_string(100000 + index) + "B"), std::string::npos) << index;
    EXPECT_NE(text.find("檢索前案"), std::string::npos);
}

TEST(ReportStreaming, PlaceholderInAPatentsTextIsReplacedAsInTheTemplate)
{
    support::TempDir folder;
    morlain::Report report = morlain::Report::open(shipped_template);
    for (int index = 0; index < 4; ++index) {
        morlain::PatentTable table = patent(index, folder / "none.png");
        table.drawing_path.reset();
        if (index == 1)
            table.title = "裝置 $$$D1$$$";
        report.append_patent(table);
    }
    report.finish({.date = 2026y / std::chrono::March / 5d});
    const pugi::xml_document document =
        support::read_xml_part(report.save(folder.path(), morlain::report_name), "word/document.xml");
    const std::string text = support::word_text(document.child("w:document").child("w:body"));
    EXPECT_EQ(text.find("$$$"), std::string::npos) << text;
    EXPECT_NE(text.find("裝置 2026"), std::string::npos) << text;
}

}  // namespace
