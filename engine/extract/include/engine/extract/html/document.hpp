#pragma once
// A parsed HTML page and cheap handles to its elements, on the gumbo parser.
//
// Text nodes are the page's text and CDATA nodes, never its comments; the text
// inside script, style and template elements is left out (noscript stays in:
// its text is what a reader without scripting sees). A text node made of ASCII
// white space alone, outside pre and textarea, reads as one "\n" when it holds
// a line feed and as one " " otherwise, so indentation between tags never
// changes the page's text. Every other text node reads exactly as parsed.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GumboInternalNode;

namespace morlain::html {

class Document;

// A handle to one element of a Document; valid while that Document lives.
class Element {
public:
    // Chooses elements in a search; an empty predicate accepts every element.
    using Predicate = std::function<bool(const Element&)>;

    // The tag name in lower case, also for tags HTML does not know.
    std::string tag() const;
    // The attribute's value (entities decoded), or none when the element lacks it.
    std::optional<std::string> attribute(std::string_view name) const;
    // The class attribute split at ASCII white space, in written order.
    std::vector<std::string> classes() const;
    // Whether one of the classes is exactly `name`.
    bool has_class(std::string_view name) const;
    // Whether the classes, in written order and joined with single spaces, read exactly `text`.
    bool class_attribute_is(std::string_view text) const;

    // The first descendant with this tag that the predicate accepts, in document order.
    std::optional<Element> find_first(std::string_view tag, const Predicate& predicate = {}) const;
    // Every descendant with this tag that the predicate accepts, in document order.
    std::vector<Element> find_all(std::string_view tag, const Predicate& predicate = {}) const;

    // The next element among this element's siblings, or none when it is the last.
    std::optional<Element> next_element_sibling() const;

    // The descendant text nodes in document order.
    std::vector<std::string> text_nodes() const;
    // The text nodes joined with `separator` between consecutive nodes.
    std::string joined_text(std::string_view separator) const;
    // The text nodes concatenated without separator.
    std::string concatenated_text() const;

private:
    friend class Document;
    explicit Element(const GumboInternalNode* node) : node_(node) {}
    static std::vector<Element> search(const GumboInternalNode* root, std::string_view tag,
                                       const Predicate& predicate, bool first_only);
    static std::vector<std::string> texts_below(const GumboInternalNode* root);

    const GumboInternalNode* node_;
};

// A parsed page. Parsing is lenient: any page within its limits gives a tree.
class Document {
public:
    // Parses `html` (UTF-8); keeps its own copy of the text. Throws tessivar::Error of kind
    // unsafe_page for a page whose elements nest deeper than any real page's do, which is not safe
    // to parse, of kind oversized_page for one holding more elements than any real page does,
    // std::length_error beyond the parser's 4 GiB limit, and std::bad_alloc when the parse would
    // hold more than its budget of memory (some hundred MB) or the system has no more to give.
    explicit Document(std::string_view html);
    // The same, with a budget of `parse_budget` bytes for the parse.
    Document(std::string_view html, std::size_t parse_budget);
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // The first element of the page with this tag that the predicate accepts, in document order.
    std::optional<Element> find_first(std::string_view tag, const Element::Predicate& predicate = {}) const;
    // Every element of the page with this tag that the predicate accepts, in document order.
    std::vector<Element> find_all(std::string_view tag, const Element::Predicate& predicate = {}) const;
    // Every text node of the page in document order.
    std::vector<std::string> text_nodes() const;
    // The page's text nodes joined with `separator` between consecutive nodes.
    std::string joined_text(std::string_view separator) const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> parsed_;
};

}  // namespace morlain::html
