// The application manifest the Windows program carries, read as Windows reads it.

#include <support/files.hpp>

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

namespace {

const std::string windows_folder = PARVENDO_LAUNCHER_WINDOWS_DIR;

// The text of the first element named `name` in the namespace `uri`, wherever it stands.
std::string setting(const pugi::xml_document& manifest, const std::string& name, const std::string& uri)
{
    const pugi::xml_node node = manifest.find_node([&](const pugi::xml_node& candidate) {
        return std::string(candidate.name()) == name && std::string(candidate.attribute("xmlns").value()) == uri;
    });
    return node.text().get();
}

TEST(WindowsManifest, AsksForLongPathsAndTheUtf8CodePage)
{
    pugi::xml_document manifest;
    ASSERT_TRUE(manifest.load_string(support::read_file(windows_folder + "/parvendo.manifest").c_str()));
    EXPECT_EQ(setting(manifest, "longPathAware", "http://schemas.microsoft.com/SMI/2016/WindowsSettings"), "true");
    EXPECT_EQ(setting(manifest, "activeCodePage", "http://schemas.microsoft.com/SMI/2019/WindowsSettings"), "UTF-8");
    const pugi::xml_node level = manifest.select_node("//requestedExecutionLevel").node();
    EXPECT_STREQ(level.attribute("level").value(), "asInvoker");
    // Without Windows 10 among the supported systems, Windows ignores both settings.
    EXPECT_TRUE(manifest.select_node("//supportedOS[@Id='{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}']"));
}

TEST(WindowsManifest, IsEmbeddedAsTheProcessManifest)
{
    // Resource 1 of type RT_MANIFEST (24) is the one Windows reads when it starts the program.
    EXPECT_NE(support::read_file(windows_folder + "/manifest.rc").find("\n1 24 \"parvendo.manifest\""),
              std::string::npos);
}

}  // namespace
