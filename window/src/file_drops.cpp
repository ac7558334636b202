#include "file_drops.hpp"

#include "texts.hpp"

#include <window/main_window.hpp>

#include <toolkit/widgets/handler_error.hpp>
#include <toolkit/widgets/qt_text.hpp>

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <optional>
#include <string>

namespace gui {
namespace {

// What a drop would put into the path entries.
struct DroppedPaths {
    std::optional<std::string> list;
    std::optional<std::string> template_file;
};

// The list and the template among the dropped files; none when the drop holds anything
// else, two of either, or neither.
std::optional<DroppedPaths> dropped_paths(const QMimeData* dropped)
{
    if (dropped == nullptr || !dropped->hasUrls())
        return std::nullopt;
    DroppedPaths paths;
    for (const QUrl& url : dropped->urls()) {
        const QFileInfo file(url.toLocalFile());
        if (!url.isLocalFile() || !file.isFile())
            return std::nullopt;
        std::optional<std::string>* slot = nullptr;
        if (file.suffix().compare("xlsx", Qt::CaseInsensitive) == 0)
            slot = &paths.list;
        else if (file.suffix().compare("docx", Qt::CaseInsensitive) == 0)
            slot = &paths.template_file;
        if (slot == nullptr || slot->has_value())
            return std::nullopt;
        *slot = tessivar::to_utf8(file.filePath());
    }
    if (!paths.list && !paths.template_file)
        return std::nullopt;
    return paths;
}

// Takes a drop as a copy (or, where the source offers no copy, a link), never as a move,
// which would have the source delete its file.
bool take_without_moving(QDropEvent& drop)
{
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction}) {
        if (drop.possibleActions().testFlag(action)) {
            drop.setDropAction(action);
            drop.accept();
            return true;
        }
    }
    drop.ignore();
    return false;
}

// The drops on the window: every part of it passes them on to the window.
class FileDrops : public QObject {
public:
    explicit FileDrops(MainWindow& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto& drop = *static_cast<QDropEvent*>(event);
        const std::optional<DroppedPaths> paths = dropped_paths(drop.mimeData());
        if (!paths || !take_without_moving(drop)) {
            drop.ignore();
            // Told once a refused drag comes in, as the pointer shows the refusal, and again
            // should a platform deliver the drop all the same.
            if (type != QEvent::DragMove)
                tessivar::call_logging_errors([this] { tell_what_can_be_dropped(); }, "drop");
            return true;
        }
        if (type == QEvent::Drop)
            tessivar::call_logging_errors([this, &paths] { fill_entries(*paths); }, "drop");
        return true;
    }

private:
    void fill_entries(const DroppedPaths& paths)
    {
        if (paths.list)
            window_.path_entries().set_text(channel::key_list_path, *paths.list);
        if (paths.template_file)
            window_.path_entries().set_text(channel::key_template_path, *paths.template_file);
    }

    // Once in a row: a drag that comes in again adds no second line.
    void tell_what_can_be_dropped()
    {
        const std::string line = std::string(texts::drop_refused) + "\n";
        if (!window_.text_box().plain_text().ends_with(line))
            window_.text_box().append_text(line);
    }

    MainWindow& window_;
};

}  // namespace

void accept_file_drops(MainWindow& window)
{
    // The entries would take a dropped file's address as text; the window takes it instead.
    for (const char* name : {channel::key_template_path, channel::key_list_path})
        window.path_entries().entry(name)->setAcceptDrops(false);
    window.setAcceptDrops(true);
    window.installEventFilter(new FileDrops(window));
}

}  // namespace gui
