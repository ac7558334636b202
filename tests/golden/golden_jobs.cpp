// Runs a fixed set of `parvendo run` jobs against the fixture GPSS server and prints, for each,
// its exit status, its standard output and error and every file it left in its install root,
// in a form that is the same from run to run: the root's path, the server's port, the report's
// date, the packages' time stamps and those of the job's log are replaced by markers. Comparing this print-out before
// and after a change to the code shows whether anything a user sees has changed.
//
//   golden_jobs            prints the manifest
//   golden_jobs FILE       compares it with FILE; exit 0 when they match, else 1 and the manifest
//                          in golden_jobs.actual of the working folder

#include <fixture/gpss_server.hpp>
#include <fixture/sample_page.hpp>
#include <support/files.hpp>
#include <support/images.hpp>
#include <support/list_file.hpp>
#include <support/temp_dir.hpp>
#include <support/waiting.hpp>
#include <support/written_files.hpp>
#include <support/zip_part.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Patent {
    std::string number;
    std::string pdf_path;  // empty: GPSS has no 說明書 PDF for it
    // When false, serve registers nothing at all for the patent, and pdf_path is not looked at.
    bool on_gpss = true;
};

// The order matters: the stopped job takes the first five entries and times its signal by the
// first two, so both of those must be served.
const std::vector<Patent> fixture_list = {
    {"TWI123456B", "/pdf/TWBN-I123456.pdf"},
    {"CN112345678A", "/CNA-112345678A.pdf"},
    {"TWI999999B", "", false},
    {"US2020123456A1", "/USA-2020123456A1.pdf"},
    {"JP2019123456A", ""},
    {"TWM654321U", "/pdf/TWBN-M654321.pdf"},
};

// Serves every patent of `patents` that GPSS knows, as GPSS does.
void serve(fixture::GpssServer& server, const std::vector<Patent>& patents, const std::string& drawing)
{
    for (const Patent& patent : patents) {
        if (!patent.on_gpss)
            continue;
        server.patent_page(patent.number, {.body = fixture::sample_patent_page(patent.number)});
        // The number is both a folder and the start of the file name, as in
        // /gpss2/gpssbkmusr/11223/TWI123456B/drawing/TWI123456B_0001.png.
        const std::string drawings = "/gpss2/gpssbkmusr/11223/" + patent.number + "/drawing/" + patent.number;
        server.on("GET", drawings + "_0001.png", {.body = drawing, .content_type = "image/png"});
        // The viewer page is served even for a patent without a PDF, so that only the PDF itself
        // is absent.
        server.on("GET", "/gpss2/gpsskmc/gpssbkm_pdf?!!" + patent.number, {.body = "<html>viewer</html>"});
        if (!patent.pdf_path.empty())
            server.on("GET", "/gpss2/gpssbkmusr/11223" + patent.pdf_path,
                      {.body = "%PDF-1.4 " + patent.number, .content_type = "application/pdf"});
    }
}

