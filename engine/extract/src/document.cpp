/*
 * Parses HTML into a gumbo tree and answers element searches and text reads on it. The Document
 * constructor checks the page's size, nesting and element count before the parser sees it; Parsed
 * then holds the memory, the source text and the tree together. An Element is just a pointer into
 * that tree. Searches and text reads walk it with an explicit stack instead of recursion, so a
 * deep page does not use up the call stack, and both rely on push_children for document order.
 */
#include "engine/extract/html/document.hpp"

#include "nesting_guard.hpp"
#include "parse_arena.hpp"
#include "parser_guard.hpp"

#include <gumbo.h>
#include <toolkit/errors/error.hpp>
#include <toolkit/platform/ascii.hpp>

#include <climits>
#include <stdexcept>
#include <utility>

namespace morlain::html {
namespace {

constexpr std::string_view ascii_white_space = " \t\n\f\r";

// Options whose allocations all come from `arena`. Parse errors are never read; recording none
// keeps a broken page from growing an unbounded error list.
GumboOptions parser_options(detail::ParseArena& arena)
{
    GumboOptions chosen = kGumboDefaultOptions;
    chosen.max_errors = 0;
    chosen.allocator = &detail::ParseArena::allocate_for;
    chosen.deallocator = &detail::ParseArena::release_for;
    // Gumbo hands this pointer to both allocation functions, which is how they reach the arena;
    // the arena must outlive every use of the options.
    chosen.userdata = &arena;
    return chosen;
}

// Gumbo gives template elements a node type of their own, but both types keep their data in
// v.element, so a true result makes that union member valid to read.
bool is_element(const GumboNode* node)
{
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

bool is_text(const GumboNode* node)
{
    return node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA;
}

// Null for nodes that cannot have children, such as text and comments; reading v.element on those
// would use the wrong union member.
const GumboVector* children_of(const GumboNode* node)
{
    if (node->type == GUMBO_NODE_DOCUMENT)
        return &node->v.document.children;
    if (is_element(node))
        return &node->v.element.children;
    return nullptr;
}

// Appends the children last first, so that popping from the back visits them in document order.
template <typename Entry, typename MakeEntry>
void push_children(const GumboNode* node, std::vector<Entry>& pending, MakeEntry make_entry)
{
    const GumboVector* children = children_of(node);
    if (!children)
        return;
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping.
    // Children 0, 1, 2 are pushed as 2, 1, 0 and popped as 0, 1, 2.
    for (unsigned int i = children->length; i-- > 0;)
        pending.push_back(make_entry(static_cast<const GumboNode*>(children->data[i])));
}

std::string tag_name(const GumboNode* node)
{
    const GumboElement& element = node->v.element;
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(element.tag);
    // Tags unknown to gumbo share one enum value, so the name has to come from the source text.
    // The piece is a copy because the call below narrows it in place: "<Foo a=1>" becomes "Foo".
    GumboStringPiece original = element.original_tag;
    if (!original.data)
        return {};
    gumbo_tag_from_original_text(&original);
    return tessivar::ascii_lower(std::string_view(original.data, original.length));
}

bool has_tag(const GumboNode* node, GumboTag tag)
{
    return is_element(node) && node->v.element.tag == tag;
}

bool keeps_white_space(const GumboNode* node)
{
    return has_tag(node, GUMBO_TAG_PRE) || has_tag(node, GUMBO_TAG_TEXTAREA);
}

bool hides_text(const GumboNode* node)
{
    return has_tag(node, GUMBO_TAG_SCRIPT) || has_tag(node, GUMBO_TAG_STYLE) || has_tag(node, GUMBO_TAG_TEMPLATE);
}

// Climbs from the node itself to the top, so that reading text from an element inside a pre keeps
// its white space just as reading the whole page does.
bool inside_white_space_keeper(const GumboNode* node)
{
    for (; node; node = node->parent)
        if (keeps_white_space(node))
            return true;
    return false;
}

// "\n    " reads as "\n" and "   " as " ". The view points into the tree or at a literal, so it
// stays valid after the return.
std::string_view node_text(const GumboNode* node, bool keep_white_space)
{
    const std::string_view text = node->v.text.text;
    if (keep_white_space || text.empty() || text.find_first_not_of(ascii_white_space) != std::string_view::npos)
        return text;
    return text.find('\n') != std::string_view::npos ? "\n" : " ";
}

// Calls `visit` with each text node below `root` as it reads (see the header), in document order.
template <typename Visit>
void visit_texts_below(const GumboNode* root, Visit visit)
{
    struct Pending {
        const GumboNode* node;
        bool keep_white_space;
    };
    std::vector<Pending> pending{{root, inside_white_space_keeper(root)}};
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        if (is_text(next.node)) {
            visit(node_text(next.node, next.keep_white_space));
            continue;
        }
        // This also applies to the root, so asking a script element for its own text gives
        // nothing.
        if (hides_text(next.node))
            continue;
        // The flag travels down with each entry, which saves climbing the ancestors again for
        // every text node.
        const bool keep = next.keep_white_space || keeps_white_space(next.node);
        push_children(next.node, pending, [keep](const GumboNode* child) { return Pending{child, keep}; });
    }
}

std::string joined_text_below(const GumboNode* root, std::string_view separator)
{
    std::string joined;
    // A flag rather than a test for an empty result: an empty first text must still be followed by
    // a separator.
    bool first = true;
    visit_texts_below(root, [&](std::string_view text) {
        if (!first)
            joined += separator;
        joined += text;
        first = false;
    });
    return joined;
}

// The class attribute's value, "" when the element has none.
std::string_view class_attribute(const GumboNode* node)
{
    const GumboAttribute* found = gumbo_get_attribute(&node->v.element.attributes, "class");
    return found ? std::string_view(found->value) : std::string_view{};
}

// Calls `visit` with each class of the attribute in written order until it returns false.
template <typename Visit>
void visit_classes(std::string_view attribute, Visit visit)
{
    std::size_t at = attribute.find_first_not_of(ascii_white_space);
    while (at != std::string_view::npos) {
        const std::size_t end = attribute.find_first_of(ascii_white_space, at);
        if (!visit(attribute.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at)))
            return;
        // After the last class `end` may be npos; the search from there gives npos too and ends
        // the loop. " a  b " visits "a" and "b".
        at = attribute.find_first_not_of(ascii_white_space, end);
    }
}

// Compares tags by enum value when gumbo knows the tag, and by lower-case name otherwise, so names
// are worked out for unknown elements alone. An empty tag matches nothing.
class TagMatcher {
public:
    explicit TagMatcher(std::string_view tag)
        : known_(gumbo_tagn_enum(tag.data(), static_cast<unsigned int>(tag.size()))), name_(tessivar::ascii_lower(tag))
    {
    }

