#pragma once

#include <functional>
#include <utility>

#include "foundation/InterfaceHooks.h"

// A combat window stand-in for tests: runs Body in place of the window and
// answers that the combat was fought there.
inline std::function<TCombat_Window_Answer()> Window_Stand_In(std::function<void()> Body) {
  return [Body = std::move(Body)] {
    Body();
    return TCombat_Window_Answer::Fought;
  };
}
