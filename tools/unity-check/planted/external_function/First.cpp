// External, declared by no header.
int Round_Up(double Value) { return static_cast<int>(Value) + 1; }

int Cells_For(double Width) { return Round_Up(Width / 16); }
