#include "generated_page.hpp"

#include <fixture/sample_page.hpp>

#include <array>
#include <cstddef>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string_view>

namespace bench {

namespace {

constexpr std::size_t smallest_page = 120 * 1024;
constexpr std::size_t largest_page = 310 * 1024;
// Shares of what the generator adds; the description takes the rest, about 145 KB on average.
constexpr std::size_t script_percent = 10;
constexpr std::size_t menu_percent = 12;
constexpr std::size_t claims_percent = 10;

// None of these holds a label the page text is searched for (申請人, 申請日, 公開日, 公告日, GPSS).
constexpr std::array<std::string_view, 10> sentences = {
    "本發明提供一種電子裝置，其包括殼體、電路板與散熱結構。",
    "散熱結構20包括熱管21與散熱鰭片22，熱管21之一端連接於發熱元件30。",
    "如圖1所示，殼體10具有容置空間11，電路板40設置於容置空間11內。",
    "藉此，發熱元件30所產生之熱能可經由熱管21傳導至散熱鰭片22，再由風扇50排出殼體10外。",
    "於另一實施例中，散熱鰭片22係以鋁擠型製成，且其厚度介於0.2 mm至0.5 mm之間。",
    "The heat pipe 21 may be made of copper, and its working fluid may be water or acetone.",
    "值得一提的是，導熱介面材料60可填充於發熱元件30與熱管21之間，以降低接觸熱阻。",
    "請參閱圖2，其為本發明第二實施例之電子裝置的剖面示意圖。",
    "風扇50之轉速可依據溫度感測器70所量測之溫度而調整，以兼顧散熱效能與噪音。",
    "以上所述僅為本發明之較佳實施例，並非用以限定本發明之權利範圍。",
};

std::string sentences_of(std::mt19937& random, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += sentences[random() % sentences.size()];
    return text;
}

// Lines of the kind a page script holds, about `budget` bytes.
std::string page_script(std::size_t budget)
{
    std::string script;
    for (int item = 1; script.size() < budget; ++item) {
        const std::string id = std::to_string(item);
        script += "\t\t\tmenu.push({id: " + id + ", href: '/gpss2/gpsskmc/gpssbkm_menu?id=" + id +
                  "', label: 'menu item " + id + "'});\n";
    }
    return script;
}

// A site menu of many small elements after the drawings, about `budget` bytes.
std::string site_menu(std::size_t budget)
{
    std::string menu = "\t\t<ul class=\"site-menu\">\n";
    for (int item = 1; menu.size() < budget; ++item) {
        const std::string id = std::to_string(item);
        menu += "\t\t\t<li class=\"menu-item\"><a href=\"/gpss2/gpsskmc/gpssbkm_menu?id=" + id + "\">選單項目 " +
                id + "</a></li>\n";
    }
    return menu + "\t\t</ul>\n";
}

// Claims from the third on, each a paragraph as the sample's two, about `budget` bytes.
std::string more_claims(std::mt19937& random, std::size_t budget)
{
    std::string claims;
    for (int claim = 3; claims.size() < budget; ++claim)
        claims += "\n\t\t\t\t<p>" + std::to_string(claim) + ". 如請求項" + std::to_string(claim - 1) +
                  "所述之電子裝置，其中" + sentences_of(random, 1 + random() % 3) + "</p>";
    return claims;
}

// Numbered description paragraphs as the sample's, about `budget` bytes.
std::string more_description(std::mt19937& random, std::size_t budget)
{
    std::string description;
    char number[32];
    for (int paragraph = 1; description.size() < budget; ++paragraph) {
        std::snprintf(number, sizeof number, "【%04d】", paragraph);
        description += "\n\t\t\t\t<p>" + std::string(number) + sentences_of(random, 3 + random() % 6) + "</p>";
    }
    return description;
}

std::size_t position_of(const std::string& page, std::string_view marker, std::size_t from = 0)
{
    const std::size_t at = page.find(marker, from);
    if (at == std::string::npos)
        throw std::runtime_error("the sample GPSS page no longer holds \"" + std::string(marker) + "\"");
    return at;
}

}  // namespace

std::string generated_patent_page(const std::string& number, int index)
{
    std::mt19937 random(static_cast<std::mt19937::result_type>(index));
    std::string page = fixture::sample_patent_page(number);
    const std::size_t size = smallest_page + random() % (largest_page - smallest_page + 1);
    const std::size_t added = size > page.size() ? size - page.size() : 0;
    const std::size_t script = added * script_percent / 100;
    const std::size_t menu = added * menu_percent / 100;
    const std::size_t claims = added * claims_percent / 100;

    // From the end of the page backwards, so that each position found stays valid.
    page.insert(position_of(page, "\t</body>"), site_menu(menu));
    page.insert(position_of(page, "\n\t\t\t</div></div>"),
                more_description(random, added - script - menu - claims));
    page.insert(position_of(page, "\n\t\t\t</div>", position_of(page, "申請專利範圍")), more_claims(random, claims));
    page.insert(position_of(page, "\t\t</script>"), page_script(script));
    return page;
}

}  // namespace bench
