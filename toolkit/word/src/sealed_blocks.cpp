/*
 * Keeps finished blocks of a document out of the XML tree as deflated text and puts them back when
 * the document is written. seal() serialises a range of siblings, removes them and leaves one
 * marker node in their place; later calls add to the same compressed stream. write_document()
 * serialises the tree through ReplaceMarker, which inflates the stream into the output where the
 * marker stands. Blocks must therefore be sealed in document order. Writing changes neither the
 * tree nor the chunks.
 */
#include "sealed_blocks.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <new>
#include <string_view>

namespace tessivar::docx::detail {
namespace {

// A processing instruction no producer writes: the marker's own serialisation, found in the output.
constexpr const char* marker_name = "tessivar-sealed-blocks";
// Must equal, byte for byte, what pugixml writes for a processing instruction with marker_name and
// no value; otherwise the sealed blocks would be missing from the output.
constexpr std::string_view marker_text = "<?tessivar-sealed-blocks?>";
// As save_part writes a part.
constexpr unsigned format = pugi::format_raw | pugi::format_no_declaration;
// The deflated text grows by chunks of this size rather than by copies of itself.
constexpr std::size_t chunk_size = 64 * 1024;
// Raw deflate, its window of 32 KB shared by every block: one table's text much resembles the last's.
constexpr int window_bits = -15;
constexpr int memory_level = 8;

struct AppendTo : pugi::xml_writer {
    explicit AppendTo(std::string& target) : text(target) {}
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string& text;
};

// Passes the serialised document on to `out`, the first marker replaced by what `replacement`
// writes; a marker split over two writes is held back until it is whole.
class ReplaceMarker : public pugi::xml_writer {
public:
    ReplaceMarker(std::ostream& out, std::function<void(std::ostream&)> replacement)
        : out_(out), replacement_(std::move(replacement))
    {
    }

    void write(const void* data, std::size_t size) override
    {
        if (replaced_) {
            out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
            return;
        }
        held_.append(static_cast<const char*>(data), size);
        const std::size_t found = held_.find(marker_text);
        if (found != std::string::npos) {
            out_.write(held_.data(), static_cast<std::streamsize>(found));
            replacement_(out_);
            // What followed the marker in this write is still held and goes out after the
            // replacement.
            held_.erase(0, found + marker_text.size());
            replaced_ = true;
            flush();
            return;
        }
        // The last 25 bytes stay back, one fewer than the marker's 26, since they may be its
        // beginning. A marker starting any earlier would be whole and already found.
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
    std::function<void(std::ostream&)> replacement_;
    std::string held_;
    bool replaced_ = false;
};

}  // namespace

SealedBlocks::~SealedBlocks()
{
    // Set only once deflateInit2 has succeeded, so a pointer here means a stream to end.
    if (deflate_)
        deflateEnd(deflate_.get());
}

void SealedBlocks::seal(pugi::xml_node first, pugi::xml_node end)
{
    // Placed once, before the first sealed block. Later calls ignore `first` and start right after
    // the marker, so all that stands between it and `end` is sealed.
    if (!marker_) {
        marker_ = first.parent().insert_child_before(pugi::node_pi, first);
        marker_.set_name(marker_name);
    }
    std::string text;
    AppendTo append(text);
    // A null `end` seals up to the last sibling.
    for (pugi::xml_node block = marker_.next_sibling(); block && block != end;) {
        const pugi::xml_node next = block.next_sibling();
        block.print(append, "", format, pugi::encoding_utf8);
        marker_.parent().remove_child(block);
        block = next;
    }
    deflate_text(text);
}

void SealedBlocks::deflate_text(const std::string& text)
{
    if (!deflate_) {
        // On the heap, since zlib's state points back at its z_stream, which must not move between
        // calls.
        auto stream = std::make_unique<z_stream>();
        if (deflateInit2(stream.get(), Z_DEFAULT_COMPRESSION, Z_DEFLATED, window_bits, memory_level,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
        deflate_ = std::move(stream);
    }
    z_stream& stream = *deflate_;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    // A full output buffer means deflate may have more to give, so it is called again with a fresh
    // chunk. Z_SYNC_FLUSH pushes out all of this text, so write_sealed can read everything sealed
    // so far although the stream is never finished.
    do {
        if (chunks_.empty() || chunks_.back().size() == chunk_size)
            chunks_.emplace_back().reserve(chunk_size);
        std::string& chunk = chunks_.back();
        const std::size_t used = chunk.size();
        // Grown to full size for zlib to write into, then cut to what was filled: with 100 bytes
        // used and 400 more written, 65036 are left over and the chunk ends at 500.
        chunk.resize(chunk_size);
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data() + used);
        stream.avail_out = static_cast<uInt>(chunk_size - used);
        deflate(&stream, Z_SYNC_FLUSH);
        chunk.resize(chunk_size - stream.avail_out);
    } while (stream.avail_out == 0);
}

void SealedBlocks::write_sealed(std::ostream& out) const
{
    if (chunks_.empty())
        return;
    z_stream stream{};
    if (inflateInit2(&stream, window_bits) != Z_OK)
        throw std::bad_alloc();
    std::array<char, chunk_size> text{};
    bool failed = false;
    for (auto chunk = chunks_.begin(); chunk != chunks_.end() && !failed; ++chunk) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk->data()));
        stream.avail_in = static_cast<uInt>(chunk->size());
        // One chunk may fill the text buffer many times. The loop ends when the input is used up
        // with room left in the buffer, or on Z_BUF_ERROR, which only says that no progress was
        // possible.
        for (;;) {
            stream.next_out = reinterpret_cast<Bytef*>(text.data());
            stream.avail_out = static_cast<uInt>(text.size());
            const int status = inflate(&stream, Z_NO_FLUSH);
            failed = status != Z_OK && status != Z_BUF_ERROR;
            out.write(text.data(), static_cast<std::streamsize>(text.size() - stream.avail_out));
            if (failed || status == Z_BUF_ERROR || (stream.avail_in == 0 && stream.avail_out != 0))
                break;
        }
    }
    inflateEnd(&stream);
    // Deflated here, the text cannot be broken; should it be, the part is not written.
    if (failed)
        out.setstate(std::ios::badbit);
}

void SealedBlocks::write_document(const pugi::xml_document& document, std::ostream& out) const
{
    ReplaceMarker replace(out, [this](std::ostream& target) { write_sealed(target); });
    document.save(replace, "", format, pugi::encoding_utf8);
    // Without a marker in the document, the last bytes are still held back at this point.
    replace.flush();
}

}  // namespace tessivar::docx::detail
