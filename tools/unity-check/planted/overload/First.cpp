/*
 * Four cells give 64; Width(int) stays visible to sources included later in the unit.
 */
namespace {
int Width(int Cells) { return Cells * 16; }
}  // namespace

int Grid_Width() { return Width(4); }
