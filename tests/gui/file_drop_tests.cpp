// Files dropped on the main window: a list and a template go into their entries,
// anything else is refused while dragged and leaves a line that says what the window takes.
#include "window_fixture.hpp"

#include <toolkit/platform/utf8_path.hpp>
#include <toolkit/widgets/qt_text.hpp>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* refused_line = "只能拖放 .xlsx 專利清單或 .docx 範本，各一個\n";

struct DropCase {
    const char* name;
    std::vector<std::string> files;  // below the test's folder; "https:…" for an address on the web
    const char* text;                // dropped text, when there are no files
    bool taken;
    const char* list_after;          // file name in "專利檔案路徑" afterwards, "" for the text it had
    const char* template_after;      // file name in "範本檔案路徑" afterwards, "" for the text it had
};

const DropCase drop_cases[] = {
    {"one list", {"清單.xlsx"}, nullptr, true, "清單.xlsx", ""},
    {"one list, its extension in capitals", {"LIST.XLSX"}, nullptr, true, "LIST.XLSX", ""},
    {"one template", {"範本.docx"}, nullptr, true, "", "範本.docx"},
    {"one template, its extension in mixed case", {"範本.DocX"}, nullptr, true, "", "範本.DocX"},
    {"a list and a template at once", {"範本.docx", "清單.xlsx"}, nullptr, true, "清單.xlsx", "範本.docx"},
    {"another kind of file", {"說明書.pdf"}, nullptr, false, "", ""},
    {"an old Excel workbook", {"清單.xls"}, nullptr, false, "", ""},
    {"a folder named like a list", {"資料夾.xlsx/"}, nullptr, false, "", ""},
    {"two lists", {"清單.xlsx", "LIST.XLSX"}, nullptr, false, "", ""},
    {"two templates", {"範本.docx", "範本.DocX"}, nullptr, false, "", ""},
    {"a list with another kind of file", {"清單.xlsx", "說明書.pdf"}, nullptr, false, "", ""},
    {"a list on the web", {"https://example.com/清單.xlsx"}, nullptr, false, "", ""},
    {"text", {}, "C:/清單.xlsx", false, "", ""},
};

class FileDrop : public gui_test::WindowTest {
protected:
    // The file or folder below the test's folder; a name ending in "/" is a folder.
    QUrl made(const std::string& name)
    {
        if (name.starts_with("https:"))
            return QUrl(tessivar::to_qstring(name));
        const std::filesystem::path path = temp / tessivar::path_from_utf8(name);
        if (name.ends_with('/'))
            std::filesystem::create_directories(path);
        else
            std::ofstream(path, std::ios::binary) << "content";
        return QUrl::fromLocalFile(tessivar::path_qstring(path));
    }

    std::string path_of(const std::string& name) { return tessivar::utf8_of(temp / tessivar::path_from_utf8(name)); }
};

TEST_F(FileDrop, TakesOneListAndOneTemplateAndRefusesEverythingElseSayingWhatItTakes)
{
    for (const DropCase& row : drop_cases) {
        SCOPED_TRACE(row.name);
        auto window = make_window();
        window->show();
        window->path_entries().set_text("專利檔案路徑", "舊清單.xlsx");
        window->path_entries().set_text("範本檔案路徑", "舊範本.docx");
        QMimeData dropped;
        if (row.text != nullptr) {
            dropped.setText(row.text);
        } else {
            QList<QUrl> urls;
            for (const std::string& file : row.files)
                urls << made(file);
            dropped.setUrls(urls);
        }
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        const QPoint over_the_log = window->text_box().geometry().center();

        QDragEnterEvent enter(over_the_log, offered, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QDropEvent drop(over_the_log, offered, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);

        EXPECT_EQ(enter.isAccepted(), row.taken) << "the pointer tells the drop wrong";
        EXPECT_EQ(drop.isAccepted(), row.taken);
        if (row.taken) {
            // A copy, never a move, which would have the source delete the file.
            EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
            EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        }
        EXPECT_EQ(window->path_entries().text("專利檔案路徑"),
                  *row.list_after != '\0' ? path_of(row.list_after) : "舊清單.xlsx");
        EXPECT_EQ(window->path_entries().text("範本檔案路徑"),
                  *row.template_after != '\0' ? path_of(row.template_after) : "舊範本.docx");
        EXPECT_EQ(window->text_box().plain_text(), row.taken ? "" : refused_line);
    }
}

TEST_F(FileDrop, EveryPartOfTheWindowLeavesTheDropToTheWindow)
{
    auto window = make_window();
    EXPECT_TRUE(window->acceptDrops());
    for (QWidget* part : window->findChildren<QWidget*>())
        EXPECT_FALSE(part->acceptDrops()) << part->metaObject()->className() << " takes drops itself";
}

}  // namespace
