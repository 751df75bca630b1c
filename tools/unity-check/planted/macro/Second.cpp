// Alone, this source never sees SMALL_LAYOUT; after First.cpp it does.
int Report_Rows() {
#ifdef SMALL_LAYOUT
  return 8;
#else
  return 20;
#endif
}
