#pragma once
// The error wrapper the window's library makes once, when it is loaded.

#include <toolkit/errors/try_except_model.hpp>

namespace gui {

inline const tessivar::Try_Except_Model try_except{};

}  // namespace gui
