/*
 * Checks the HTML layer: parsing into a Document, finding elements and reading their classes,
 * attributes and text, and turning a page into plain text with page_text. Most tests parse a short
 * literal, take Element handles from find_first or find_all, and compare what these return. The
 * last tests cover input that is hard on the parser, where some CDATA sections are left out and
 * some select elements get another name before the text is read.
 */
#include "engine/extract/html/document.hpp"
#include "engine/extract/html/page_text.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using morlain::html::Document;
using morlain::html::Element;
using morlain::html::page_text;

// One attribute text with its expected split; the test derives its other expectations from the
// classes list, so that list must be in written order.
struct ClassCase {
    const char* name;
    const char* class_attribute;
    std::vector<std::string> classes;
    bool is_panel_warning;  // class_attribute_is("panel panel-warning")
};

const ClassCase class_cases[] = {
    {"exact_pair", "panel panel-warning", {"panel", "panel-warning"}, true},
    {"several_blanks_between", "panel  \t panel-warning", {"panel", "panel-warning"}, true},
    {"blanks_around", "\npanel panel-warning ", {"panel", "panel-warning"}, true},
    {"other_order", "panel-warning panel", {"panel-warning", "panel"}, false},
    {"third_class", "panel panel-warning open", {"panel", "panel-warning", "open"}, false},
    {"one_class", "panel", {"panel"}, false},
    {"empty", "", {}, false},
    {"blanks_only", " \t\n", {}, false},
    {"longer_last_class", "panel panel-warnings", {"panel", "panel-warnings"}, false},
    {"shorter_last_class", "panel panel-warnin", {"panel", "panel-warnin"}, false},
    {"tab_between", "panel\tpanel-warning", {"panel", "panel-warning"}, true},
};

TEST(HtmlElement, ClassesAreSplitAtAsciiWhiteSpaceInWrittenOrder)
{
    for (const ClassCase& row : class_cases) {
        SCOPED_TRACE(row.name);
        const Document page(std::string("<div class=\"") + row.class_attribute + "\">x</div>");
        const auto div = page.find_first("div");
        ASSERT_TRUE(div);
        EXPECT_EQ(div->classes(), row.classes);
        EXPECT_EQ(div->class_attribute_is("panel panel-warning"), row.is_panel_warning);
        // An empty argument matches only an attribute without classes, so one made of blanks
        // counts as empty.
        EXPECT_EQ(div->class_attribute_is(""), row.classes.empty());
        EXPECT_EQ(div->class_attribute_is("panel"), row.classes == std::vector<std::string>{"panel"});
        for (const std::string& name : row.classes)
            EXPECT_TRUE(div->has_class(name)) << name;
        // Names are compared whole: panel-warn must fail even where panel-warning is present.
        EXPECT_FALSE(div->has_class("panel-warn"));
    }
}

// An empty alt is a present value and differs from the absent title, which gives nullopt. The
// character reference in src becomes a plain ampersand.
TEST(HtmlElement, AttributesAreDecodedAndMissingOnesAreNone)
{
    const Document page(R"(<img src="a.png?x=1&amp;y=2" alt="">)");
    const auto img = page.find_first("img");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->tag(), "img");
    EXPECT_EQ(img->attribute("src"), "a.png?x=1&y=2");
    EXPECT_EQ(img->attribute("alt"), "");
    EXPECT_EQ(img->attribute("title"), std::nullopt);
    EXPECT_FALSE(img->has_class("x"));
}

