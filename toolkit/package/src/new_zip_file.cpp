#include "new_zip_file.hpp"

#include <toolkit/package/package_error.hpp>
#include <toolkit/platform/exclusive_file.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace tessivar::package::detail {
namespace {

constexpr std::size_t buffer_size = 64 * 1024;

// The errno libzip words a system failure by (it has no text of its own for Windows' codes).
int errno_of(const std::system_error& failure)
{
    const std::error_condition condition = failure.code().default_error_condition();
    return condition.category() == std::generic_category() ? condition.value() : EIO;
}

// The state of one archive's file, driven by libzip's source commands.
class FileTarget {
public:
    explicit FileTarget(std::filesystem::path path) : path_(std::move(path)) { zip_error_init(&error_); }
    ~FileTarget() { zip_error_fini(&error_); }
    FileTarget(const FileTarget&) = delete;
    FileTarget& operator=(const FileTarget&) = delete;

    static zip_int64_t command(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        auto* target = static_cast<FileTarget*>(state);
        try {
            return target->run(data, length, command);
        } catch (const std::system_error& failure) {
            zip_error_set(&target->error_, ZIP_ER_WRITE, errno_of(failure));
        } catch (const std::bad_alloc&) {
            zip_error_set(&target->error_, ZIP_ER_MEMORY, 0);
        }
        return -1;
    }

private:
    zip_int64_t run(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            // libzip asks every archive's source to read too; a new one is never read, as its
            // statistics say it is not there yet.
            return zip_source_make_command_bitmap(
                ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, ZIP_SOURCE_BEGIN_WRITE,
                ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE, ZIP_SOURCE_SEEK_WRITE,
                ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
        case ZIP_SOURCE_STAT:
            // The archive is new: there is nothing to read before it is written.
            zip_error_set(&error_, ZIP_ER_READ, ENOENT);
            return -1;
        case ZIP_SOURCE_BEGIN_WRITE:
            try {
                file_.emplace(path_);
            } catch (const std::system_error& failure) {
                zip_error_set(&error_, ZIP_ER_OPEN, errno_of(failure));
                return -1;
            }
            created_ = true;
            return 0;
        case ZIP_SOURCE_WRITE:
            write(static_cast<const char*>(data), length);
            return static_cast<zip_int64_t>(length);
        case ZIP_SOURCE_TELL_WRITE:
            return static_cast<zip_int64_t>(position_);
        case ZIP_SOURCE_SEEK_WRITE: {
            const zip_int64_t offset = zip_source_seek_compute_offset(position_, end_, data, length, &error_);
            if (offset < 0)
                return -1;
            flush();
            file_->seek(static_cast<std::uint64_t>(offset));
            position_ = static_cast<std::uint64_t>(offset);
            return 0;
        }
        case ZIP_SOURCE_COMMIT_WRITE:
            flush();
            file_->close();
            file_.reset();
            return 0;
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_REMOVE:
            remove();
            return 0;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&error_, data, length);
        case ZIP_SOURCE_FREE:
            delete this;
            return 0;
        default:
            zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    void write(const char* bytes, zip_uint64_t length)
    {
        if (buffer_.size() + length > buffer_size)
            flush();
        if (length >= buffer_size) {
            file_->write({bytes, static_cast<std::size_t>(length)});
        } else {
            buffer_.append(bytes, static_cast<std::size_t>(length));
        }
        position_ += length;
        end_ = std::max(end_, position_);
    }

    void flush()
    {
        if (buffer_.empty())
            return;
        file_->write(buffer_);
        buffer_.clear();
    }

    // Closes and removes a file this target made; a file it never made is left alone.
    void remove()
    {
        file_.reset();
        buffer_.clear();
        if (created_) {
            std::error_code ignored;
            std::filesystem::remove(path_, ignored);
            created_ = false;
        }
    }

    std::filesystem::path path_;
    zip_error_t error_;
    std::optional<ExclusiveFile> file_;
    bool created_ = false;
    std::string buffer_;          // bytes libzip wrote that the file has not had yet
    std::uint64_t position_ = 0;  // libzip's position: the file's, then the buffer
    std::uint64_t end_ = 0;       // the archive's length so far
};

}  // namespace

Archive create_zip_file(const std::filesystem::path& path)
{
    zip_error_t error;
    zip_error_init(&error);
    const auto fail = [&] {
        const PackageError failure(zip_error_strerror(&error));
        zip_error_fini(&error);
        return failure;
    };
    auto* target = new FileTarget(path);
    zip_source_t* source = zip_source_function_create(&FileTarget::command, target, &error);
    if (!source) {
        delete target;
        throw fail();
    }
    Archive archive(zip_open_from_source(source, ZIP_CREATE, &error));
    if (!archive) {
        zip_source_free(source);
        throw fail();
    }
    zip_error_fini(&error);
    return archive;
}

}  // namespace tessivar::package::detail
