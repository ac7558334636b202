/*
 * Drives a template-based document: paths are registered per version, run_version opens one, set
 * queues replacements, execute_set applies them together and output saves the result. Opening a
 * version empties the queue, so set belongs after run_version. Output does not apply what is still
 * queued; execute_set has to come first.
 */
#include <toolkit/word/word_model.hpp>

#include "messages.hpp"

#include <stdexcept>
#include <utility>

namespace tessivar {

Word_Model::Document::Document() = default;
Word_Model::Document::~Document() = default;

void Word_Model::Document::set_word_version_path(const std::string& version, const std::filesystem::path& template_path)
{
    versions_[version] = template_path;
}

void Word_Model::Document::run_version(const std::string& version, const RunVersionOptions& options)
{
    const auto found = versions_.find(version);
    if (found == versions_.end())
        throw DocxError(docx::detail::concat(
            {docx::detail::text_unknown_version_before, version, docx::detail::text_unknown_version_after}));
    // Opened into a local first: if this throws, the current document, save path and queue stay as
    // they were.
    docx::WordDocument opened = docx::WordDocument::open(found->second);
    document_.reset();
    document_.emplace(std::move(opened));
    save_path_ = options.save_path;
    pending_.clear();
}

docx::WordDocument& Word_Model::Document::doc()
{
    if (!document_)
        throw std::logic_error("Word_Model::Document: run_version has not opened a template");
    return *document_;
}

void Word_Model::Document::set(const std::string& old_text, const std::string& new_text, const SetFormat& format)
{
    pending_.push_back({
        .old_text = old_text,
        .new_text = new_text,
        .latin_font = format.new_font_name,
        .east_asian_font = format.new_font_name_Chinese,
        .size = docx::Length::from_pt(format.new_font_size),
        .exact_line_spacing = format.line_spacing > 0 ? docx::Length::from_pt(format.line_spacing) : docx::Length{},
        .alignment = format.new_alignment,
    });
}

void Word_Model::Document::execute_set()
{
    if (pending_.empty())
        return;
    docx::WordDocument& document = doc();
    // The queue is emptied before replacing, so an exception does not leave the same replacements
    // to run again. Without an open document, doc() throws earlier and the queue is kept.
    const std::vector<docx::Replacement> queue = std::exchange(pending_, {});
    document.replace(queue);
}

std::filesystem::path Word_Model::Document::output(const std::string& name)
{
    return doc().save_new(save_path_, name);
}

}  // namespace tessivar
