#include <toolkit/platform/shared_library.hpp>

#include <toolkit/platform/utf8_path.hpp>

#include "system_errors.hpp"

#include <support/files.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The loader's words for a missing library and for a missing function. Asked for only after the
// load failed, so that the load is the first to use the system's error texts in the process.
#ifdef _WIN32
std::string missing_library() { return tessivar::detail::system_errors().message(126); }   // ERROR_MOD_NOT_FOUND
std::string missing_function() { return tessivar::detail::system_errors().message(127); }  // ERROR_PROC_NOT_FOUND
#else
std::string missing_library() { return "cannot open shared object file: No such file or directory"; }
std::string missing_function() { return "undefined symbol: no_such_function"; }
#endif

// The text of the error `action` throws, or "" when it throws none.
template <typename Action>
std::string error_of(Action action)
{
    try {
        action();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(SharedLibrary, CallsAFunctionByItsCName)
{
    const tessivar::SharedLibrary library(SAMPLE_LIBRARY);
    EXPECT_EQ(library.function<int()>("sample_answer")(), 42);
}

TEST(SharedLibrary, MissingFileIsNamedWithTheReason)
{
    support::TempDir folder;
    const auto path = folder / u8"視窗 libabsent.so";
    const std::string error = error_of([&] { tessivar::SharedLibrary library(path); });
    EXPECT_EQ(error, "cannot load " + tessivar::utf8_of(path) + ": " + missing_library());
}

TEST(SharedLibrary, FileThatIsNoLibraryIsAnError)
{
    support::TempDir folder;
    support::write_file(folder / "libjunk.so", "not a library");
    EXPECT_NE(error_of([&] { tessivar::SharedLibrary library(folder / "libjunk.so"); })
                  .find("cannot load " + tessivar::utf8_of(folder / "libjunk.so") + ": "),
              std::string::npos);
}

TEST(SharedLibrary, MissingFunctionIsNamedWithTheLibrary)
{
    const tessivar::SharedLibrary library(SAMPLE_LIBRARY);
    const std::string error = error_of([&] { library.function<int()>("no_such_function"); });
    EXPECT_EQ(error, "cannot find no_such_function in " + tessivar::utf8_of(SAMPLE_LIBRARY) + ": " + missing_function());
}

}  // namespace