TEST(HtmlElement, SearchesCoverAllDescendantsInDocumentOrder)
{
    // An HTML parser closes the p as soon as the inner div opens, so inner ends up beside it, yet
    // still below outer. The last div stands outside outer and tells a search of the whole page
    // from one below an element.
    const Document page(R"(
        <div id="outer" class="box">
          <p><div id="inner" class="box"><span>1</span></div></p>
          <Section><div id="third">2</div></Section>
          <my-widget id="custom">3</my-widget>
        </div>
        <div id="after" class="box"></div>)");
    // Lists elements by id, so one comparison shows both the choice and the order; a question mark
    // stands for a missing id.
    const auto ids = [](const std::vector<Element>& elements) {
        std::vector<std::string> found;
        for (const Element& element : elements)
            found.push_back(element.attribute("id").value_or("?"));
        return found;
    };
    EXPECT_EQ(ids(page.find_all("div")), (std::vector<std::string>{"outer", "inner", "third", "after"}));
    // The tag is given in capitals and still matches; the predicate then drops third, which has no
    // class.
    EXPECT_EQ(ids(page.find_all("DIV", [](const Element& e) { return e.has_class("box"); })),
              (std::vector<std::string>{"outer", "inner", "after"}));

    const auto outer = page.find_first("div");
    ASSERT_TRUE(outer);
    // A search from an element leaves out the element itself, and after is not below it.
    EXPECT_EQ(ids(outer->find_all("div")), (std::vector<std::string>{"inner", "third"}));
    const auto custom = outer->find_first("my-widget");
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->tag(), "my-widget");
    EXPECT_FALSE(outer->find_first("div", [](const Element& e) { return e.has_class("missing"); }));
    EXPECT_FALSE(outer->find_first("table"));
}

TEST(HtmlElement, TextIsJoinedOrConcatenated)
{
    const Document page("<h3>申請<b>專利</b>範圍</h3>");
    const auto heading = page.find_first("h3");
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text_nodes(), (std::vector<std::string>{"申請", "專利", "範圍"}));
    EXPECT_EQ(heading->joined_text("|"), "申請|專利|範圍");
    EXPECT_EQ(heading->concatenated_text(), "申請專利範圍");
}

struct TextCase {
    const char* name;
    const char* body;
    const char* page_text;
};

// Nodes are joined by line feeds, so a, a blank node reduced to a line feed, and b give three line
// feeds in a row. A blank node shrinks to a line feed if it holds one and otherwise to a space,
// while a node with visible text stays as written. White space in pre and textarea is kept, as are
// no-break and ideographic spaces.
const TextCase text_cases[] = {
    {"script_style_template_and_comments_left_out",
     "<p>a</p><script>var s = 1;</script><style>p {}</style><template>t</template><!--note--><p>b</p>",
     "a\nb"},
    {"noscript_and_cdata_kept", "<p>a</p><noscript>n</noscript><svg><![CDATA[c]]></svg>", "a\nn\nc"},
    {"blanks_without_line_feed_become_one_space", "<i>a</i> \t  <i>b</i>", "a\n \nb"},
    {"blanks_with_line_feed_become_one_line_feed", "<i>a</i>\n\t\t  \n  <i>b</i>", "a\n\n\nb"},
    {"carriage_return_reads_as_line_feed", "<i>a</i>\r\n\t<i>b</i>", "a\n\n\nb"},
    {"mixed_text_kept_exactly", "<i>a</i>\n\t x \t\n<i>b</i>", "a\n\n\t x \t\n\nb"},
    {"no_break_and_ideographic_spaces_kept", "<i>a</i>\xC2\xA0<i>b</i>\xE3\x80\x80<i>c</i>",
     "a\n\xC2\xA0\nb\n\xE3\x80\x80\nc"},
    {"pre_keeps_its_white_space", "<pre>x<b>1</b>\n\t  <b>2</b></pre>", "x\n1\n\n\t  \n2"},
    {"textarea_keeps_its_white_space", "<textarea>  \n  </textarea>", "  \n  "},
};

TEST(HtmlPageText, JoinsVisibleTextNodesWithLineFeeds)
{
    for (const TextCase& row : text_cases) {
        SCOPED_TRACE(row.name);
        const Document page(std::string("<html><body>") + row.body + "</body></html>");
        EXPECT_EQ(page_text(page), row.page_text);
        // The text nodes joined by hand must equal page_text, which holds both views of the page
        // to the same blank rules.
        const std::vector<std::string> nodes = page.text_nodes();
        std::string nodes_joined;
        for (std::size_t i = 0; i < nodes.size(); ++i)
            nodes_joined += (i == 0 ? "" : "\n") + nodes[i];
        EXPECT_EQ(nodes_joined, row.page_text);
    }
}

