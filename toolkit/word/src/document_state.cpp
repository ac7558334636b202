#include "document_state.hpp"

#include "messages.hpp"
#include "picture.hpp"
#include "xml.hpp"

#include <algorithm>

namespace tessivar::docx::detail {
namespace {

constexpr std::string_view default_main_part = "word/document.xml";
constexpr std::string_view default_styles_part = "word/styles.xml";
constexpr std::string_view package_relationships_part = "_rels/.rels";
constexpr std::string_view relationships_content_type = "application/vnd.openxmlformats-package.relationships+xml";
// A4 less margins of 3.17 cm, for a body without a section to measure.
constexpr std::int64_t fallback_text_width = 8306;

}  // namespace

std::unique_ptr<DocumentState> DocumentState::open(const std::filesystem::path& file, const OpenLimits& limits)
{
    auto state = std::make_unique<DocumentState>();
    state->package = Package::read(file, limits);
    Package& package = state->package;

    state->main_part = default_main_part;
    const std::string root_relationships(package_relationships_part);
    if (package.contains(root_relationships)) {
        const std::string target = Relationships(package.xml(root_relationships)).target_of("officeDocument");
        if (!target.empty())
            state->main_part = resolve_target("", target);
    }
    if (!package.contains(state->main_part))
        throw open_failed(file, concat({text_missing_part, state->main_part}));

    pugi::xml_node root = package.xml(state->main_part).document_element();
    const std::string_view name_space = root.attribute("xmlns:w").value();
    state->body = root.child("w:body");
    if (!named(root, "w:document") || (name_space != wordml_namespace && name_space != wordml_strict_namespace) ||
        !state->body)
        throw open_failed(file, concat({state->main_part, text_not_wordml}));
    // The body is handed out for editing, so it is always written from its tree.
    package.mark_changed(state->main_part);

    if (pugi::xml_node last = last_element(state->body); named(last, "w:sectPr"))
        state->final_section = last;
    for (pugi::xml_node child : state->body.children("w:p"))
        state->body_paragraphs.emplace_back(child, state.get());
    state->root_binds_wp = static_cast<bool>(root.attribute("xmlns:wp"));
    state->root_binds_r = static_cast<bool>(root.attribute("xmlns:r"));
    return state;
}

pugi::xml_node DocumentState::append_block(const char* name)
{
    return final_section ? body.insert_child_before(name, final_section) : body.append_child(name);
}

std::string DocumentState::folder() const
{
    const std::size_t slash = main_part.rfind('/');
    return slash == std::string::npos ? std::string{} : main_part.substr(0, slash + 1);
}

Relationships& DocumentState::relationships()
{
    if (!relationships_) {
        const std::string name = relationships_part_of(main_part);
        if (!package.contains(name)) {
            package.add_xml(name);
            if (content_types().declare(name, "rels", relationships_content_type))
                package.mark_changed(std::string(content_types_part));
        }
        relationships_.emplace(package.xml(name));
    }
    return *relationships_;
}

const Styles& DocumentState::styles()
{
    if (!styles_) {
        std::string name(default_styles_part);
        const std::string relationships_name = relationships_part_of(main_part);
        if (package.contains(relationships_name)) {
            const std::string target = relationships().target_of("styles");
            if (!target.empty())
                name = resolve_target(main_part, target);
        }
        styles_.emplace(package.contains(name) ? &package.xml(name) : nullptr);
    }
    return *styles_;
}

std::string DocumentState::embed_picture(const std::filesystem::path& image)
{
    const ImageKind kind = identify_image(image);
    const std::string part = package.unused_name(folder() + "media/image", std::string(kind.extension));
    const std::string id = relationships().add(image_relationship_type, part.substr(folder().size()));
    package.mark_changed(relationships_part_of(main_part));
    if (content_types().declare(part, kind.extension, kind.content_type))
        package.mark_changed(std::string(content_types_part));
    package.add_file(part, image, kind.store);
    return id;
}

ContentTypes& DocumentState::content_types()
{
    if (!content_types_) {
        const std::string name(content_types_part);
        if (!package.contains(name))
            package.add_xml(name);
        content_types_.emplace(package.xml(name));
    }
    return *content_types_;
}

unsigned DocumentState::next_picture_id()
{
    if (next_picture_id_ == 0) {
        struct Highest : pugi::xml_tree_walker {
            std::int64_t id = 0;
            bool for_each(pugi::xml_node& node) override
            {
                if (named(node, "wp:docPr"))
                    id = std::max(id, attribute_number(node, "id", 0));
                return true;
            }
        } highest;
        body.root().traverse(highest);
        next_picture_id_ = static_cast<unsigned>(highest.id) + 1;
    }
    return next_picture_id_++;
}

std::int64_t DocumentState::text_width_twips() const
{
    const pugi::xml_node size = final_section.child("w:pgSz");
    const pugi::xml_node margins = final_section.child("w:pgMar");
    const std::int64_t width = attribute_number(size, "w:w", 0) - attribute_number(margins, "w:left", 0) -
                               attribute_number(margins, "w:right", 0);
    return size && width > 0 ? width : fallback_text_width;
}

}  // namespace tessivar::docx::detail
