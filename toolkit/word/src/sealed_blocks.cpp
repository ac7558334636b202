#include "sealed_blocks.hpp"

#include <algorithm>
#include <string_view>

namespace tessivar::docx::detail {
namespace {

// A processing instruction no producer writes: the marker's own serialisation, found in the output.
constexpr const char* marker_name = "tessivar-sealed-blocks";
constexpr std::string_view marker_text = "<?tessivar-sealed-blocks?>";
// As save_part writes a part.
constexpr unsigned format = pugi::format_raw | pugi::format_no_declaration;

struct AppendTo : pugi::xml_writer {
    explicit AppendTo(std::string& target) : text(target) {}
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string& text;
};

// Passes the serialised document on to `out`, the first marker replaced by `replacement`; a
// marker split over two writes is held back until it is whole.
class ReplaceMarker : public pugi::xml_writer {
public:
    ReplaceMarker(std::ostream& out, const std::string& replacement) : out_(out), replacement_(replacement) {}

    void write(const void* data, std::size_t size) override
    {
        held_.append(static_cast<const char*>(data), size);
        if (replaced_) {
            flush();
            return;
        }
        const std::size_t found = held_.find(marker_text);
        if (found != std::string::npos) {
            out_.write(held_.data(), static_cast<std::streamsize>(found));
            out_.write(replacement_.data(), static_cast<std::streamsize>(replacement_.size()));
            held_.erase(0, found + marker_text.size());
            replaced_ = true;
            flush();
            return;
        }
        const std::size_t keep = std::min(held_.size(), marker_text.size() - 1);
        out_.write(held_.data(), static_cast<std::streamsize>(held_.size() - keep));
        held_.erase(0, held_.size() - keep);
    }

    void flush()
    {
        out_.write(held_.data(), static_cast<std::streamsize>(held_.size()));
        held_.clear();
    }

private:
    std::ostream& out_;
    const std::string& replacement_;
    std::string held_;
    bool replaced_ = false;
};

}  // namespace

void SealedBlocks::seal(pugi::xml_node first, pugi::xml_node end)
{
    if (!marker_) {
        marker_ = first.parent().insert_child_before(pugi::node_pi, first);
        marker_.set_name(marker_name);
    }
    AppendTo append(text_);
    for (pugi::xml_node block = marker_.next_sibling(); block && block != end;) {
        const pugi::xml_node next = block.next_sibling();
        block.print(append, "", format, pugi::encoding_utf8);
        marker_.parent().remove_child(block);
        block = next;
    }
}

void SealedBlocks::write_document(const pugi::xml_document& document, std::ostream& out) const
{
    ReplaceMarker replace(out, text_);
    document.save(replace, "", format, pugi::encoding_utf8);
    replace.flush();
}

}  // namespace tessivar::docx::detail
