/*
 * Fills the settings store with the values a fresh window starts from; the PDF switch goes under
 * the window's own longer key, not the record's.
 */
#include <gui/parameters.hpp>

#include "texts.hpp"

#include <channel/channel.hpp>

#include <cstdint>

namespace gui {

Parameters::Parameters()
{
    parameters.set(channel::key_size_ratio, std::int64_t{1});
    parameters.set(channel::key_font_chinese, std::string(texts::default_font_chinese));
    parameters.set(channel::key_font_english, std::string(texts::default_font_english));
    parameters.set(texts::store_output_pdf, true);
}

}  // namespace gui
