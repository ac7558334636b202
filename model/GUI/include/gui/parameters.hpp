#pragma once
// The settings store of one window run: the job settings that are not path entries.

#include <gui/gui_export.hpp>

#include <channel/value.hpp>

namespace gui {

class GUI_EXPORT Parameters {
public:
    // The defaults, in this order: "文字大小比例" 1, "中文文字字體" "標楷體",
    // "英文文字字體" "Calibri", "輸出專利說明書PDF檔案" true.
    Parameters();

    // The settings by name; nothing of it is saved.
    channel::Record parameters;
};

}  // namespace gui
