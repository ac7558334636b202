// The template opener and the placeholder replacement, as a job uses them on the user's
// template: input starting as a zip ("PK\3\4") is the .docx file itself; any other input is
// word/document.xml in an otherwise complete template, so the replacement is reached.

#include <toolkit/word/word_model.hpp>

#include <docx_fixture.hpp>
#include <support/temp_dir.hpp>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace {

constexpr std::string_view zip_signature = "PK\3\4";
constexpr std::string_view version = "fuzz";

void write_template(const std::filesystem::path& file, std::string_view input)
{
    if (input.starts_with(zip_signature)) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
        return;
    }
    word_test::Parts parts = word_test::template_parts("");
    parts["word/document.xml"] = std::string(input);
    word_test::write_zip(file, parts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const support::TempDir folder;
    static const std::filesystem::path file = folder / "範本.docx";
    write_template(file, std::string_view(reinterpret_cast<const char*>(data), size));

    const tessivar::SetFormat heading{.new_font_name = "Times New Roman", .new_font_name_Chinese = "標楷體",
                                      .new_font_size = 16, .line_spacing = 20, .new_alignment = tessivar::Alignment::center};
    try {
        tessivar::Word_Model::Document document;
        document.set_word_version_path(std::string(version), file);
        document.run_version(std::string(version), {.save_path = folder.path()});
        document.set("$$$A1$$$", "檢索前案", heading);
        document.set("$$$D1$$$", "2024", {});
        document.set("$$$D2$$$", "03", {});
        document.set("$$$D3$$$", "", {});
        document.execute_set();
    } catch (const tessivar::DocxError&) {
    }
    return 0;
}
