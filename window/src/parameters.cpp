/*
 * Fills the settings store with the defaults of a fresh channel::StartData and turns it, joined
 * with the two paths of a job, back into one.
 */
#include <window/parameters.hpp>

#include "texts.hpp"

#include <utility>

namespace gui {

Parameters::Parameters()
{
    const channel::StartData defaults;
    parameters.set(channel::key_size_ratio, defaults.size_ratio);
    parameters.set(channel::key_font_chinese, defaults.cjk_font);
    parameters.set(channel::key_font_english, defaults.latin_font);
    parameters.set(texts::store_output_pdf, defaults.output_pdf);
    parameters.set(channel::key_parallel, defaults.parallel);
    parameters.set(channel::key_reuse, defaults.reuse);
    parameters.set(channel::key_report_folder, defaults.report_folder);
}

channel::StartData Parameters::start_data(std::string template_path, std::string list_path) const
{
    // The store holds the record's settings under the same keys, but for the PDF switch's longer one.
    channel::Record record = parameters;
    // record is a copy, so the job's paths never enter the store and this can be called for one
    // job after another.
    record.set(channel::key_template_path, std::move(template_path));
    record.set(channel::key_list_path, std::move(list_path));
    record.set(channel::key_output_pdf, parameters.at(texts::store_output_pdf));
    return channel::from_record(record);
}

}  // namespace gui
