#pragma once
// The toolkit's word-document model: a report opened from a registered
// template version, filled, with placeholders replaced, and written out.

#include <toolkit/word/document.hpp>
#include <toolkit/word/error.hpp>
#include <toolkit/word/format.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessivar {

// Named arguments of Word_Model::Document::set.
struct SetFormat {
    std::string new_font_name;          // Latin font: w:ascii and w:hAnsi
    std::string new_font_name_Chinese;  // East Asian font: w:eastAsia
    double new_font_size = 12;          // points
    double line_spacing = 0;            // points, exact line spacing; 0 leaves the spacing alone
    Alignment new_alignment = Alignment::left;
};

// Named argument of Word_Model::Document::run_version.
struct RunVersionOptions {
    std::filesystem::path save_path;    // the folder output writes into
};

class Word_Model {
public:
    class Document {
    public:
        Document();
        virtual ~Document();
        Document(const Document&) = delete;
        Document& operator=(const Document&) = delete;

        // Registers `template_path` under `version`; the file is not read yet.
        void set_word_version_path(const std::string& version, const std::filesystem::path& template_path);
        // Opens the template registered under `version`; output will write into
        // `options.save_path`. Drops a document opened before and its pending replacements.
        // Throws DocxError (unknown version, unreadable or malformed template).
        void run_version(const std::string& version, const RunVersionOptions& options);
        // The open document. Throws std::logic_error before run_version.
        docx::WordDocument& doc();
        // Queues the replacement of every `old_text` by `new_text` in that formatting.
        void set(const std::string& old_text, const std::string& new_text, const SetFormat& format);
        // Applies the queued replacements in order and empties the queue; nothing to do, no work.
        void execute_set();
        // Writes the document as `name`.docx into the save folder (`name (2)`.docx, ... when
        // taken) and returns the path written. Throws DocxError naming the path and the reason.
        std::filesystem::path output(const std::string& name);

    private:
        std::map<std::string, std::filesystem::path> versions_;
        std::filesystem::path save_path_;
        std::optional<docx::WordDocument> document_;
        std::vector<docx::Replacement> pending_;
    };
};

}  // namespace tessivar