TEST(HtmlPageText, AnElementInsidePreKeepsWhiteSpaceOfItsOwnText)
{
    // The pre is only an ancestor of the element being read, yet it must still protect the blank
    // node, which would otherwise shrink to a line feed.
    const Document page("<pre><span>a<b>1</b> \n <b>2</b></span></pre>");
    const auto span = page.find_first("span");
    ASSERT_TRUE(span);
    EXPECT_EQ(span->joined_text("|"), "a|1| \n |2");
}

TEST(HtmlDocument, AcceptsAnyInput)
{
    const char* inputs[] = {"", "<<<>>>", "<div class=\"unclosed", "\xFF\xFE broken bytes", "</p></div></html>"};
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        const Document page(input);
        // Even empty input yields an html element, because an HTML parser supplies the missing
        // ones.
        EXPECT_TRUE(page.find_first("html"));
        EXPECT_FALSE(page.find_first("div", [](const Element& e) { return e.has_class("x"); }));
    }
}

// The handle is taken from first but read after second has taken over the document, so moving must
// leave existing handles usable.
TEST(HtmlDocument, HandlesStayValidWhenTheDocumentIsMoved)
{
    Document first("<my-widget id=\"w\">text</my-widget>");
    const auto widget = first.find_first("my-widget");
    ASSERT_TRUE(widget);
    const Document second(std::move(first));
    EXPECT_EQ(widget->tag(), "my-widget");
    EXPECT_EQ(widget->concatenated_text(), "text");
    EXPECT_EQ(page_text(second), "text");
}

TEST(HtmlDocument, PagesThatMadeTheParserAbortAreParsed)
{
    // Each page combines a table with svg or math, plus a CDATA section or nested selects. The
    // child exits with 0 only if page_text is not empty, so losing all text fails just as an abort
    // does.
    const char* pages[] = {
        "<table><svg><foreignObject><![CDATA[d]]>a",
        "<table><math><mi><![CDATA[x]]>y</table>",
        "<table><tr><td><svg><desc><![CDATA[a]]>b</desc></svg>c",
        "<table><svg><select><desc><select><table>x",
        "<TABLE><math><Select><mi><SELECT><tr>x",
        "<table><td><svg><select><foreignObject><select\n><tr>x",
    };
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        // The parser's abort would end this process, so the page is parsed in a child of its own.
        EXPECT_EXIT(
            {
                const Document document(page);
                std::exit(page_text(document).empty() ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST(HtmlDocument, ACdataSectionAfterATableIsLeftOutAndReadsAsTheCommentItWasOutsideSvg)
{
    EXPECT_EQ(page_text(Document("<TABLE></TABLE><p>a<![CDATA[x]]>b</p>")), "a\nb");
    // Outside svg the section reads as a comment that ends at the first closing angle bracket, so
    // everything after "x>" remains as text.
    EXPECT_EQ(page_text(Document("<table></table><p>a<![CDATA[x>y]]>b</p>")), "a\ny]]>b");
    // Inside svg the c would normally be text; it is missing here because a table came earlier.
    EXPECT_EQ(page_text(Document("<table></table><svg><![CDATA[c]]></svg><p>d</p>")), "d");
    EXPECT_EQ(page_text(Document("<svg><![CDATA[c]]></svg><table></table>")), "c") << "before any table it is kept";
}

TEST(HtmlDocument, ARenamedSelectKeepsItsTextAndOnlySelectsAfterATableAndSvgAreRenamed)
{
    // The two pages differ only in an empty svg, which adds no text, so equal results show that
    // renaming loses nothing.
    EXPECT_EQ(page_text(Document("<table><tr><td><svg></svg><select><option>甲</option><option>乙</option></select>"
                                 "</td></tr></table>")),
              page_text(Document("<table><tr><td><select><option>甲</option><option>乙</option></select></td></tr></table>")));
    // Counts the elements still called select; a renamed one is not found.
    const auto selects = [](const char* page) { return Document(page).find_all("select").size(); };
    // Two selects are written, but only the second follows both a table and an svg, so one is
    // left.
    EXPECT_EQ(selects("<select><option>a</select><table><svg></svg><select><option>b</select></table>"), 1u)
        << "a select before the table keeps its name";
    EXPECT_EQ(selects("<svg></svg><select><option>a</select>"), 1u) << "no table";
    EXPECT_EQ(selects("<table><tr><td><select><option>a</select></table>"), 1u) << "no svg or math";
}

}  // namespace
