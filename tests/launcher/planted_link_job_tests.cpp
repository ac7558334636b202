// Links planted at the names of the data folder, of a patent's folder and of the PDF collection,
// pointing out of the install root: a job writes nothing through them. Each link goes (the link
// itself, never what it points to) and a real folder inside the root takes its place.

#include "full_job.hpp"

#include <support/planted_link.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using full_job::FullJob;
using full_job::Gpss;
using full_job::Patent;
using full_job::written_below;
using support::read_file;

TEST_F(FullJob, ALinkPlantedAtADataFolderNameIsReplacedByARealFolderAndNothingIsWrittenThrough)
{
    const Patent patent = offices.front();
    const struct {
        const char* name;
        std::filesystem::path link;
        std::filesystem::path written;  // a file the job writes below the link's name
    } cases[] = {
        {"a patent's folder", std::filesystem::path("專利數據") / patent.number,
         std::filesystem::path("專利數據") / patent.number / "下載完成.txt"},
        {"the data folder", "專利數據", std::filesystem::path("專利數據") / patent.number / "下載完成.txt"},
        {"the PDF collection", "專利檢索公開說明書", std::filesystem::path("專利檢索公開說明書") / "TWBN-I123456.pdf"},
    };
    Gpss gpss({patent}, read_file(root / "drawing.png"));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        support::TempDir install_root;
        support::TempDir outside;
        support::write_file(outside / "own.txt", "the user's own file");
        // Named as a staged file in a patent's folder is, which a job's clean-up would remove in the root.
        std::filesystem::create_directory(outside / patent.number);
        support::write_file(outside / patent.number / "標題.txt.part", "the user's own file");
        std::filesystem::create_directories((install_root / row.link).parent_path());
        if (const std::string why = support::plant_link(outside.path(), install_root / row.link); !why.empty())
            GTEST_SKIP() << why;

        const auto outcome = run_in(install_root.path(), {patent}, gpss, "--pdf");

        EXPECT_EQ(outcome.status, 0) << outcome.err;
        std::vector<std::string> outside_files;
        for (const auto& [name, bytes] : written_below(outside.path()))
            outside_files.push_back(name);
        EXPECT_EQ(outside_files, (std::vector<std::string>{patent.number + "/標題.txt.part", "own.txt"}))
            << "nothing written or removed through the link";
        EXPECT_EQ(read_file(outside / "own.txt"), "the user's own file");
        EXPECT_FALSE(support::is_link(install_root / row.link));
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(install_root / row.link)));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(install_root / row.written)));
    }
}

}  // namespace
