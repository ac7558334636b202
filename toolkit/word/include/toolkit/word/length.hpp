#pragma once
// Lengths as the Office formats count them. Everything is kept in English
// Metric Units (EMU), the unit that converts exactly from both centimetres and
// points; twips and half-points are derived from it, rounded to the nearest.

#include <cmath>
#include <cstdint>

namespace tessivar::docx {

class Length {
public:
    static constexpr std::int64_t emu_per_cm = 360000;
    static constexpr std::int64_t emu_per_pt = 12700;
    static constexpr std::int64_t emu_per_twip = 635;   // a twip is 1/20 pt
    static constexpr std::int64_t emu_per_half_point = 6350;

    constexpr Length() = default;

    static constexpr Length from_emu(std::int64_t emu) { return Length(emu); }
    // Rounded to the nearest EMU.
    static Length from_cm(double cm) { return Length(std::llround(cm * emu_per_cm)); }
    static Length from_pt(double pt) { return Length(std::llround(pt * emu_per_pt)); }
    static constexpr Length from_twips(std::int64_t twips) { return Length(twips * emu_per_twip); }

    constexpr std::int64_t emu() const { return emu_; }
    // Twentieths of a point (the `dxa` of cell widths, row heights, line spacing), to the nearest.
    std::int64_t twips() const { return std::llround(static_cast<double>(emu_) / emu_per_twip); }
    // Half-points (the unit of `w:sz`), to the nearest.
    std::int64_t half_points() const { return std::llround(static_cast<double>(emu_) / emu_per_half_point); }
    constexpr double cm() const { return static_cast<double>(emu_) / emu_per_cm; }
    constexpr double pt() const { return static_cast<double>(emu_) / emu_per_pt; }

    friend constexpr bool operator==(Length, Length) = default;
    friend constexpr auto operator<=>(Length, Length) = default;

private:
    constexpr explicit Length(std::int64_t emu) : emu_(emu) {}
    std::int64_t emu_ = 0;
};

}  // namespace tessivar::docx
