// The window's library is loaded only when the window opens: `parvendo run`
// loads neither it nor Qt, and the window finds it beside the program.

#include <support/files.hpp>
#include <support/list_file.hpp>
#include <support/parvendo_process.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Every file the dynamic loader opened for the program, as glibc reports them to `LD_DEBUG=files`.
std::string loader_report(const support::TempDir& root)
{
    std::string report;
    for (const std::string& name : support::names_in(root.path()))
        if (name.starts_with("loader."))
            report += support::read_file(root / name);
    return report;
}

TEST(ParvendoRun, LoadsNeitherTheWindowLibraryNorQt)
{
    support::TempDir root;
    support::write_list(root / "list.xlsx", {});
    const auto outcome =
        support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), "run --list '" + (root / "list.xlsx").string() + "'",
                              "http://127.0.0.1:9", "LD_DEBUG=files LD_DEBUG_OUTPUT='" + (root / "loader").string() + "'");
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    const std::string report = loader_report(root);
    ASSERT_NE(report.find("libmorlain"), std::string::npos) << "the loader reported nothing:\n" << report;
    EXPECT_EQ(report.find(PARVENDO_GUI_LIBRARY), std::string::npos) << report;
    EXPECT_EQ(report.find("libQt6"), std::string::npos) << report;
}

TEST(ParvendoWindow, OpensFromTheLibraryBesideTheProgram)
{
    support::TempDir root;
    const auto screenshot = root / "window.png";
    // The window remembers its settings in the user's configuration folder, here a temporary one.
    const auto config = root / "config";
    const auto outcome = support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), "", "http://127.0.0.1:9",
                                               "QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME='" + config.string() +
                                                   "' PARVENDO_SCREENSHOT='" + screenshot.string() + "'");
    EXPECT_EQ(outcome.status, 0) << outcome.err << outcome.out;
    EXPECT_GT(std::filesystem::file_size(screenshot), 0u);
    EXPECT_TRUE(std::filesystem::is_regular_file(config / "tessivar" / "Parvendo.conf"));
}

TEST(ParvendoWindow, MissingLibraryIsNamedWithItsReasonAndGivesStatusTwo)
{
    support::TempDir root;
    std::filesystem::create_directory(root / "bin");
    std::filesystem::copy_file(PARVENDO_EXECUTABLE, root / "bin" / "parvendo");
    const auto outcome = support::run_parvendo(root / "bin" / "parvendo", root.path(), "", "http://127.0.0.1:9",
                                               "QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(outcome.status, 2);
    EXPECT_NE(outcome.err.find("cannot load " + (root / "bin" / PARVENDO_GUI_LIBRARY).string() +
                               ": cannot open shared object file: No such file or directory"),
              std::string::npos)
        << outcome.err;
}

}  // namespace
