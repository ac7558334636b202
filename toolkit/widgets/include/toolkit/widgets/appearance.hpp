#pragma once
// The dark appearance with a blue accent that every widget of the toolkit uses,
// and the CJK-capable font family its Chinese labels need.

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

namespace tessivar {

// The colours of the dark appearance.
namespace colors {
inline constexpr const char* window = "#242424";
inline constexpr const char* card = "#2b2b2b";
inline constexpr const char* entry = "#343638";
inline constexpr const char* entry_border = "#565b5e";
inline constexpr const char* text_box = "#1d1e1e";
inline constexpr const char* text = "#dce4ee";
inline constexpr const char* placeholder = "#9ea3a8";
inline constexpr const char* disabled_text = "#70757a";
inline constexpr const char* accent = "#1f6aa5";
inline constexpr const char* accent_hover = "#144870";
inline constexpr const char* switch_off = "#4a4d50";
inline constexpr const char* switch_knob = "#d5d9de";
}  // namespace colors

// The colour a widget option names: "" is the accent, "transparent" no fill, else any Qt colour name.
QColor option_color(const std::string& name);

// Gives the running application the dark appearance, the blue accent and the UI font.
void apply_dark_appearance();

// "Microsoft JhengHei" where installed, else a CJK family (Noto Sans CJK TC), else the default family.
QString ui_font_family();

// The UI family at a size in pixels, bold or not.
QFont ui_font(int pixel_size, bool bold);

}  // namespace tessivar
