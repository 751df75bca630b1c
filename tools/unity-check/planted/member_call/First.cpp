/*
 * Divides by 16, truncates, then adds one, so a width of 32 gives 3.
 */
namespace {
int Round_Up(double Value) { return static_cast<int>(Value) + 1; }
}  // namespace

int Cells_For(double Width) { return Round_Up(Width / 16); }
