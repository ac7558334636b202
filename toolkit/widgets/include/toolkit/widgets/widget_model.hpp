#pragma once
// The window's widget toolkit as one object: the window takes its entry-table
// and button-set classes from it.

#include <toolkit/widgets/set_button.hpp>
#include <toolkit/widgets/set_table.hpp>

namespace tessivar {

class Widget_Model {
public:
    // Named one-line entries, one below the other, on a frame.
    using Set_Table = tessivar::Set_Table;
    // Buttons keyed by name, placed on a grid.
    using Set_Button = tessivar::Set_Button;
};

}  // namespace tessivar
