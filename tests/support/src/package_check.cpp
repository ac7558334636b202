/*
 * Checks a .docx as a package and returns what is wrong as a list of messages. All parts are read
 * into memory first and the XML ones parsed; the later checks work on that one Package and append
 * to the same list. They look at namespace prefixes and repeated attributes, the order of property
 * elements, relationships and their ids, content types and drawing ids. A part that does not parse
 * is reported and then missing from the parsed map, so the checks on XML content pass over it
 * while its name still counts as present.
 */
#include <support/package_check.hpp>

#include "element_order.hpp"

#include <support/zip_part.hpp>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace support {
namespace {

using detail::namespace_for;

// The transitional and the strict form of the namespace; an attribute in either one refers to a
// relationship.
const std::set<std::string> relationship_namespaces = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://purl.oclc.org/ooxml/officeDocument/relationships",
};
const std::string wp_namespace = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
const std::string pic_namespace = "http://schemas.openxmlformats.org/drawingml/2006/picture";

std::string lower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char above 127 may be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string prefix_of(const std::string& name)
{
    const auto colon = name.find(':');
    return colon == std::string::npos ? "" : name.substr(0, colon);
}

std::string local_of(const std::string& name)
{
    const auto colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

// The element's namespace and local name, as "{uri}local".
std::string expanded(pugi::xml_node element)
{
    return "{" + namespace_for(element, prefix_of(element.name())) + "}" + local_of(element.name());
}

// Testing for "xmlns:" with its colon keeps an attribute such as xmlnsfoo from passing as a
// declaration.
bool is_declaration(const std::string& name) { return name == "xmlns" || name.starts_with("xmlns:"); }

// The parts of a package by their names, the folder entries left out.
struct Package {
    // The keys here and in `xml` keep the archive's spelling. A lookup that should ignore case
    // goes through by_lower_name first.
    std::map<std::string, std::string> bytes;          // name as written → bytes
    std::map<std::string, std::string> by_lower_name;  // lower-case name → name
    std::map<std::string, pugi::xml_document> xml;     // the parts that parse

    bool has(const std::string& name) const { return by_lower_name.contains(lower(name)); }
};

bool is_xml_part(const std::string& name)
{
    const std::string lowered = lower(name);
    return lowered.ends_with(".xml") || lowered.ends_with(".rels");
}

// Prefixes in scope and attributes given once, which pugixml leaves to the reader.
void check_names(pugi::xml_node root, const std::string& part, std::vector<std::string>& faults)
{
    struct Walk : pugi::xml_tree_walker {
        const std::string& part;
        std::vector<std::string>& faults;
        Walk(const std::string& name, std::vector<std::string>& out) : part(name), faults(out) {}
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() != pugi::node_element)
                return true;
            const std::string name = node.name();
            // Only a prefixed element can be at fault: without a prefix and without a default
            // namespace it is simply in no namespace.
            if (!prefix_of(name).empty() && namespace_for(node, prefix_of(name)).empty())
                faults.push_back(part + ": the prefix of " + name + " is not declared");
            std::set<std::string> seen;
            for (pugi::xml_attribute attribute : node.attributes()) {
                const std::string attribute_name = attribute.name();
                if (is_declaration(attribute_name)) {
                    // Declarations share the set with the attributes but cannot clash with them,
                    // since the others are entered with a leading brace.
                    if (!seen.insert(attribute_name).second)
                        faults.push_back(part + ": " + name + " declares " + attribute_name + " twice");
                    continue;
                }
                const std::string prefix = prefix_of(attribute_name);
                // The default namespace does not apply to attributes, so one without a prefix has
                // the empty URI.
                const std::string uri = prefix.empty() ? "" : namespace_for(node, prefix);
                if (!prefix.empty() && uri.empty())
                    faults.push_back(part + ": the prefix of " + attribute_name + " on " + name + " is not declared");
                // Compared by URI and local name: with a and b bound to the same URI, a:id and
                // b:id on one element count as given twice.
                if (!seen.insert("{" + uri + "}" + local_of(attribute_name)).second)
                    faults.push_back(part + ": " + name + " has " + attribute_name + " twice");
            }
            return true;
        }
    } walk(part, faults);
    root.traverse(walk);
}

Package read_package(const std::filesystem::path& docx, std::vector<std::string>& faults)
{
    Package package;
    for (const std::string& name : zip_entry_names(docx)) {
        if (name.ends_with('/'))
            continue;
        package.bytes[name] = read_zip_part(docx, name);
        package.by_lower_name[lower(name)] = name;
    }
    for (const auto& [name, bytes] : package.bytes) {
        if (!is_xml_part(name))
            continue;
        // The document is built in its place in the map because pugixml's documents cannot be
        // copied, and the reference stays valid while other parts are added.
        pugi::xml_document& document = package.xml[name];
        const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
        // An empty root is tested as well, so every document left in the map has a document
        // element.
        if (!parsed || !document.document_element()) {
            faults.push_back(name + ": not well-formed XML (" + parsed.description() + " at " +
                             std::to_string(parsed.offset) + ")");
            package.xml.erase(name);
            // The erase has destroyed what `document` refers to, so the name check must not be
            // reached.
            continue;
        }
        check_names(document, name, faults);
    }
    return package;
}

