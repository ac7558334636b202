/*
 * Edits the two properties parts in place as parsed trees. Stamping finds each element by
 * namespace and local name, so a part that uses other prefixes is updated rather than given
 * duplicates, and a missing element is appended to the root. Dropping the statistics goes by local
 * name alone and reports whether the tree changed.
 */
#include "properties.hpp"

#include "text.hpp"
#include "xml.hpp"

#include <toolkit/package/xml_part.hpp>

#include <algorithm>
#include <array>
#include <cstdio>

namespace tessivar::docx::detail {
namespace {

constexpr std::string_view cp_namespace = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
constexpr std::string_view dc_namespace = "http://purl.org/dc/elements/1.1/";
constexpr std::string_view dcterms_namespace = "http://purl.org/dc/terms/";
constexpr std::string_view dcmitype_namespace = "http://purl.org/dc/dcmitype/";
constexpr std::string_view xsi_namespace = "http://www.w3.org/2001/XMLSchema-instance";

// Compared without prefix and only among the root's direct children; an element such as
// Application is left alone.
constexpr std::array<std::string_view, 6> statistics = {
    "Pages", "Words", "Characters", "CharactersWithSpaces", "Lines", "Paragraphs",
};

std::string qualified(std::string_view prefix, std::string_view local)
{
    // An empty prefix stands for the default namespace, so the name then takes no colon.
    return prefix.empty() ? std::string(local) : std::string(prefix) + ":" + std::string(local);
}

// The child of `root` named `local` in `uri`, made at the end when missing.
pugi::xml_node property(pugi::xml_node root, std::string_view uri, std::string_view preferred_prefix,
                        std::string_view local)
{
    for (pugi::xml_node child : root.children())
        if (child.type() == pugi::node_element && package::local_name(child.name()) == local &&
            namespace_of(child) == uri)
            return child;
    return root.append_child(qualified(bind_prefix(root, uri, preferred_prefix), local).c_str());
}

void set_text(pugi::xml_node element, const std::string& text)
{
    // All children go, not just the first text, so the element ends with exactly one text node;
    // its attributes stay.
    while (pugi::xml_node child = element.first_child())
        element.remove_child(child);
    element.append_child(pugi::node_pcdata).set_value(text.c_str());
}

// A W3CDTF date property: its text and the `xsi:type` that says so.
void set_date(pugi::xml_node root, std::string_view local, const std::string& time)
{
    pugi::xml_node element = property(root, dcterms_namespace, "dcterms", local);
    const std::string xsi = bind_prefix(root, xsi_namespace, "xsi");
    // The attribute's value is a qualified name too, so its prefix also has to be bound.
    const std::string dcterms = bind_prefix(root, dcterms_namespace, "dcterms");
    // An old type attribute may use another prefix for the same namespace, say i:type, which
    // setting xsi:type would leave beside the new one. So each is judged by its namespace and
    // removed first. An attribute without a prefix belongs to no namespace and is kept.
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute;) {
        const pugi::xml_attribute next = attribute.next_attribute();
        const std::string_view name = attribute.name();
        const auto colon = name.find(':');
        if (colon != std::string_view::npos && name.substr(colon + 1) == "type" &&
            namespace_for(element, name.substr(0, colon)) == xsi_namespace)
            element.remove_attribute(attribute);
        attribute = next;
    }
    set_attribute(element, qualified(xsi, "type").c_str(), qualified(dcterms, "W3CDTF"));
    set_text(element, time);
}

}  // namespace

std::string w3cdtf(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    // Floor, not truncation, so times before 1970 hold: half a second before the epoch becomes
    // second -1, day -1 and a clock of 86399 s, giving 1969-12-31T23:59:59Z.
    const auto second = floor<seconds>(time);
    const auto day = floor<days>(second);
    const year_month_day date{day};
    const hh_mm_ss clock{second - day};
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text.data();
}

void stamp_core_properties(pugi::xml_document& core, std::chrono::system_clock::time_point time,
                           std::string_view modified_by)
{
    pugi::xml_node root = core.document_element();
    if (!root) {
        // Only an empty part gets this root; an existing one keeps its own prefixes.
        root = core.append_child("cp:coreProperties");
        for (const auto& [prefix, uri] : {std::pair{"xmlns:cp", cp_namespace}, {"xmlns:dc", dc_namespace},
                                          {"xmlns:dcterms", dcterms_namespace},
                                          {"xmlns:dcmitype", dcmitype_namespace}, {"xmlns:xsi", xsi_namespace}})
            set_attribute(root, prefix, uri);
    }
    set_text(property(root, cp_namespace, "cp", "lastModifiedBy"), xml_safe(modified_by));
    const std::string stamp = w3cdtf(time);
    set_date(root, "created", stamp);
    set_date(root, "modified", stamp);
}

bool drop_document_statistics(pugi::xml_document& app)
{
    bool dropped = false;
    pugi::xml_node root = app.document_element();
    for (pugi::xml_node child = root.first_child(); child;) {
        // Taken before the child may be removed, after which it could not lead on to its sibling.
        const pugi::xml_node next = child.next_sibling();
        const std::string_view local = package::local_name(child.name());
        if (child.type() == pugi::node_element &&
            std::find(statistics.begin(), statistics.end(), local) != statistics.end()) {
            root.remove_child(child);
            dropped = true;
        }
        child = next;
    }
    return dropped;
}

}  // namespace tessivar::docx::detail
