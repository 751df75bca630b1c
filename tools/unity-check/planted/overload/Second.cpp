namespace {
int Width(double Scale) { return static_cast<int>(Scale * 100); }
}  // namespace

// Alone, this calls Width(double); after First.cpp, Width(int) wins.
int Bar_Width() { return Width(3); }
