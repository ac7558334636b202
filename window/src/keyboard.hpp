#pragma once
// The windows' keys.

namespace gui {

class MainWindow;
class SettingsEditor;

// Tab goes through the main window's controls in reading order (the top strip's icons and
// switch, each path entry and its picker, the trash icon, the job button, 停止, the end
// line's buttons, the text box) and starts at the template entry. Return or Enter in a
// path entry, or Ctrl with either anywhere in the window, starts the job; on a focused
// button they press it. Esc asks a running job to stop, without a question.
void set_up_keyboard(MainWindow& window);

// Esc closes the editor without storing anything; Return or Enter confirms it, or presses
// the button that has the focus.
void set_up_keyboard(SettingsEditor& editor);

}  // namespace gui