std::string folder_of(const std::string& part)
{
    // The slash is kept, so that a name can be appended directly: "word/document.xml" gives
    // "word/", a part at the top gives "".
    const auto slash = part.rfind('/');
    return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

// The part that `target`, written in the relationships of `source`, names.
std::string resolve(const std::string& source, const std::string& target)
{
    // A leading slash means the package's root, anything else the folder of the source. From
    // "word/document.xml", "../customXml/item1.xml" is joined to "word/../customXml/item1.xml";
    // the ".." then drops "word", which leaves "customXml/item1.xml".
    const std::string joined = target.starts_with('/') ? target.substr(1) : folder_of(source) + target;
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= joined.size()) {
        const auto slash = joined.find('/', start);
        const std::string segment = joined.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (segment == "..") {
            // A ".." at the root has nothing to drop and is ignored.
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            // Empty segments and "." are left out, so doubled slashes and "./" make no difference.
            segments.push_back(segment);
        }
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    std::string part;
    for (const std::string& segment : segments)
        part += (part.empty() ? "" : "/") + segment;
    return part;
}

// "word/document.xml" → "word/_rels/document.xml.rels"; "" → "_rels/.rels".
std::string relationships_of(const std::string& part)
{
    const std::string folder = folder_of(part);
    return folder + "_rels/" + part.substr(folder.size()) + ".rels";
}

bool is_relationships_part(const std::string& name) { return lower(name).ends_with(".rels"); }

void check_relationships(const Package& package, std::vector<std::string>& faults)
{
    // The empty name stands for the package itself, whose relationships are in "_rels/.rels".
    std::vector<std::string> sources{""};
    for (const auto& [name, bytes] : package.bytes)
        if (!is_relationships_part(name) && name != "[Content_Types].xml")
            sources.push_back(name);
    for (const std::string& source : sources) {
        // Ids are unique only within one source, so each source starts with an empty set. It stays
        // empty without a relationships part, and then each reference in the source is a fault.
        std::set<std::string> ids;
        const std::string rels = relationships_of(source);
        // The name is matched without regard to case. When there is no such part the lookup is for
        // "", which the map never holds because only names ending in .xml or .rels enter it.
        if (const auto found = package.xml.find(package.has(rels) ? package.by_lower_name.at(lower(rels)) : "");
            found != package.xml.end()) {
            for (pugi::xml_node relationship : found->second.document_element().children("Relationship")) {
                const std::string id = relationship.attribute("Id").value();
                if (!ids.insert(id).second)
                    faults.push_back(rels + ": the id " + id + " is given twice");
                // An external target, such as a web address, lies outside the package; its id is
                // already noted, so references to it are still valid.
                if (std::string_view(relationship.attribute("TargetMode").value()) == "External")
                    continue;
                const std::string target = resolve(source, relationship.attribute("Target").value());
                if (!package.has(target))
                    faults.push_back(rels + ": " + id + " names " + target + ", which is not in the package");
            }
        }
        // Images and other parts that are not XML have their relationships checked above but no
        // references to look for.
        const auto xml = package.xml.find(source);
        if (xml == package.xml.end())
            continue;
        struct Walk : pugi::xml_tree_walker {
            const std::string& source;
            const std::set<std::string>& ids;
            std::vector<std::string>& faults;
            Walk(const std::string& name, const std::set<std::string>& known, std::vector<std::string>& out)
                : source(name), ids(known), faults(out) {}
            bool for_each(pugi::xml_node& node) override
            {
                for (pugi::xml_attribute attribute : node.attributes()) {
                    const std::string name = attribute.name();
                    // The namespace decides, not the prefix: an r:embed counts because of what r
                    // is bound to at this node.
                    if (is_declaration(name) || prefix_of(name).empty() ||
                        !relationship_namespaces.contains(namespace_for(node, prefix_of(name))))
                        continue;
                    if (!ids.contains(attribute.value()))
                        faults.push_back(source + ": " + node.name() + " " + name + "=\"" + attribute.value() +
                                         "\" has no relationship");
                }
                return true;
            }
        } walk(source, ids, faults);
        // The package is const and traverse is not a const member. Copying the node gives a
        // changeable handle to the same tree, not a second document.
        pugi::xml_node(xml->second).traverse(walk);
    }
}

void check_content_types(const Package& package, std::vector<std::string>& faults)
{
    const auto types = package.xml.find("[Content_Types].xml");
    // A part that failed to parse is absent from the map too and ends up here after its own
    // message.
    if (types == package.xml.end()) {
        faults.push_back("[Content_Types].xml: missing");
        return;
    }
    std::set<std::string> defaults;
    std::set<std::string> overrides;
    for (pugi::xml_node entry : types->second.document_element().children()) {
        const std::string kind = local_of(entry.name());
        if (kind == "Default")
            defaults.insert(lower(entry.attribute("Extension").value()));
        if (kind == "Override") {
            const std::string part = entry.attribute("PartName").value();
            // Kept in lower case and with the leading slash the attribute normally has; the test
            // below adds that slash to the part's name.
            overrides.insert(lower(part));
            if (!package.has(part.starts_with('/') ? part.substr(1) : part))
                faults.push_back("[Content_Types].xml: an Override names " + part + ", which is not in the package");
        }
    }
    for (const auto& [name, bytes] : package.bytes) {
        if (name == "[Content_Types].xml")
            continue;
        // The extension is what follows the last dot: "word/media/image1.PNG" gives "png" and
        // "_rels/.rels" gives "rels". Either a Default for it or an Override for the full name is
        // enough.
        const auto dot = name.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : lower(name.substr(dot + 1));
        if (!overrides.contains("/" + lower(name)) && !defaults.contains(extension))
            faults.push_back(name + ": no content type");
    }
}

// The wp:inline or wp:anchor that holds `node`.
pugi::xml_node drawing_of(pugi::xml_node node)
{
    // Starts at the parent and stops at the innermost drawing; a null node means that there is
    // none.
    for (node = node.parent(); node; node = node.parent())
        if (node.type() == pugi::node_element &&
            (expanded(node) == "{" + wp_namespace + "}inline" || expanded(node) == "{" + wp_namespace + "}anchor"))
            return node;
    return {};
}

void check_drawing_ids(const Package& package, std::vector<std::string>& faults)
{
    // Shared by the walks over all parts, so an id used in the body and again in a header is found
    // as well.
    std::map<std::string, std::string> owner;   // drawing id → the part that has it
    for (const auto& [name, xml] : package.xml) {
        struct Walk : pugi::xml_tree_walker {
            const std::string& part;
            std::map<std::string, std::string>& owner;
            std::vector<std::string>& faults;
            Walk(const std::string& part_name, std::map<std::string, std::string>& ids, std::vector<std::string>& out)
                : part(part_name), owner(ids), faults(out) {}
            bool for_each(pugi::xml_node& node) override
            {
                if (node.type() != pugi::node_element)
                    return true;
                const std::string element = expanded(node);
                if (element == "{" + wp_namespace + "}docPr") {
                    const std::string id = node.attribute("id").value();
                    // emplace leaves an existing entry alone, so `place` names the part that had
                    // the id first, which may be this same part.
                    if (const auto [place, fresh] = owner.emplace(id, part); !fresh)
                        faults.push_back(part + ": the drawing id " + id + " is used in " + place->second + " too");
                }
                // A picture's own id has to equal the docPr id of the drawing around it: a
                // pic:cNvPr of 0 in a drawing of id 3 is reported.
                if (element == "{" + pic_namespace + "}cNvPr") {
                    const pugi::xml_node drawing = drawing_of(node);
                    // On a null drawing the search and the attribute give empty values without
                    // failing; the test of `drawing` below then keeps a picture outside any
                    // drawing from being reported.
                    const std::string drawing_id = drawing.find_child([](pugi::xml_node child) {
                        return local_of(child.name()) == "docPr";
                    }).attribute("id").value();
                    if (drawing && drawing_id != node.attribute("id").value())
                        faults.push_back(part + ": pic:cNvPr id " + node.attribute("id").value() +
                                         " in the drawing of id " + drawing_id);
                }
                return true;
            }
        } walk(name, owner, faults);
        pugi::xml_node(xml).traverse(walk);
    }
}

}  // namespace

std::vector<std::string> package_faults(const std::filesystem::path& docx)
{
    std::vector<std::string> faults;
    // Has to come first, since the other checks need its maps. It also puts the parse and name
    // faults at the head of the list.
    const Package package = read_package(docx, faults);
    // Only parsed parts are in this map, and it is sorted by name, so the messages come in the
    // same order on each run.
    for (const auto& [name, xml] : package.xml) {
        const std::vector<std::string> order = detail::order_faults(xml, name);
        faults.insert(faults.end(), order.begin(), order.end());
    }
    check_relationships(package, faults);
    check_content_types(package, faults);
    check_drawing_ids(package, faults);
    return faults;
}

}  // namespace support
