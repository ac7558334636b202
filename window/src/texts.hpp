#pragma once
// The window's own texts, byte for byte, and the resource file names it shows.

#include <channel/start_data.hpp>

namespace gui::texts {

inline constexpr const char* window_title = "Parvendo";
inline constexpr const char* product_label = "Parvendo";

// The job button: its key in the button set, its idle caption and the running cycle.
inline constexpr const char* job_button = "輸出檢索報告";
inline constexpr const char* idle_caption = "輸出檢索報告";
inline constexpr const char* running_captions[] = {"輸出中.", "輸出中..", "輸出中..."};

// Keys of the other buttons in the button set; never shown.
inline constexpr const char* logo_button = "logo";
inline constexpr const char* word_mark_button = "word_mark";
inline constexpr const char* install_folder_button = "install_folder";
inline constexpr const char* clear_button = "clear_paths";
inline constexpr const char* template_button = "pick_template";
inline constexpr const char* list_button = "pick_list";
inline constexpr const char* settings_button = "settings";
inline constexpr const char* stop_button = "stop_job";
inline constexpr const char* open_report_button = "open_report";
inline constexpr const char* open_folder_button = "open_folder";
inline constexpr const char* open_log_button = "open_log";

// What the icon buttons do, shown when the pointer rests on them.
inline constexpr const char* install_folder_tip = "開啟安裝資料夾";
inline constexpr const char* template_tip = "選擇範本檔案";
inline constexpr const char* list_tip = "選擇專利清單";
inline constexpr const char* clear_tip = "清除路徑";
inline constexpr const char* settings_tip = "設定";

// The text box.
inline constexpr const char* headline = "檢索專利如下:\n\n";
// Shown in red when the job cannot be queued, the error's text after it.
inline constexpr const char* launch_error_headline = "button_event_001函數出現錯誤\n";
inline constexpr const char* finished = "\n完成";

// The switch.
inline constexpr const char* switch_label = "輸出專利說明書";

// The job panel under the job button: stopping, where the job is, what it wrote.
inline constexpr const char* stop_caption = "停止";
inline constexpr const char* open_report_caption = "開啟報告";
inline constexpr const char* open_folder_caption = "開啟資料夾";
inline constexpr const char* open_log_caption = "開啟紀錄";
// A file or folder the desktop could not open, and why.
inline constexpr const char* cannot_open = "無法開啟「%1」：%2\n";
// Where the job is, %1 the patent of %2 in hand, %3 its number; then the time left or the stop.
inline constexpr const char* job_place = "第 %1／%2 筆 · 現在：%3";
inline constexpr const char* time_left_minutes = " · 剩餘約 %1 分";
inline constexpr const char* time_left_under_a_minute = " · 剩餘不到 1 分";
inline constexpr const char* stopping_after = " · 停止中…";
inline constexpr const char* stopping = "停止中…";
// What the ended job did: %1 patents through, %2 failed, then the parts that only some jobs have.
inline constexpr const char* job_done = "完成：成功 %1 筆，無法下載 %2 筆";
inline constexpr const char* job_stopped = "已停止：成功 %1 筆，無法下載 %2 筆";
inline constexpr const char* job_stopped_count = "，已停止 %1 筆";
inline constexpr const char* job_missing_pdfs = "，說明書 PDF 未下載 %1 筆";
inline constexpr const char* job_warnings = "，注意 %1 筆";
inline constexpr const char* job_without_report = "未產生報告";
// What separates the parts of the ended job's words, where a line may break.
inline constexpr const char* clause_separator = "，";
// %1 why the job wrote no report, as the engine told it.
inline constexpr const char* job_without_report_because = "未產生報告：%1";

// Closing the window while a job runs.
inline constexpr const char* close_question_title = "Parvendo";
inline constexpr const char* stop_and_save = "停止並儲存已完成的部分";
inline constexpr const char* finish_then_close = "繼續，完成後關閉";
inline constexpr const char* cancel_close = "取消";
inline constexpr const char* close_question = "報告還在產生中（第 %1／%2 筆）。";
inline constexpr const char* close_question_before_first = "報告還在產生中。";
// Told before the window closes when the user stopped its jobs to close it: %1 the report's path.
inline constexpr const char* notice_title = "Parvendo";
inline constexpr const char* closed_stopped_saved = "已停止，並已儲存完成的部分：%1";
inline constexpr const char* closed_finished_saved = "已完成，並已儲存報告：%1";

// The settings store's PDF key, which is longer than the record's.
inline constexpr const char* store_output_pdf = "輸出專利說明書PDF檔案";

// The path pickers and the folder shortcut.
inline constexpr const char* pick_file_title = "選擇檔案";
inline constexpr const char* word_filter = "Word 文件 (*.docx)";
inline constexpr const char* excel_filter = "Excel 活頁簿 (*.xlsx)";
inline constexpr const char* any_file_filter = "所有檔案 (*)";
#ifdef _WIN32
inline constexpr const char* file_manager = "explorer";
#else
inline constexpr const char* file_manager = "xdg-open";
#endif

// A drop the window does not take.
inline constexpr const char* drop_refused = "只能拖放 .xlsx 專利清單或 .docx 範本，各一個";

// Start-up.
inline constexpr const char* sample_list_failure = "檢索專利公開號.xlsx --> ";
// The remembered settings could not be read back, or some made no sense: those are at their defaults.
inline constexpr const char* remembered_settings_damaged = "已記住的設定無法讀取，部分設定已還原為預設值";

// The settings editor.
inline constexpr const char* settings_title = "設定";
inline constexpr const char* latin_font_label = "英文字體設定";
inline constexpr const char* cjk_font_label = "中文字體設定";
inline constexpr const char* ratio_label = "文字大小比例";
inline constexpr const char* parallel_label = "同時下載數";
// The switch that builds patents from their data folders; its store key is the record's.
inline constexpr const char* reuse_switch_label = channel::key_reuse;
inline constexpr const char* confirm = "確認";
// The report folder's row: its label, what it shows for the install root, its two buttons
// (keys in the editor's button set, captions, what they do) and the folder dialog's title.
inline constexpr const char* report_folder_label = "報告資料夾";
inline constexpr const char* report_folder_default = "安裝資料夾（預設）";
inline constexpr const char* pick_report_folder_button = "pick_report_folder";
inline constexpr const char* pick_report_folder_caption = "選擇…";
inline constexpr const char* pick_report_folder_tip = "選擇報告資料夾";
inline constexpr const char* default_report_folder_button = "default_report_folder";
inline constexpr const char* default_report_folder_caption = "預設";
inline constexpr const char* default_report_folder_tip = "改回安裝資料夾";
inline constexpr const char* pick_report_folder_title = "選擇報告資料夾";
// Every setting back to its default: the button (key, caption, what it does) and the line the log gains.
inline constexpr const char* restore_defaults_button = "restore_defaults";
inline constexpr const char* restore_defaults_caption = "還原預設值";
inline constexpr const char* restore_defaults_tip = "所有設定還原為預設值（路徑欄位不變）";
inline constexpr const char* defaults_restored = "設定已還原為預設值";
inline constexpr const char* percent_sign = "%";
inline constexpr const char* ratio_refused = "須為 25 到 1000 之間的數字，比例未變更";
// The two default fonts stand among the six in the menus' order.
inline constexpr const char* font_choices[] = {"Times New Roman", "新細明體", channel::default_cjk_font,
                                               "微軟正黑體", channel::default_latin_font, "Arial"};
// The line the log gains on "確認", what the next job will use: the Latin and East-Asian fonts,
// the ratio in percent, the parallel count, and whether data folders are reused.
inline constexpr const char* settings_set = "已設定：英文字體 %1，中文字體 %2，文字大小比例 %3%，同時下載數 %4，沿用已下載資料：%5";
inline constexpr const char* reuse_on = "開";
inline constexpr const char* reuse_off = "關";

// Files of the resource folder.
inline constexpr const char8_t* sample_list_file = u8"檢索專利公開號.xlsx";
inline constexpr const char8_t* window_icon_file = u8"logo.ico";
inline constexpr const char8_t* logo_file = u8"logo.png";
inline constexpr const char8_t* word_mark_file = u8"logo(僅文字).png";
inline constexpr const char8_t* trash_file = u8"垃圾桶.png";
inline constexpr const char8_t* folder_file = u8"資料夾.png";
inline constexpr const char8_t* gear_file = u8"設定.png";

}  // namespace gui::texts
