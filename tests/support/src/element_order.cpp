/*
 * Checks that the children of certain WordprocessingML property elements, and of an inline
 * drawing, come in the order of the schema. Each container has a sequence of steps, turned once
 * into a map from child name to step number. A walk over the tree looks up each element under a
 * canonical prefix, so the prefixes a document chooses do not matter, and hands the known
 * containers to a check that the step numbers never fall. What breaks the order is collected as
 * text and nothing is thrown for it.
 */
#include "element_order.hpp"

#include <map>
#include <optional>

namespace support::detail {
namespace {

const std::string w_namespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const std::string wp_namespace = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
const std::string a_namespace = "http://schemas.openxmlformats.org/drawingml/2006/main";

// A sequence of steps; the names of one step form a choice and may come in any order.
using Sequence = std::vector<std::vector<std::string>>;

// Gives each name a step of its own, so that the names must follow one another as listed.
Sequence each_alone(std::initializer_list<const char*> names)
{
    Sequence sequence;
    for (const char* name : names)
        sequence.push_back({name});
    return sequence;
}

// Appends the steps of `rest` after those of `first`, which is taken by value and so can be
// extended in place.
Sequence joined(Sequence first, const Sequence& rest)
{
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// CT_PPr: the base paragraph properties, then the paragraph mark's run properties, the section and the change.
Sequence paragraph_properties()
{
    return each_alone({"w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl",
                       "w:numPr", "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens",
                       "w:kinsoku", "w:wordWrap", "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE",
                       "w:autoSpaceDN", "w:bidi", "w:adjustRightInd", "w:snapToGrid", "w:spacing", "w:ind",
                       "w:contextualSpacing", "w:mirrorIndents", "w:suppressOverlap", "w:jc", "w:textDirection",
                       "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr",
                       "w:sectPr", "w:pPrChange"});
}

// CT_RPr and CT_ParaRPr: the paragraph mark's tracked changes, EG_RPrBase, then the change.
Sequence run_properties()
{
    // One list serves both kinds of w:rPr: a run's own properties and a paragraph mark's. The four
    // tracked changes are thus accepted in front of any w:rPr.
    return joined(each_alone({"w:ins", "w:del", "w:moveFrom", "w:moveTo"}),
                  each_alone({"w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps", "w:smallCaps",
                              "w:strike", "w:dstrike", "w:outline", "w:shadow", "w:emboss", "w:imprint", "w:noProof",
                              "w:snapToGrid", "w:vanish", "w:webHidden", "w:color", "w:spacing", "w:w", "w:kern",
                              "w:position", "w:sz", "w:szCs", "w:highlight", "w:u", "w:effect", "w:bdr", "w:shd",
                              "w:fitText", "w:vertAlign", "w:rtl", "w:cs", "w:em", "w:lang", "w:eastAsianLayout",
                              "w:specVanish", "w:oMath", "w:rPrChange"}));
}

// CT_TblPr.
Sequence table_properties()
{
    return each_alone({"w:tblStyle", "w:tblpPr", "w:tblOverlap", "w:bidiVisual", "w:tblStyleRowBandSize",
                       "w:tblStyleColBandSize", "w:tblW", "w:jc", "w:tblCellSpacing", "w:tblInd", "w:tblBorders",
                       "w:shd", "w:tblLayout", "w:tblCellMar", "w:tblLook", "w:tblCaption", "w:tblDescription",
                       "w:tblPrChange"});
}

// CT_TrPr: CT_TrPrBase is a choice repeated at will, then the tracked changes.
Sequence row_properties()
{
    // The inner braces put all twelve names into step 0, so w:jc may stand before or after
    // w:trHeight. w:ins, w:del and w:trPrChange then get steps 1, 2 and 3.
    return joined({{"w:cnfStyle", "w:divId", "w:gridBefore", "w:gridAfter", "w:wBefore", "w:wAfter", "w:cantSplit",
                    "w:trHeight", "w:tblHeader", "w:tblCellSpacing", "w:jc", "w:hidden"}},
                  each_alone({"w:ins", "w:del", "w:trPrChange"}));
}

// CT_TcPr: the inner properties, one of the three cell changes, then the property change.
Sequence cell_properties()
{
    // The fourteen single names take steps 0 to 13, the three cell changes share step 14 and
    // w:tcPrChange is step 15.
    return joined(each_alone({"w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge", "w:tcBorders", "w:shd",
                              "w:noWrap", "w:tcMar", "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark",
                              "w:headers"}),
                  {{"w:cellIns", "w:cellDel", "w:cellMerge"}, {"w:tcPrChange"}});
}

// CT_Inline.
Sequence inline_drawing()
{
    return each_alone({"wp:extent", "wp:effectExtent", "wp:docPr", "wp:cNvGraphicFramePr", "a:graphic"});
}

// Step of each name, by container, the names written with these canonical prefixes.
const std::map<std::string, std::map<std::string, std::size_t>>& steps()
{
    // Built on the first call and kept for later ones. A name has one step within a container, so
    // listing it twice in a sequence would leave only the later step.
    static const auto table = [] {
        std::map<std::string, std::map<std::string, std::size_t>> built;
        for (const auto& [container, sequence] :
             {std::pair{"w:pPr", paragraph_properties()}, {"w:rPr", run_properties()}, {"w:tblPr", table_properties()},
              {"w:trPr", row_properties()}, {"w:tcPr", cell_properties()}, {"wp:inline", inline_drawing()}})
            for (std::size_t step = 0; step < sequence.size(); ++step)
                for (const std::string& name : sequence[step])
                    built[container][name] = step;
        return built;
    }();
    return table;
}

// The element's name with the prefix the tables use for its namespace; none for another namespace.
std::optional<std::string> canonical_name(pugi::xml_node element)
{
    const std::string name = element.name();
    const auto colon = name.find(':');
    // An element without a colon gets the empty prefix, which stands for the default namespace.
    const std::string prefix = colon == std::string::npos ? "" : name.substr(0, colon);
    const std::string local = colon == std::string::npos ? name : name.substr(colon + 1);
    // The comparison is on the URI the prefix is bound to here: <x:p> with x bound to the main
    // namespace becomes "w:p", while a w: prefix bound to something else gives no name.
    const std::string uri = namespace_for(element, prefix);
    if (uri == w_namespace)
        return "w:" + local;
    if (uri == wp_namespace)
        return "wp:" + local;
    if (uri == a_namespace)
        return "a:" + local;
    return std::nullopt;
}

// Goes through the element children once, keeping the highest step reached so far and the name
// that reached it. Text, comments and elements of foreign namespaces neither count nor move the
// position.
void check_children(pugi::xml_node container, const std::map<std::string, std::size_t>& order, const std::string& part,
                    std::vector<std::string>& faults)
{
    std::size_t reached = 0;
    std::string previous;
    for (pugi::xml_node child : container.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::optional<std::string> name = canonical_name(child);
        if (!name)
            continue;   // an extension of another namespace, marked ignorable by its producer
        const auto step = order.find(*name);
        if (step == order.end()) {
            // An unknown name leaves `reached` as it was, so the children after it are still
            // judged against the last good one.
            faults.push_back(part + ": " + *name + " is not allowed in " + container.name());
        } else if (step->second < reached) {
            // In w:pPr, w:jc is step 26 and w:spacing step 21. A w:spacing after w:jc is reported,
            // and `reached` stays at 26, so a following w:ind (22) is reported against w:jc as
            // well.
            faults.push_back(part + ": " + *name + " after " + previous + " in " + container.name());
        } else {
            // An equal step arrives here too, which lets the names of a choice come in any order;
            // it also means that a repeated child is no fault of order.
            reached = step->second;
            previous = *name;
        }
    }
}

}  // namespace

std::string namespace_for(pugi::xml_node node, const std::string& prefix)
{
    const std::string declaration = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    // The nearest declaration wins, starting with the node itself. An attribute that exists with
    // an empty value still ends the search, so xmlns="" hides a default namespace declared further
    // out.
    for (; node; node = node.parent())
        if (pugi::xml_attribute bound = node.attribute(declaration.c_str()))
            return bound.value();
    // XML binds the prefix xml without a declaration, so it is answered here when the climb finds
    // nothing.
    return prefix == "xml" ? "http://www.w3.org/XML/1998/namespace" : "";
}

std::vector<std::string> order_faults(pugi::xml_node root, const std::string& part)
{
    struct Walk : pugi::xml_tree_walker {
        const std::string& part;
        std::vector<std::string> faults;
        explicit Walk(const std::string& name) : part(name) {}
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() != pugi::node_element)
                return true;
            // The check covers only the direct children of a container. Containers nested in it,
            // such as a w:rPr within a w:pPr, are checked when the walk reaches them.
            if (const std::optional<std::string> name = canonical_name(node))
                if (const auto order = steps().find(*name); order != steps().end())
                    check_children(node, order->second, part, faults);
            // Returning false would end the whole traversal, not just skip this node.
            return true;
        }
    } walk(part);
    // traverse visits the nodes below `root` but not `root` itself, so passing the document node
    // is what brings in the top element.
    root.traverse(walk);
    // A member of a local object is not moved implicitly on return; without the move the vector
    // would be copied.
    return std::move(walk.faults);
}

}  // namespace support::detail
