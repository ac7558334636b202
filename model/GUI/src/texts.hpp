#pragma once
// The window's own texts, byte for byte, and the resource file names it shows.

#include <channel/start_data.hpp>

namespace gui::texts {

inline constexpr const char* window_title = "Parvendo";
inline constexpr const char* product_label = "Parvendo";

// The job button: its key in the button set, its idle caption and the running cycle.
inline constexpr const char* job_button = "輸出檢索報告";
inline constexpr const char* idle_caption = "輸出檢索報告";
inline constexpr const char* running_caption_1 = "輸出中.";
inline constexpr const char* running_caption_2 = "輸出中..";
inline constexpr const char* running_caption_3 = "輸出中...";

// Keys of the other buttons in the button set; never shown.
inline constexpr const char* logo_button = "logo";
inline constexpr const char* word_mark_button = "word_mark";
inline constexpr const char* install_folder_button = "install_folder";
inline constexpr const char* clear_button = "clear_paths";
inline constexpr const char* template_button = "pick_template";
inline constexpr const char* list_button = "pick_list";
inline constexpr const char* settings_button = "settings";

// The names the error log gives the job button's handler and the progress poll.
inline constexpr const char* launch_handler_name = "button_event_001";
inline constexpr const char* poll_handler_name = "aa";

// The text box.
inline constexpr const char* headline = "檢索專利如下:\n\n";
inline constexpr const char* launch_error_headline = "button_event_001函數出現錯誤\n";
inline constexpr const char* red_tag = "red_tag";
inline constexpr const char* red = "red";
inline constexpr const char* finished = "\n完成";
inline constexpr const char* line_end = "\n";

// The switch and its string variable.
inline constexpr const char* switch_label = "輸出專利說明書";
inline constexpr const char* switch_on = "on";
inline constexpr const char* switch_off = "off";
// The switch that builds patents from their data folders; its store key is the record's.
inline constexpr const char* reuse_switch_label = channel::key_reuse;

// The settings store's PDF key, which is longer than the record's.
inline constexpr const char* store_output_pdf = "輸出專利說明書PDF檔案";

// The path pickers and the folder shortcut.
inline constexpr const char* pick_file_title = "選擇檔案";
#ifdef _WIN32
inline constexpr const char* file_manager = "explorer";
#else
inline constexpr const char* file_manager = "xdg-open";
#endif

// Start-up.
inline constexpr const char* sample_list_failure = "檢索專利公開號.xlsx --> ";

// The settings editor.
inline constexpr const char* settings_title = "設定";
inline constexpr const char* latin_font_label = "英文字體設定";
inline constexpr const char* cjk_font_label = "中文字體設定";
inline constexpr const char* ratio_label = "文字大小比例";
inline constexpr const char* parallel_label = "同時下載數";
inline constexpr const char* confirm = "確認";
// The two default fonts stand among the five in the menus' order.
inline constexpr const char* font_choices[] = {"微軟正黑體", channel::default_font_chinese, channel::default_font_english,
                                               "新細明體", "Brush Script MT"};

// Files of the resource folder.
inline constexpr const char8_t* sample_list_file = u8"檢索專利公開號.xlsx";
inline constexpr const char8_t* window_icon_file = u8"logo.ico";
inline constexpr const char8_t* logo_file = u8"logo.png";
inline constexpr const char8_t* word_mark_file = u8"logo(僅文字).png";
inline constexpr const char8_t* trash_file = u8"垃圾桶.png";
inline constexpr const char8_t* folder_file = u8"資料夾.png";
inline constexpr const char8_t* gear_file = u8"設定.png";

}  // namespace gui::texts
