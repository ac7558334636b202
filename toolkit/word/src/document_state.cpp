/*
 * Opens a Word template as an editable package and keeps the state shared by the handles working
 * on its body. Opening locates the main part and the body at once; styles, content types and the
 * main part's relationships are read on first use and then cached. Blocks go in through
 * append_block and may later be sealed out of the tree, and the writer registered in find_body
 * brings both together again. An edit to a part's tree has to be followed by mark_changed for that
 * part. Pictures and core properties also need a relationship and a content type, which are added
 * alongside them.
 */
#include "document_state.hpp"

#include "messages.hpp"
#include "picture.hpp"
#include "properties.hpp"
#include "xml.hpp"

#include <toolkit/package/xml_part.hpp>

#include <algorithm>
#include <array>

namespace tessivar::docx::detail {
namespace {

// The conventional part names serve only when the package relationships name no other part.
constexpr std::string_view default_main_part = "word/document.xml";
constexpr std::string_view default_styles_part = "word/styles.xml";
constexpr std::string_view image_relationship_type =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
constexpr std::string_view relationships_content_type = "application/vnd.openxmlformats-package.relationships+xml";
constexpr std::string_view default_core_part = "docProps/core.xml";
// A4 less margins of 3.17 cm, for a body without a section to measure.
constexpr std::int64_t fallback_text_width = 8306;
// The relationships of the main part to the other parts whose text is the document's.
constexpr std::array<std::string_view, 5> story_kinds = {"header", "footer", "footnotes", "endnotes", "comments"};

}  // namespace

// Failures inside the package layer arrive as PackageError and leave as a DocxError that names the
// template.
std::unique_ptr<DocumentState> DocumentState::open(const std::filesystem::path& file, const OpenLimits& limits)
{
    try {
        // The state lives on the heap because the paragraphs and the writer lambda made in
        // find_body keep its address; it must not move afterwards.
        auto state = std::make_unique<DocumentState>();
        state->file_ = file;
        state->parts = package::PartStore::read(file, limits);
        // The report carries every part of its template, so a name that would unzip elsewhere stops here.
        state->parts.refuse_unsafe_names();
        state->find_body();
        state->read_properties();
        return state;
    } catch (const package::PackageError& error) {
        throw open_failed(file, error.what());
    }
}

// The officeDocument relationship of the package decides which part is the main one; the default
// name stands when there is no such relationship.
void DocumentState::find_body()
{
    main_part = default_main_part;
    const std::string root_relationships = package::relationships_part_of("");
    if (parts.contains(root_relationships)) {
        const std::string found = package::Relationships(parts.xml(root_relationships), "").part_of_kind("officeDocument");
        if (!found.empty())
            main_part = found;
    }

    // Later lookups use literal names such as w:p and w:sectPr, so the root must bind exactly the
    // prefix w to one of the two accepted namespaces. A missing root or body gives null nodes,
    // which pugixml lets us query, so one test below covers every case.
    pugi::xml_node root = parts.xml(main_part).document_element();
    const std::string_view name_space = root.attribute("xmlns:w").value();
    body = root.child("w:body");
    if (!named(root, "w:document") || (name_space != wordml_namespace && name_space != wordml_strict_namespace) || !body)
        throw package::PackageError(main_part, text_not_wordml);
    // The body is handed out for editing, so it is always written from its tree.
    parts.mark_changed(main_part);

    // Only a w:sectPr that is the last element of the body counts as the closing section;
    // otherwise final_section stays null and new blocks go to the very end.
    if (pugi::xml_node last = last_element(body); named(last, "w:sectPr"))
        final_section = last;
    // Direct children only: paragraphs inside table cells are not in this list.
    for (pugi::xml_node child : body.children("w:p"))
        body_paragraphs.emplace_back(child, this);
    // Marks where the template's own paragraphs end, so that sealing can cut the list back to
    // them.
    template_paragraphs_ = body_paragraphs.size();
    // The writer runs later, when the part is written, and reads the sealed blocks of this object
    // at that time.
    parts.set_xml_writer(main_part, [this, &document = parts.xml(main_part)](std::ostream& out) {
        sealed_.write_document(document, out);
    });
    // Namespace declarations on the root hold for the whole body, so it is enough to look them up
    // here once.
    root_binds_wp = static_cast<bool>(root.attribute("xmlns:wp"));
    root_binds_r = static_cast<bool>(root.attribute("xmlns:r"));
}

void DocumentState::read_properties()
{
    // package_relationships() would create the part when it is absent, and merely opening a
    // template should not add one.
    if (!parts.contains(package::relationships_part_of("")))
        return;
    const package::Relationships& relations = package_relationships();
    // The name is kept even if the package lacks the part; stamp_properties then creates it under
    // that name.
    core_part_ = relations.part_of_kind("core-properties");
    // A part that is not XML fails now, before the job has done any work, rather than at its end.
    if (!core_part_.empty() && parts.contains(core_part_))
        parts.xml(core_part_);
    const std::string app = relations.part_of_kind("extended-properties");
    // The part is marked only if statistics were really taken out.
    if (!app.empty() && parts.contains(app) && drop_document_statistics(parts.xml(app)))
        parts.mark_changed(app);
}

// Inserting before the closing w:sectPr keeps that element last in the body. The first block since
// the last sealing is remembered as the start of the range to seal.
pugi::xml_node DocumentState::append_block(const char* name)
{
    const pugi::xml_node block = final_section ? body.insert_child_before(name, final_section) : body.append_child(name);
    if (!first_appended_)
        first_appended_ = block;
    return block;
}

// With 12 template paragraphs and 3 appended, entries 12 to 14 leave the list before their nodes
// are sealed. This relies on new paragraphs being added at the end of body_paragraphs. Without
// appended blocks nothing happens.
void DocumentState::seal_appended_blocks()
{
    if (!first_appended_)
        return;
    // The paragraphs appended are the last of the list, and every one of them goes.
    body_paragraphs.erase(body_paragraphs.begin() + static_cast<std::ptrdiff_t>(template_paragraphs_),
                          body_paragraphs.end());
    sealed_.seal(first_appended_, final_section);
    // Cleared so that the next append_block starts a new range; a second call before that does
    // nothing.
    first_appended_ = {};
}

// "word/document.xml" gives "word/", and a main part at the root of the package gives an empty
// string.
std::string DocumentState::folder() const
{
    const std::size_t slash = main_part.rfind('/');
    return slash == std::string::npos ? std::string{} : main_part.substr(0, slash + 1);
}

// Parts read after open has returned are outside its catch block, so the same translation to
// DocxError is made here.
pugi::xml_document& DocumentState::part_xml(const std::string& name)
{
    try {
        return parts.xml(name);
    } catch (const package::PackageError& error) {
        throw open_failed(file_, error.what());
    }
}

package::Relationships& DocumentState::relationships_of(std::optional<package::Relationships>& cached,
                                                        const std::string& source)
{
    // The cache is filled once, so later additions through the returned reference are seen by
    // every caller.
    if (!cached) {
        const std::string name = package::relationships_part_of(source);
        if (!parts.contains(name)) {
            parts.add_xml(name);
            if (content_types().declare(name, "rels", relationships_content_type))
                parts.mark_changed(package::content_types_part);
        }
        cached.emplace(part_xml(name), source);
    }
    return *cached;
}

package::Relationships& DocumentState::relationships()
{
    // Asking for the relationships can create their part. Callers that only want to look, such as
    // styles() and story_parts(), first check that the part exists.
    return relationships_of(relationships_, main_part);
}

package::Relationships& DocumentState::package_relationships()
{
    return relationships_of(package_relationships_, "");
}

// The part named by the styles relationship wins over the default name. If the chosen part is
// absent, Styles is built from a null pointer, and that result is cached as well.
const Styles& DocumentState::styles()
{
    if (!styles_) {
        std::string name(default_styles_part);
        if (parts.contains(package::relationships_part_of(main_part))) {
            const std::string styles_part = relationships().part_of_kind("styles");
            if (!styles_part.empty())
                name = styles_part;
        }
        styles_.emplace(parts.contains(name) ? &part_xml(name) : nullptr);
    }
    return *styles_;
}

std::string DocumentState::embed_picture(const std::filesystem::path& image)
{
    // Identified first, since an unusable image must fail before the package has been touched.
    const ImageKind kind = identify_image(image);
    const std::string part = parts.unused_name(folder() + "media/image", std::string(kind.extension));
    // Targets are relative to the folder of the main part: for word/document.xml, a part
    // word/media/image1.png is related as media/image1.png.
    const std::string id = relationships().add(image_relationship_type, part.substr(folder().size()));
    parts.mark_changed(package::relationships_part_of(main_part));
    if (content_types().declare(part, kind.extension, kind.content_type))
        parts.mark_changed(package::content_types_part);
    parts.add_file(part, image, kind.store);
    return id;
}

package::ContentTypes& DocumentState::content_types()
{
    if (!content_types_) {
        const std::string name(package::content_types_part);
        if (!parts.contains(name))
            parts.add_xml(name);
        content_types_.emplace(part_xml(name));
    }
    return *content_types_;
}

// The main part comes first, followed by related parts that the package really contains. A part
// related twice is listed twice, which does not matter when searching for a maximum.
std::vector<std::string> DocumentState::story_parts()
{
    std::vector<std::string> names{main_part};
    if (!parts.contains(package::relationships_part_of(main_part)))
        return names;
    for (const package::Relationship& relationship : relationships().internal())
        for (std::string_view kind : story_kinds)
            if (package::has_relationship_kind(relationship.type, kind) && parts.contains(relationship.part))
                names.push_back(relationship.part);
    return names;
}

unsigned DocumentState::next_picture_id()
{
    // The scan waits for the first picture, so a document without new pictures does not have all
    // its text parts parsed for this.
    if (next_picture_id_ == 0) {
        // Whatever prefix the producer bound to the drawing namespace.
        struct Highest : pugi::xml_tree_walker {
            std::int64_t id = 0;
            bool for_each(pugi::xml_node& node) override
            {
                if (node.type() == pugi::node_element && package::local_name(node.name()) == "docPr")
                    id = std::max(id, attribute_number(node, "id", 0));
                // Returning true keeps the walk going through the rest of the tree.
                return true;
            }
        } highest;
        for (const std::string& part : story_parts())
            part_xml(part).traverse(highest);
        // If the highest id found is 7, this call returns 8 and the next one 9; without any
        // drawings the ids start at 1. Later calls only count on, so ids stay distinct even when
        // earlier blocks have been sealed out of the tree.
        next_picture_id_ = static_cast<unsigned>(highest.id) + 1;
    }
    return next_picture_id_++;
}

void DocumentState::stamp_properties(std::chrono::system_clock::time_point time, std::string_view modified_by)
{
    // Runs only while no core part is known, so a second stamp adds no second relationship.
    if (core_part_.empty()) {
        // A part already at the default name but not related as core properties is left alone, and
        // a free name is taken instead.
        core_part_ = parts.contains(default_core_part) ? parts.unused_name("docProps/core", "xml")
                                                       : std::string(default_core_part);
        package_relationships().add(core_properties_relationship_type, core_part_);
        parts.mark_changed(package::relationships_part_of(""));
    }
    // Covers both a newly chosen name and a relationship whose part was absent.
    if (!parts.contains(core_part_))
        parts.add_xml(core_part_);
    if (content_types().declare_override(core_part_, core_properties_content_type))
        parts.mark_changed(package::content_types_part);
    stamp_core_properties(part_xml(core_part_), time, modified_by);
    parts.mark_changed(core_part_);
}

// A page of 12240 with margins of 1440 on both sides gives 9360. Missing margins count as 0.
std::int64_t DocumentState::text_width_twips() const
{
    const pugi::xml_node size = final_section.child("w:pgSz");
    const pugi::xml_node margins = final_section.child("w:pgMar");
    const std::int64_t width = attribute_number(size, "w:w", 0) - attribute_number(margins, "w:left", 0) -
                               attribute_number(margins, "w:right", 0);
    // The size is tested as well because negative margins alone could make the width positive.
    return size && width > 0 ? width : fallback_text_width;
}

}  // namespace tessivar::docx::detail