std::uint64_t fnv1a(const std::string& bytes)
{
    std::uint64_t hash = 1469598103934665603ull;
    // Taking the bytes as unsigned keeps the hash the same whether plain char is signed or not; a
    // sign-extended byte would also flip the upper bits.
    for (const unsigned char byte : bytes)
        hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

void replace_all(std::string& text, const std::string& from, const std::string& to)
{
    // An empty string is found at every position, so the loop below would never end.
    if (from.empty())
        return;
    // The search goes on after the inserted text, so a marker that itself contains the searched
    // text is not replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Replaces the first w:t holding exactly `value` at or after `from` by `marker`; returns where it was.
std::size_t mark_text(std::string& xml, std::size_t from, const std::string& value, const std::string& marker)
{
    // The plain opening tag is tried over the whole rest of the text before the one with the space
    // attribute, so a later plain match wins over an earlier one of the other kind. The value must
    // fill the element: 3 matches neither 13 nor 2023.
    for (const std::string& opening : {std::string("<w:t>"), std::string("<w:t xml:space=\"preserve\">")}) {
        const std::size_t at = xml.find(opening + value + "</w:t>", from);
        if (at != std::string::npos) {
            xml.replace(at + opening.size(), value.size(), marker);
            return at;
        }
    }
    // Without a match the position stays as it was, so the caller's next search still covers the
    // same text.
    return from;
}

// The element's text between <name ...> and </name> replaced by a marker.
void mark_element(std::string& xml, const std::string& name)
{
    const std::size_t open = xml.find("<" + name);
    if (open == std::string::npos)
        return;
    const std::size_t start = xml.find('>', open);
    // If start is npos this search finds nothing either, so checking both results afterwards is
    // enough.
    const std::size_t end = xml.find("</" + name + ">", start);
    if (start == std::string::npos || end == std::string::npos)
        return;
    xml.replace(start + 1, end - start - 1, "<time>");
}

// Replaces what differs between runs by markers. Plain files, output and arguments go through
// text; package entries go through part, which marks their dates first and then hands them to
// text.
struct Normaliser {
    fs::path root;
    // The servers of this job and of the jobs before it, whose logs an install root may still hold.
    std::vector<std::string> origins;
    fs::path inputs;

    std::string text(std::string bytes) const
    {
        replace_all(bytes, root.string(), "<root>");
        for (const std::string& origin : origins)
            replace_all(bytes, origin, "<origin>");
        replace_all(bytes, inputs.string(), "<inputs>");
        return bytes;
    }

    std::string part(const std::string& name, std::string bytes) const
    {
        if (name == "docProps/core.xml") {
            mark_element(bytes, "dcterms:created");
            mark_element(bytes, "dcterms:modified");
        }
        if (name == "word/document.xml") {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            // Year, month and day are looked for in that order, each from where the one before was
            // found, so an equal number earlier in the document is left alone. When month and day
            // are the same number, the month is already a marker and the second search moves on to
            // the day.
            std::size_t at = mark_text(bytes, 0, std::to_string(local.tm_year + 1900), "<year>");
            at = mark_text(bytes, at, std::to_string(local.tm_mon + 1), "<month>");
            mark_text(bytes, at, std::to_string(local.tm_mday), "<day>");
        }
        return text(std::move(bytes));
    }
};

std::string quoted_lines(const std::string& label, const std::string& text)
{
    std::ostringstream out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        out << label << " | " << line << "\n";
    // getline gives the same lines with and without a final newline, so the difference has to be
    // written out. Empty text gives no line at all.
    if (!text.empty() && text.back() != '\n')
        out << label << " (no final newline)\n";
    return out.str();
}

std::string digest(const std::string& bytes)
{
    // Sixteen hex digits and the terminating null; the zero padding keeps the width fixed.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv1a(bytes)));
    return std::to_string(bytes.size()) + " bytes " + hex;
}

bool is_printable_text(const std::string& bytes)
{
    // Longer files and those holding a null byte are shown by size and hash, which keeps the
    // manifest short and readable.
    return bytes.size() <= 4096 &&
           std::none_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; });
}

// Every file below the root, packages by their entries, logs line by line whatever their length.
std::string files_below(const Normaliser& normaliser)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(normaliser.root))
        files.push_back(entry.path());
    // A directory iterator gives entries in no fixed order; without the sort the manifest could
    // differ between equal runs.
    std::sort(files.begin(), files.end());
    std::ostringstream out;
    for (const fs::path& file : files) {
        const std::u8string relative = fs::relative(file, normaliser.root).generic_u8string();
        const std::string name(relative.begin(), relative.end());
        if (fs::is_directory(file)) {
            out << "folder " << name << "\n";
            continue;
        }
        const auto extension = file.extension();
        if (extension == ".docx" || extension == ".xlsx") {
            out << "package " << name << "\n";
            // Each entry is hashed on its own, so a difference names the part that changed, and
            // the archive's own time stamps stay out of the hash.
            for (const std::string& entry : support::zip_entry_names(file))
                out << "  " << entry << ": " << digest(normaliser.part(entry, support::read_zip_part(file, entry))) << "\n";
            continue;
        }
        const std::string bytes = normaliser.text(support::read_file(file));
        if (support::is_job_log(file))
            out << "file " << name << "\n" << quoted_lines("  ", support::log_without_time_stamps(bytes));
        else if (is_printable_text(bytes))
            out << "file " << name << "\n" << quoted_lines("  ", bytes);
        else
            out << "file " << name << ": " << digest(bytes) << "\n";
    }
    return out.str();
}

