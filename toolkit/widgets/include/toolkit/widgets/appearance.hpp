#pragma once
// The dark appearance with a blue accent that every widget of the toolkit uses,
// and the CJK-capable font family its Chinese labels need.

#include <QColor>
#include <QFont>
#include <QString>

namespace tessivar {

// The colours of the dark appearance.
namespace colors {
inline constexpr QColor window{0x24, 0x24, 0x24};
inline constexpr QColor card{0x2b, 0x2b, 0x2b};
inline constexpr QColor entry{0x34, 0x36, 0x38};
inline constexpr QColor entry_border{0x56, 0x5b, 0x5e};
inline constexpr QColor text_box{0x1d, 0x1e, 0x1e};
inline constexpr QColor text{0xdc, 0xe4, 0xee};
inline constexpr QColor placeholder{0x9e, 0xa3, 0xa8};
inline constexpr QColor disabled_text{0x70, 0x75, 0x7a};
inline constexpr QColor accent{0x1f, 0x6a, 0xa5};
inline constexpr QColor accent_hover{0x14, 0x48, 0x70};
inline constexpr QColor switch_off{0x4a, 0x4d, 0x50};
inline constexpr QColor switch_knob{0xd5, 0xd9, 0xde};
}  // namespace colors

// Gives the running application the dark appearance, the blue accent and the UI font.
void apply_dark_appearance();

// "Microsoft JhengHei" where installed, else a CJK family (Noto Sans CJK TC), else the default family.
QString ui_font_family();

// The UI family at a size in pixels, bold or not.
QFont ui_font(int pixel_size, bool bold);

}  // namespace tessivar
