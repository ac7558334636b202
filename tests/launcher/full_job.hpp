#pragma once
// The fixture of the tests that run the real `parvendo run` against the fixture GPSS server:
// patents served as GPSS serves them, a job over them in a private install root, and every
// file a job wrote.

#include <fixture/gpss_server.hpp>
#include <fixture/sample_page.hpp>
#include <support/files.hpp>
#include <support/images.hpp>
#include <support/list_file.hpp>
#include <support/parvendo_process.hpp>
#include <support/temp_dir.hpp>
#include <support/written_files.hpp>
#include <support/zip_part.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace full_job {

struct Patent {
    std::string number;
    std::string pdf_path;  // where the address table puts its specification, after the token
};

// Serves page, drawings, viewer and specification of every patent, as GPSS does.
class Gpss {
public:
    explicit Gpss(const std::vector<Patent>& patents, const std::string& drawing_bytes)
    {
        for (const Patent& patent : patents) {
            server.patent_page(patent.number, {.body = fixture::sample_patent_page(patent.number)});
            const std::string drawings = "/gpss2/gpssbkmusr/11223/" + patent.number + "/drawing/" + patent.number;
            server.on("GET", drawings + "_0001.png", {.body = drawing_bytes, .content_type = "image/png"});
            server.on("GET", "/gpss2/gpsskmc/gpssbkm_pdf?!!" + patent.number, {.body = "<html>viewer</html>"});
            server.on("GET", "/gpss2/gpssbkmusr/11223" + patent.pdf_path,
                      {.body = "%PDF-1.4 " + patent.number, .content_type = "application/pdf"});
        }
    }

    fixture::GpssServer server;
};

class FullJob : public ::testing::Test {
protected:
    FullJob()
    {
        support::write_image(root / "drawing.png", 800, 600);
    }

    support::ParvendoOutcome run(const std::vector<Patent>& patents, const Gpss& gpss, const std::string& pdf = "--pdf")
    {
        return run_in(root.path(), patents, gpss, pdf);
    }

    // `parvendo run <options>` over `patents`, with `install_root` as its root and `environment`'s
    // further NAME='value' settings.
    static support::ParvendoOutcome run_in(const std::filesystem::path& install_root, const std::vector<Patent>& patents,
                                           const Gpss& gpss, const std::string& options,
                                           const std::string& environment = "")
    {
        std::vector<support::ListRow> rows;
        for (const Patent& patent : patents)
            rows.push_back({patent.number, "X"});
        support::write_list(install_root / "list.xlsx", rows);
        return support::run_parvendo(PARVENDO_EXECUTABLE, install_root,
                                     "run " + options + " --list '" + (install_root / "list.xlsx").string() + "'",
                                     gpss.server.origin(), environment);
    }

    support::TempDir root;
    const std::vector<Patent> offices = {
        {"TWI123456B", "/pdf/TWBN-I123456.pdf"},
        {"CN112345678A", "/CNA-112345678A.pdf"},
        {"US2020123456A1", "/USA-2020123456A1.pdf"},
    };
};

using support::written_below;

}  // namespace full_job