struct Outcome {
    // Stays -1 for a process ended by a signal, which has no exit status of its own.
    int status = -1;
    std::string out;
    std::string err;
};

// `parvendo <arguments>` with `root` as its install root; `while_running` gets its process id.
Outcome run_parvendo(const fs::path& root, const std::string& origin, const std::vector<std::string>& arguments,
                     const fs::path& output_folder, const std::function<void(pid_t)>& while_running = {})
{
    // Every job writes to the same two files in the output folder. The stopped job reads
    // stderr.txt while its process runs, so the name here and the one in run_all must agree.
    const fs::path out = output_folder / "stdout.txt";
    const fs::path err = output_folder / "stderr.txt";
    const pid_t child = ::fork();
    // execv returns only when it fails; the child then leaves with 127 at once instead of running
    // on in the parent's code, and the manifest shows that status.
    if (child == 0) {
        ::setenv("PARVENDO_HOME", root.c_str(), 1);
        ::setenv("PARVENDO_GPSS_ORIGIN", origin.c_str(), 1);
        ::setenv("PARVENDO_RETRY_DELAY_MS", "1", 1);
        ::setenv("PARVENDO_PROXY", "none", 1);
        const int in = ::open("/dev/null", O_RDONLY);
        // Truncating before execv means that the text of the job before is gone by the time the
        // new process sends its first request.
        const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(in, 0);
        ::dup2(out_fd, 1);
        ::dup2(err_fd, 2);
        std::vector<char*> argv{const_cast<char*>(PARVENDO_EXECUTABLE)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(PARVENDO_EXECUTABLE, argv.data());
        ::_exit(127);
    }
    // Called before waitpid, so the process id cannot yet have passed to another process.
    if (while_running)
        while_running(child);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Read only after the process has ended, so that the output is complete.
    outcome.out = support::read_file(out);
    outcome.err = support::read_file(err);
    return outcome;
}

// Runs jobs one after another and collects their results in one manifest. The input folder, the
// roots and the list of origins are shared by all jobs, while each job gets a server of its own.
class Jobs {
public:
    Jobs()
    {
        support::write_image(inputs / "drawing.png", 800, 600);
        drawing = support::read_file(inputs / "drawing.png");
    }

    // Runs a job in `root` over `patents` and appends what it did to the manifest.
    void job(const std::string& name, const fs::path& root, const std::vector<Patent>& patents,
             std::vector<std::string> arguments, const std::function<void(fixture::GpssServer&)>& arrange = {},
             const std::function<void(pid_t)>& while_running = {})
    {
        fixture::GpssServer server;
        serve(server, patents, drawing);
        // Runs after the usual answers are registered and before the process starts, so a job can
        // set up its own answer for a patent.
        if (arrange)
            arrange(server);
        const fs::path list = inputs / (name + ".xlsx");
        std::vector<support::ListRow> rows;
        for (const Patent& patent : patents)
            rows.push_back({patent.number, "X"});
        support::write_list(list, rows);
        // Only an argument that is exactly <list> is replaced, since the list's path is not known
        // before this point. In the manifest the path appears as <inputs>/full-pdf.xlsx for the
        // job full-pdf.
        std::replace(arguments.begin(), arguments.end(), std::string("<list>"), list.string());
        fs::create_directories(root);
        const Outcome outcome = run_parvendo(root, server.origin(), arguments, inputs.path(), while_running);

        // Added before the normaliser copies the list, so that this job's own origin is replaced
        // as well.
        origins.push_back(server.origin());
        const Normaliser normaliser{root, origins, inputs.path()};
        std::string shown_arguments;
        for (const std::string& argument : arguments)
            shown_arguments += " " + normaliser.text(argument);
        manifest << "== job " << name << ":" << shown_arguments << "\n"
                 << "exit " << outcome.status << "\n"
                 << quoted_lines("stdout", normaliser.text(outcome.out))
                 << quoted_lines("stderr", normaliser.text(outcome.err)) << files_below(normaliser) << "\n";
    }

    void run_all()
    {
        const fs::path full = roots / "full";
        job("full-pdf", full, fixture_list, {"run", "--pdf", "--list", "<list>"});
        // Must follow full-pdf, whose root it shares: it works on what that job left, and its
        // listing shows those files too.
        job("reuse", full, fixture_list, {"run", "--pdf", "--reuse", "--list", "<list>"});
        job("parallel-4", roots / "parallel", fixture_list,
            {"run", "--no-pdf", "--parallel", "4", "--ratio", "1.5", "--font-latin", "Arial", "--font-cjk", "新細明體",
             "--list", "<list>"});

        const std::vector<Patent> five(fixture_list.begin(), fixture_list.begin() + 5);
        const fs::path stopped_stderr = inputs / "stderr.txt";
        pid_t parvendo = 0;
        job("stopped", roots / "stopped", five, {"run", "--no-pdf", "--list", "<list>"},
            [&](fixture::GpssServer& server) {
                // Fixes the moment of the stop. The callback for the second patent's page waits
                // until stderr names the first patent, sends SIGINT, then waits until stderr
                // confirms the request. Without these waits the point of the stop, and with it the
                // manifest, would change from run to run.
                server.patent_page(five[1].number, {.body = fixture::sample_patent_page(five[1].number), .on_arrival = [&] {
                    support::wait_until([&] { return support::read_file(stopped_stderr).find(five[0].number) != std::string::npos; });
                    ::kill(parvendo, SIGINT);
                    support::wait_until([&] { return support::read_file(stopped_stderr).find("已要求停止") != std::string::npos; });
                }});
            },
            [&](pid_t child) { parvendo = child; });

        support::write_file(inputs / "not-a-list.xlsx", "number,relevance\nTWI123456B,X\n");
        // The list written for this job holds no rows and is not used; the arguments name the
        // broken file instead.
        job("unreadable-list", roots / "unreadable-list", {}, {"run", "--list", (inputs / "not-a-list.xlsx").string()});
        support::write_file(inputs / "not-a-template.docx", "not a document");
        job("unreadable-template", roots / "unreadable-template", fixture_list,
            {"run", "--template", (inputs / "not-a-template.docx").string(), "--list", "<list>"});
        job("bad-argument", roots / "bad-argument", {}, {"run", "--parallel", "9"});
    }

    std::ostringstream manifest;

private:
    support::TempDir inputs;
    support::TempDir roots;
    std::string drawing;
    std::vector<std::string> origins;  // of every job so far
};

}  // namespace

int main(int argc, char** argv)
{
    Jobs jobs;
    jobs.run_all();
    const std::string manifest = jobs.manifest.str();
    if (argc < 2) {
        std::cout << manifest;
        return 0;
    }
    const std::string expected = support::read_file(argv[1]);
    // The whole text is compared, so the order of the jobs in run_all is part of what the expected
    // file fixes.
    if (manifest == expected)
        return 0;
    const fs::path actual = fs::absolute("golden_jobs.actual");
    support::write_file(actual, manifest);
    std::cerr << "The jobs' outputs differ from " << argv[1] << "; what they gave is in " << actual.string()
              << " (diff the two)\n";
    return 1;
}
