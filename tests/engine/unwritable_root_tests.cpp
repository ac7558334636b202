// An install root whose folders refuse files ends the job before its first request: one message
// naming the folder and the system's reason, no report, and nothing fetched or changed.

#include "gpss_pages.hpp"
#include "job_harness.hpp"

#include <support/files.hpp>
#include <support/read_only_folder.hpp>
#include <support/temp_dir.hpp>

#include <channel/settings.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

using engine_test::JobHarness;
using engine_test::utf8_of;

// A table row pairs a way to spoil the job's root with the folder and error the job must then
// name, and one check runs such rows. It sets up a page server and a job, spoils the root, lists
// the names in it, runs the job, and restores access rights before comparing messages, outcome and
// folder. Spoiling comes before the listing so that what the case itself put there is not taken
// for the job's change.
const std::string marker = "$$$檢索報告完成$$$";

// How a case spoils the root, and which folder the job names then.
struct Spoiled {
    const char* name;
    std::function<void(const std::filesystem::path& root)> spoil;
    // A function, since the root's path is known only once the check has made its job.
    std::function<std::filesystem::path(const std::filesystem::path& root)> named_folder;
    // Compared as the message std::make_error_code gives for it, so the expected wording follows
    // the platform the test runs on.
    std::errc reason;
    bool report_folder_of_its_own = false;
};

#ifndef _WIN32
std::filesystem::path the_root(const std::filesystem::path& root) { return root; }
#endif
std::filesystem::path its_data_folder(const std::filesystem::path& root) { return channel::patent_data_folder(root); }

// Runs a job of two patents in a root `row` spoiled, and checks it refused at once.
void expect_refused_before_any_request(const Spoiled& row)
{
    SCOPED_TRACE(row.name);
    fixture::GpssServer server;
    engine_test::serve_pages(server, {"TWI111111B", "TWI222222B"});
    JobHarness job;
    job.environment().gpss_origin = server.origin();
    support::TempDir elsewhere;
    auto start = job.listing({"TWI111111B", "TWI222222B"});
    if (row.report_folder_of_its_own)
        start.report_folder = utf8_of(elsewhere.path());
    row.spoil(job.root());
    const std::set<std::string> before = support::names_in(job.root());

    const std::vector<std::string> messages = job.run(start);
    std::error_code ignored;
    // Rights come back before the assertions, one of which can leave the function early. Errors
    // are ignored because a read-only root may hold no data folder.
    std::filesystem::permissions(job.root(), std::filesystem::perms::owner_all, ignored);
    std::filesystem::permissions(its_data_folder(job.root()), std::filesystem::perms::owner_all, ignored);

    // A root that takes no file refuses the job's lock, the first file the job makes there.
    const std::filesystem::path named = row.named_folder(job.root());
    const std::string reason = std::make_error_code(row.reason).message();
    // With a spoiled data folder the root still takes the lock, so the job gets further and names
    // the data folder instead.
    const std::string refused = named == job.root()
                                    ? "無法使用鎖定檔 " + utf8_of(named / ".parvendo.lock") + "：" + reason
                                    : "無法寫入資料夾：" + utf8_of(named) + "：" + reason;
    EXPECT_EQ(messages, (std::vector<std::string>{refused, marker}));
    EXPECT_TRUE(server.requests().empty());
    ASSERT_TRUE(job.outcome());
    EXPECT_EQ(job.outcome()->problem, refused);
    EXPECT_FALSE(job.outcome()->report_path);
    EXPECT_EQ(job.outcome()->patents, 0u);
    EXPECT_TRUE(job.outcome()->failures.empty());
    EXPECT_FALSE(std::filesystem::exists(job.report()));
    EXPECT_FALSE(std::filesystem::exists(elsewhere / u8"檢索報告.docx"));
    std::set<std::string> after = support::names_in(job.root());
    // A root that still takes files may gain these two names. Erasing an absent name does nothing,
    // so a read-only root passes the same comparison.
    after.erase(".parvendo.lock");
    after.erase("檢索報告 紀錄.txt");
    EXPECT_EQ(after, before);
}

TEST(UnwritableRoot, ADataFolderThatIsAFileEndsTheJobBeforeAnyRequest)
{
    expect_refused_before_any_request(
        {"the data folder is a file",
         [](const std::filesystem::path& root) { support::write_file(its_data_folder(root), "not a folder"); },
         its_data_folder, std::errc::not_a_directory});
}

TEST(UnwritableRoot, AReadOnlyRootOrDataFolderEndsTheJobBeforeAnyRequest)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps access rights in ACLs; the read-only attribute, all that "
                    "std::filesystem::permissions sets there, does not keep files out of a folder";
#else
    const auto read_only = [](const std::filesystem::path& folder) {
        // Reading and entering stay allowed, so the folder can still be listed and only writing
        // into it fails.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    };
    support::TempDir probe;
    // Root is not bound by permission bits, so the refusals expected below would not come for it.
    const bool refuses_writes = support::make_read_only(probe.path());
    std::filesystem::permissions(probe.path(), std::filesystem::perms::owner_all);
    if (!refuses_writes)
        GTEST_SKIP() << "this user can write into a read-only folder (root)";
    const Spoiled cases[] = {
        {"a read-only root", read_only, the_root, std::errc::permission_denied},
        {"a read-only root, the report elsewhere", read_only, the_root, std::errc::permission_denied, true},
        {"a read-only data folder",
         [&](const std::filesystem::path& root) {
             // The folder has to exist before its rights can be cut; the root itself stays
             // writable, so the failure falls on the data folder.
             std::filesystem::create_directory(its_data_folder(root));
             read_only(its_data_folder(root));
         },
         its_data_folder, std::errc::permission_denied},
    };
    for (const Spoiled& row : cases)
        expect_refused_before_any_request(row);
#endif
}

}  // namespace
