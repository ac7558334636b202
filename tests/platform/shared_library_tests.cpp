#include <tessivar/shared_library.hpp>

#include <support/files.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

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
    const auto path = folder / "libabsent.so";
    EXPECT_EQ(error_of([&] { tessivar::SharedLibrary library(path); }),
              "cannot load " + path.string() + ": cannot open shared object file: No such file or directory");
}

TEST(SharedLibrary, FileThatIsNoLibraryIsAnError)
{
    support::TempDir folder;
    support::write_file(folder / "libjunk.so", "not a library");
    EXPECT_NE(error_of([&] { tessivar::SharedLibrary library(folder / "libjunk.so"); })
                  .find("cannot load " + (folder / "libjunk.so").string() + ": "),
              std::string::npos);
}

TEST(SharedLibrary, MissingFunctionIsNamedWithTheLibrary)
{
    const tessivar::SharedLibrary library(SAMPLE_LIBRARY);
    EXPECT_EQ(error_of([&] { library.function<int()>("no_such_function"); }),
              std::string("cannot find no_such_function in ") + SAMPLE_LIBRARY + ": undefined symbol: no_such_function");
}

}  // namespace
