#pragma once

// Whether this run draws the empires' pictures (true until set otherwise). A
// host turn draws none: it still picks each empire's picture set, which the
// game keeps and whose choice may draw random numbers, but reads no picture
// file and caches no hull picture.
void Set_Empire_Pictures_Drawn(bool Drawn);
bool Empire_Pictures_Drawn();

// Empire_Pictures_Drawn set for the life of the object, then put back.
class TEmpire_Pictures_Drawn_Scope {
public:
  explicit TEmpire_Pictures_Drawn_Scope(bool Drawn) : Before(Empire_Pictures_Drawn()) {
    Set_Empire_Pictures_Drawn(Drawn);
  }
  ~TEmpire_Pictures_Drawn_Scope() { Set_Empire_Pictures_Drawn(Before); }
  TEmpire_Pictures_Drawn_Scope(const TEmpire_Pictures_Drawn_Scope&) = delete;
  TEmpire_Pictures_Drawn_Scope& operator=(const TEmpire_Pictures_Drawn_Scope&) = delete;

private:
  bool Before;
};
