// The template opener and the placeholder replacement, as a job uses them on the user's
// template: input starting as a zip ("PK\3\4") is the .docx file itself; any other input is
// word/document.xml in an otherwise complete template, so the replacement is reached.

#include <toolkit/word/document.hpp>

#include <docx_fixture.hpp>
#include <support/temp_dir.hpp>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view zip_signature = "PK\3\4";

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

    const std::vector<tessivar::docx::Replacement> replacements{
        {.old_text = "$$$A1$$$",
         .new_text = "檢索前案",
         .latin_font = "Times New Roman",
         .east_asian_font = "標楷體",
         .size = tessivar::docx::Length::from_pt(16),
         .exact_line_spacing = tessivar::docx::Length::from_pt(20),
         .alignment = tessivar::Alignment::center},
        {.old_text = "$$$D1$$$", .new_text = "2024"},
        {.old_text = "$$$D2$$$", .new_text = "03"},
        {.old_text = "$$$D3$$$", .new_text = ""},
    };
    try {
        tessivar::docx::WordDocument document = tessivar::docx::WordDocument::open(file);
        document.replace(replacements);
    } catch (const tessivar::DocxError&) {
    }
    return 0;
}
