#include "Grid.h"
#include "Rounding.h"

// TRows has no member Round_Up, so the call looks outside the class: alone
// it finds the header's Round_Up(float); after First.cpp the file-local
// Round_Up(double) is the better match.
class TRows {
 public:
  int For(double Height) const { return Round_Up(Height / 20); }
};

int Rows_For(double Height) { return TRows().For(Height); }