    bool operator()(const GumboNode* node) const
    {
        if (!is_element(node) || name_.empty())
            return false;
        if (known_ != GUMBO_TAG_UNKNOWN)
            return node->v.element.tag == known_;
        return node->v.element.tag == GUMBO_TAG_UNKNOWN && tag_name(node) == name_;
    }

private:
    GumboTag known_;
    std::string name_;
};

}  // namespace

std::string Element::tag() const
{
    return tag_name(node_);
}

std::optional<std::string> Element::attribute(std::string_view name) const
{
    // The name is copied because gumbo expects a null-terminated string, which a string_view does
    // not promise. The copy may end with this statement, as the result points into the tree.
    const GumboAttribute* found = gumbo_get_attribute(&node_->v.element.attributes, std::string(name).c_str());
    if (!found)
        return std::nullopt;
    return std::string(found->value);
}

std::vector<std::string> Element::classes() const
{
    std::vector<std::string> classes;
    visit_classes(class_attribute(node_), [&](std::string_view written) {
        classes.emplace_back(written);
        return true;
    });
    return classes;
}

bool Element::has_class(std::string_view name) const
{
    bool found = false;
    visit_classes(class_attribute(node_), [&](std::string_view written) {
        found = written == name;
        // Returning false stops the walk at the first match, so a later class cannot overwrite
        // `found`.
        return !found;
    });
    return found;
}

// Each class is matched against the next stretch of `text`, one space before every class but the first.
bool Element::class_attribute_is(std::string_view text) const
{
    std::size_t matched = 0;
    bool same = true;
    visit_classes(class_attribute(node_), [&](std::string_view written) {
        // Classes are never empty, so 0 means that this is the first one. For "panel
        // panel-warning", `matched` goes from 0 to 5, to 6 after the space, and to 19, the length
        // of the text.
        if (matched > 0) {
            same = matched < text.size() && text[matched] == ' ';
            ++matched;
        }
        // `same` is tested first because substr throws when `matched` is past the end; while
        // `same` holds, `matched` is at most the size.
        same = same && text.substr(matched).starts_with(written);
        matched += written.size();
        return same;
    });
    // The length test rejects a `text` that goes on after the last class. An element without
    // classes matches only an empty `text`.
    return same && matched == text.size();
}

