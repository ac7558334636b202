/*
 * Builds the PackageError for a fault code by choosing its text pattern and filling in the values.
 * Both makers return the error instead of throwing it, so the throw stands at the call site.
 */
#include "faults.hpp"

namespace tessivar::package::detail {
namespace {

// Every fault has its text, or the build warns.
std::string_view pattern_of(Fault fault)
{
    // There is no default label, since one would silence the compiler's warning about an
    // enumerator without a case.
    switch (fault) {
    case Fault::file_missing: return "檔案不存在";
    case Fault::not_a_file: return "不是一般檔案";
    case Fault::cannot_open: return "無法開啟檔案";
    case Fault::file_too_large: return "檔案大於上限 %1 位元組";
    case Fault::encrypted: return "檔案已加密，或是舊版的 Office 格式（OLE 複合文件），不是 ZIP 檔案";
    case Fault::not_zip: return "不是 ZIP 檔案";
    case Fault::broken_zip: return "ZIP 檔案已損毀（%1）";
    case Fault::too_many_entries: return "ZIP 項目超過 %1 個";
    case Fault::total_too_large: return "解壓後的總大小大於上限 %1 位元組";
    case Fault::duplicate_entry: return "在 ZIP 中重複出現";
    case Fault::part_missing: return "不存在";
    case Fault::part_encrypted: return "已加密";
    case Fault::part_unreadable: return "無法讀取（%1）";
    case Fault::part_too_large: return "解壓後大於上限 %1 位元組";
    // The values are matched by position, so the offset has to be passed before the reason.
    case Fault::malformed_xml: return "XML 格式錯誤（位置 %1：%2）";
    case Fault::xml_too_deep: return "XML 巢狀層數超過上限 %1";
    case Fault::source_file_gone: return "來源檔案 %1 已不存在";
    case Fault::cannot_spool: return "無法寫入暫存檔 %1（%2）";
    case Fault::name_absolute: return "名稱不安全（不可以 / 開頭）";
    case Fault::name_on_drive: return "名稱不安全（不可以磁碟機代號開頭）";
    case Fault::name_backslash: return "名稱不安全（不可含 \\）";
    case Fault::name_dot_segment: return "名稱不安全（不可含 . 或 .. 路徑段落）";
    case Fault::name_empty_segment: return "名稱不安全（不可含空的路徑段落）";
    }
    // Reached only by a value that is none of the enumerators; the message is then empty.
    return {};
}

}  // namespace

PackageError package_fault(Fault fault, std::initializer_list<std::string_view> values)
{
    return PackageError(fill_pattern(pattern_of(fault), values));
}

PackageError entry_fault(std::string_view entry, Fault fault, std::initializer_list<std::string_view> values)
{
    // The entry name is joined on after the pattern is filled, so a "%1" inside a name stays as it
    // is.
    return PackageError(entry, fill_pattern(pattern_of(fault), values));
}

}  // namespace tessivar::package::detail
