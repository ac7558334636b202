/*
 * Turns the content of runs into plain text and plain text into run content. Reading walks a run's
 * children and joins what run_content_text gives for each; paragraph_text does so for the runs
 * that for_each_run visits. Writing first passes the text through xml_safe and then splits it at
 * tabs and line breaks into elements of their own.
 */
#include "text.hpp"

#include "xml.hpp"

#include <array>
#include <cstdint>

namespace tessivar::docx::detail {
namespace {

// Length of the UTF-8 sequence at `i` if it encodes a character XML 1.0 allows, else 0.
std::size_t allowed_sequence(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return (lead >= 0x20 || lead == '\t' || lead == '\n' || lead == '\r') ? 1 : 0;
    std::size_t length = 0;
    std::uint32_t code = 0;
    // C0 and C1 could only begin overlong forms and bytes above F4 only codes past U+10FFFF, so
    // they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong means that a shorter form exists: E0 80 80 decodes to 0, below 0x800.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool noncharacter = code == 0xFFFE || code == 0xFFFF;
    if (overlong || surrogate || noncharacter || code > 0x10FFFF)
        return 0;
    return length;
}

}  // namespace

// A container missing from this list hides the runs inside it from for_each_run, and so from
// paragraph_text.
bool is_run_container(pugi::xml_node node)
{
    static constexpr std::array<std::string_view, 10> containers = {
        "w:hyperlink", "w:smartTag", "w:ins", "w:customXml", "w:sdt",
        "w:sdtContent", "w:fldSimple", "w:dir", "w:bdo", "w:moveTo",
    };
    for (std::string_view name : containers)
        if (name == node.name())
            return true;
    return false;
}

std::string xml_safe(std::string_view text)
{
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = allowed_sequence(text, i)) {
            safe.append(text, i, length);
            i += length;
        } else {
            // Only one byte is skipped, so a valid character after a broken lead survives: in C3
            // 41 the C3 goes and the "A" stays.
            ++i;
        }
    }
    return safe;
}

// For w:t the view points into the tree, so it must be used before the node is changed or removed.
std::string_view run_content_text(pugi::xml_node child)
{
    if (child.type() != pugi::node_element)
        return {};
    const std::string_view name = child.name();
    if (name == "w:t")
        return child.child_value();
    if (name == "w:tab")
        return "\t";
    if (name == "w:br" || name == "w:cr")
        return "\n";
    return {};
}

std::string run_text(pugi::xml_node run)
{
    std::string text;
    for (pugi::xml_node child = run.first_child(); child; child = child.next_sibling())
        text += run_content_text(child);
    return text;
}

std::string paragraph_text(pugi::xml_node paragraph)
{
    std::string text;
    for_each_run(paragraph, [&](pugi::xml_node run) {
        for (pugi::xml_node child = run.first_child(); child; child = child.next_sibling())
            text += run_content_text(child);
    });
    return text;
}

void append_run_text(pugi::xml_node run, std::string_view text)
{
    // Cleaning also drops NUL characters, which would otherwise cut the text short at c_str()
    // below.
    const std::string safe = xml_safe(text);
    std::string pending;
    // Pending text must be written before each tab or break to keep the order: "a\tb" becomes w:t,
    // w:tab, w:t.
    const auto flush = [&] {
        if (pending.empty())
            return;
        pugi::xml_node t = run.append_child("w:t");
        t.append_attribute("xml:space") = "preserve";
        t.text().set(pending.c_str());
        pending.clear();
    };
    for (std::size_t i = 0; i < safe.size(); ++i) {
        const char c = safe[i];
        if (c == '\t') {
            flush();
            run.append_child("w:tab");
        } else if (c == '\n' || c == '\r') {
            flush();
            run.append_child("w:br");
            // "\r\n" is one break, so its line feed is skipped.
            if (c == '\r' && i + 1 < safe.size() && safe[i + 1] == '\n')
                ++i;
        } else {
            pending += c;
        }
    }
    flush();
}

}  // namespace tessivar::docx::detail
