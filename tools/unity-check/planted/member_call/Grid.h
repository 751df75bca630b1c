#pragma once
// A class of the folder with a member of the called name.
class TGrid {
 public:
  int Round_Up(double Value) const;
};
