// A report of several patents with drawings, opened by LibreOffice, turned
// into a PDF and read back with pdftotext.

#include <morlain/job.hpp>
#include <morlain/report_document.hpp>

#include <support/images.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

std::string slurp(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool have(const char* program)
{
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(ReportRender, LibreOfficeShowsEveryTitleAndNumber)
{
    if (!have("soffice") || !have("pdftotext"))
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    support::TempDir folder;
    support::write_image(folder / "wide.png", 1000, 200);
    support::write_image(folder / "tall.jpg", 300, 900, support::ImageFormat::jpeg);
    support::write_image(folder / "design.bmp", 800, 600, support::ImageFormat::bmp);

    const struct {
        const char* number;
        const char* title;
        const char* drawing;
    } patents[] = {
        {"TWI123456B", "具有散熱結構之電子裝置", "wide.png"},
        {"US2020123456A1", "Heat dissipating housing", "tall.jpg"},
        {"TWD212345S", "散熱器之部分", "design.bmp"},
    };
    morlain::Document document;
    document.set_word_version_path("專利", morlain::current_environment().default_template);
    document.run_version("專利", {.save_path = folder.path()});
    for (std::size_t i = 0; i < std::size(patents); ++i)
        document.add_table("$$$A1$$$", {.abstract = "一種裝置，包括殼體。",
                                        .PAPN = patents[i].number,
                                        .title = patents[i].title,
                                        .image_path = folder / patents[i].drawing,
                                        .relevance = "X",
                                        .add_page_break = i != 0,
                                        .applicant = "華星電子股份有限公司",
                                        .application_day = "2021年03月15日",
                                        .publication_day = "2022年01月01日"});
    document.set("$$$A1$$$", "檢索前案", {.new_font_name = "Calibri", .new_font_name_Chinese = "標楷體"});
    document.execute_set();
    const auto report = document.output("report");

    const std::string convert = "cd '" + folder.path().string() + "' && soffice --headless --norestore " +
                                "-env:UserInstallation=file://" + (folder / "profile").string() +
                                " --convert-to pdf --outdir '" + folder.path().string() + "' '" + report.string() +
                                "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(convert.c_str()), 0);
    ASSERT_TRUE(std::filesystem::exists(folder / "report.pdf"));
    ASSERT_EQ(std::system(("pdftotext '" + (folder / "report.pdf").string() + "'").c_str()), 0);
    const std::string text = slurp(folder / "report.txt");

    EXPECT_NE(text.find("檢索前案"), std::string::npos);
    for (const auto& patent : patents) {
        SCOPED_TRACE(patent.number);
        EXPECT_NE(text.find(patent.number), std::string::npos);
        EXPECT_NE(text.find(patent.title), std::string::npos);
    }
    if (const char* keep = std::getenv("PARVENDO_KEEP_RENDERED"); keep && *keep)
        std::filesystem::copy_file(folder / "report.pdf", keep, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
