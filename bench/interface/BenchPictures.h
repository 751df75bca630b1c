#pragma once
// Pictures of the drawing benchmarks: the planet sheet filled with noisy
// 36 x 36 discs on black, as busy to copy as real pictures.
#include <cstdint>
#include <memory>
#include <string>

#include "galaxy/SpaceObject.h"
#include "interface/GameBitmaps.h"

inline void Fill_Bench_Planet_Sheet(TGame_Bitmaps& Bitmaps) {
  Bitmaps.Planets.Clear(36 * 20, 36 * 10);
  uint32_t Noise = 12345;
  for (int32_t Y = 0; Y < Bitmaps.Planets.Height(); ++Y)
    for (int32_t X = 0; X < Bitmaps.Planets.Width(); ++X) {
      Noise = Noise * 1103515245u + 12345u;
      const int32_t Cx = X % 36 - 18, Cy = Y % 36 - 18;
      if (Cx * Cx + Cy * Cy < 16 * 16) Bitmaps.Planets.Canvas().Set_Pixel(X, Y, (Noise >> 8) & 0xFFFFFF);
    }
  Bitmaps.Planet_Columns = 20;
}

// A ship that draws one 36 x 36 picture of the planet sheet, as the game's
// objects do, and that every empire sees while it is in a system.
class TBench_Ship : public TSpace_Object {
public:
  uint8_t Owner = 1;
  int32_t Picture = 0;

  uint8_t Get_Object_Type() const override { return Object_Type_Ship; }
  std::string Get_Kind_Name() const override { return "Ship"; }
  std::string Get_Name() const override { return "Ship " + std::to_string(Id); }
  uint8_t Get_Owner() const override { return Owner; }
  int32_t Get_Tonnage() const override { return 100 + Picture; }
  int32_t Get_Size_Sort_Key() const override { return Picture % 7; }
  bool Is_Visible_To(uint8_t) const override { return System != 0; }
  bool Counts_As_Ship() const override { return true; }
  bool Can_Cloak() const override { return Picture % 2 == 0; }
  std::unique_ptr<TSpace_Object> New_Instance() const override { return std::make_unique<TBench_Ship>(); }
  bool Write_To_Stream(TStream_Writer&, bool, bool) const override { return true; }
  bool Read_From_Stream(TStream_Reader&, bool) override { return true; }
  void Assign(const TSpace_Object& Source, uint16_t New_Id) override {
    const auto& S = Same_Class<TBench_Ship>(Source);
    Assign_Place(S, New_Id);
    Owner = S.Owner;
    Picture = S.Picture;
  }
  void Draw(TCanvas* Canvas, int32_t Left, int32_t Top, bool Transparent, int32_t, bool, uint8_t, bool) override {
    Draw_Planet_Picture(*Canvas, Picture, Left, Top, Transparent);
  }
};
