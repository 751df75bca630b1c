#pragma once
// Combat strengths for one build of the ministers' working lists, which
// asks every owned object's strength, and some objects' more than once.
#include <cstdint>
#include <optional>
#include <vector>

class TSpace_Object;

// A ship that is whole, not mothballed, has no abilities of its own and
// carries no units draws its strength from its design alone, so every such
// ship of a design has the strength of the first one asked; any other
// object is asked each time. Designs must not change while a memo lives:
// keep one for a single pass over the objects.
class TAI_Strength_Memo {
public:
  double Get(const TSpace_Object& Object);

private:
  std::vector<std::optional<double>> By_Design;  // by design number
};
