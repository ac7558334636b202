#pragma once
// Files dropped on the main window.

namespace gui {

class MainWindow;

// Files dropped anywhere on the window: one .xlsx (any case) goes into "專利檔案路徑", one
// .docx into "範本檔案路徑", or one of each into both. Anything else (another kind of file,
// a folder, two of a kind, text) is refused while it is dragged, so the pointer shows that
// it would not be taken, and the text box says what the window takes; the entries stay.
void accept_file_drops(MainWindow& window);

}  // namespace gui
