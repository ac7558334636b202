#pragma once
// The job's start-data record, read into typed fields.

#include <channel/value.hpp>

#include <string>

namespace morlain {

struct StartData {
    std::string template_path;  // "" for the template shipped beside the engine
    std::string list_path;      // "" for the default list in the install root
    double size_ratio = 1;      // scales the heading's and the date's size and spacing
    std::string font_chinese;   // East Asian font of the report text
    std::string font_english;   // Latin font of the report text
    bool output_pdf = true;     // also fetch every patent's specification PDF
};

// The record's six fields; throws std::invalid_argument naming a key that is missing or of the wrong type.
StartData read_start_data(const channel::Record& record);

// A record holding `data`, as the window builds it.
channel::Record make_start_record(const StartData& data);

}  // namespace morlain
