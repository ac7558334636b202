#pragma once
// Alignment choices of paragraphs, cells and rows.

namespace tessivar {

// Paragraph alignment; written as `w:jc` "left", "center", "right", "both".
enum class Alignment { left, center, right, justify };

}  // namespace tessivar

namespace tessivar::docx {

// A cell's vertical alignment; written as `w:vAlign` "top", "center", "bottom".
enum class VerticalAlignment { top, center, bottom };

// How a row height is meant; written as `w:hRule`.
enum class HeightRule { at_least, exact };

}  // namespace tessivar::docx
