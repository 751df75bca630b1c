#pragma once
// The start of the map editor: paths, globals, fonts and cursors, the main
// window and its three child windows, the colour-depth check, the message
// loop while the settings loaded, and the clean-up. The caller has made the
// Qt application and stored the screen size (platform/Screen.h).
#include <cstdint>
#include <string>

namespace Map_Editor {

// Runs the editor over the executable's own folder; gives the exit code.
int32_t Map_Editor_Main();
// The same over the program folder Folder (with its trailing "/").
int32_t Map_Editor_Main(const std::string& Folder);

}  // namespace Map_Editor
