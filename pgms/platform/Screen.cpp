/*
 * Keeps one width and height for the whole process in a function-local static, so it is ready
 * whenever first asked.
 */
#include "platform/Screen.h"

namespace {

struct TScreen_Size {
  int32_t Width = 1024;
  int32_t Height = 768;
};

TScreen_Size& Size() {
  static TScreen_Size The_Size;
  return The_Size;
}

}  // namespace

int32_t Screen_Width() { return Size().Width; }
int32_t Screen_Height() { return Size().Height; }

void Set_Screen_Size(int32_t Width, int32_t Height) {
  Size().Width = Width;
  Size().Height = Height;
}