std::optional<Element> Element::find_first(std::string_view tag, const Predicate& predicate) const
{
    std::vector<Element> found = search(node_, tag, predicate, true);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

std::vector<Element> Element::find_all(std::string_view tag, const Predicate& predicate) const
{
    return search(node_, tag, predicate, false);
}

std::optional<Element> Element::next_element_sibling() const
{
    if (!node_->parent)
        return std::nullopt;
    const GumboVector* siblings = children_of(node_->parent);
    // Siblings include text and comment nodes, which are passed over. For the last child the loop
    // does not run.
    for (unsigned int i = static_cast<unsigned int>(node_->index_within_parent) + 1; i < siblings->length; ++i) {
        const auto* sibling = static_cast<const GumboNode*>(siblings->data[i]);
        if (is_element(sibling))
            return Element(sibling);
    }
    return std::nullopt;
}

std::vector<std::string> Element::text_nodes() const
{
    return texts_below(node_);
}

std::string Element::joined_text(std::string_view separator) const
{
    return joined_text_below(node_, separator);
}

std::string Element::concatenated_text() const
{
    return joined_text({});
}

std::vector<Element> Element::search(const GumboNode* root, std::string_view tag, const Predicate& predicate,
                                     bool first_only)
{
    const TagMatcher matches(tag);
    std::vector<Element> found;
    std::vector<const GumboNode*> pending;
    const auto same = [](const GumboNode* node) { return node; };
    // Starting with the children keeps the root itself out of the results.
    push_children(root, pending, same);
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        // The predicate runs only on elements whose tag matches. An empty one must be tested for
        // first, since calling an empty std::function throws.
        if (matches(node) && (!predicate || predicate(Element(node)))) {
            found.push_back(Element(node));
            if (first_only)
                break;
        }
        // Children of a matching element are searched as well, so a div nested in a found div is
        // found too, right after the elements before it in the page.
        push_children(node, pending, same);
    }
    return found;
}

std::vector<std::string> Element::texts_below(const GumboNode* root)
{
    std::vector<std::string> texts;
    visit_texts_below(root, [&](std::string_view text) { texts.emplace_back(text); });
    return texts;
}

// The tree lives in the arena, which frees it whole: gumbo_destroy_output is not needed.
struct Document::Parsed {
    // Members are initialised in the order of their declaration below, and each step needs the
    // ones before it: the options point at the arena, and the parse reads the options and the
    // source. Keep `output` last.
    Parsed(std::string_view html, std::size_t parse_budget)
        : arena(parse_budget),
          source(detail::parser_safe(html)),
          options(parser_options(arena)),
          output(gumbo_parse_with_options(&options, source.data(), source.size()))
    {
    }
    // A copy's options would still point at the first object's arena, and its tree into the first
    // object's source. Document holds this struct by unique_ptr, so moving a Document leaves these
    // addresses as they are.
    Parsed(const Parsed&) = delete;
    Parsed& operator=(const Parsed&) = delete;

    detail::ParseArena arena;
    std::string source;  // the tree's tag names point into it
    GumboOptions options;
    GumboOutput* output;
};

Document::Document(std::string_view html) : Document(html, detail::max_parse_bytes) {}

Document::Document(std::string_view html, std::size_t parse_budget)
{
    // Checked first, so a page of such a size is refused before its tags are counted.
    if (html.size() > UINT_MAX)
        throw std::length_error("html::Document: a page of " + std::to_string(html.size()) +
                                " bytes is beyond the HTML parser's limit of " + std::to_string(UINT_MAX) + " bytes");
    // The count works on the raw text, because the limits have to be enforced before the parser
    // builds a tree.
    const detail::TagCounts counts =
        detail::count_tags(html, {.deepest = detail::max_nesting_depth, .elements = detail::max_elements});
    if (counts.deepest > detail::max_nesting_depth)
        throw tessivar::Error(tessivar::ErrorKind::unsafe_page,
                              "網頁的元素巢狀超過 " + std::to_string(detail::max_nesting_depth) + " 層，不安全讀取");
    if (counts.elements > detail::max_elements)
        throw tessivar::Error(tessivar::ErrorKind::oversized_page,
                              "網頁的元素超過 " + std::to_string(detail::max_elements) + " 個，不安全讀取");
    parsed_ = std::make_unique<Parsed>(html, parse_budget);
}

// Defaulted here because unique_ptr needs the complete Parsed type to delete it, and the header
// only declares it. A moved-from Document holds no tree: it may be destroyed or assigned to, but
// not searched or read.
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

std::optional<Element> Document::find_first(std::string_view tag, const Element::Predicate& predicate) const
{
    // The search starts at the document node, above the html element, so html itself can be found.
    std::vector<Element> found = Element::search(parsed_->output->document, tag, predicate, true);
    if (found.empty())
        return std::nullopt;
    return found.front();
}

std::vector<Element> Document::find_all(std::string_view tag, const Element::Predicate& predicate) const
{
    return Element::search(parsed_->output->document, tag, predicate, false);
}

std::vector<std::string> Document::text_nodes() const
{
    return Element::texts_below(parsed_->output->document);
}

std::string Document::joined_text(std::string_view separator) const
{
    return joined_text_below(parsed_->output->document, separator);
}

}  // namespace morlain::html
