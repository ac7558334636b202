#pragma once
// The settings of one window run: the job settings that are not path entries.

#include <window/gui_export.hpp>

#include <channel/start_data.hpp>
#include <channel/value.hpp>

#include <string>

namespace gui {

class GUI_EXPORT Parameters {
public:
    // The defaults of a fresh start data, in this order: "文字大小比例",
    // "中文文字字體", "英文文字字體", "輸出專利說明書PDF檔案", "同時下載數", "沿用已下載資料",
    // "報告資料夾" ("" for the install root).
    Parameters();

    // The job's start data: the two path entries' texts and the store's settings;
    // throws channel::StartDataError when the store holds a value of the wrong type.
    channel::StartData start_data(std::string template_path, std::string list_path) const;

    // The settings by name; the window remembers all but "沿用已下載資料" between runs.
    channel::Record parameters;
};

}  // namespace gui
