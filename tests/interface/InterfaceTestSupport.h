#pragma once
// Shared pieces of the interface tests: a fresh picture holder with the
// interface's picture hooks installed, sheets whose every pixel names its
// own position, and a parent widget for windowless controls.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/GameSettings.h"
#include "foundation/Globals.h"
#include "foundation/InterfaceHooks.h"
#include "foundation/PathSettings.h"
#include "interface/GameBitmaps.h"
#include "platform/Canvas.h"
#include "platform/QtBridge.h"
#include "platform/TempFolder.h"

// A colour that is never black and tells where in its sheet it came from.
inline TColour Position_Colour(int32_t X, int32_t Y) {
  return 0x800000u | (static_cast<uint32_t>(Y) << 10) | static_cast<uint32_t>(X);
}
inline TPoint Position_Of(TColour Colour) {
  return TPoint{static_cast<int32_t>(Colour & 0x3FF), static_cast<int32_t>((Colour >> 10) & 0x1FF)};
}
inline bool Is_Position_Colour(TColour Colour) { return Colour != Invalid_Colour && (Colour & 0x800000u) != 0; }

// Width x height (height below 512), each pixel its Position_Colour.
inline void Fill_Position_Sheet(TBitmap& Sheet, int32_t Width, int32_t Height) {
  Sheet.Clear(Width, Height);
  QImage& Image = Bitmap_Image(Sheet);
  for (int32_t Y = 0; Y < Height; ++Y)
    for (int32_t X = 0; X < Width; ++X) Image.setPixel(X, Y, To_QColor(Position_Colour(X, Y)).rgb());
}

// Where in its sheet the pixel at (X, Y) of Canvas came from; (-1, -1) when
// it came from no sheet.
inline TPoint Source_At(const TCanvas& Canvas, int32_t X, int32_t Y) {
  const TColour Colour = Canvas.Get_Pixel(X, Y);
  return Is_Position_Colour(Colour) ? Position_Of(Colour) : TPoint{-1, -1};
}

inline bool operator==(const TPoint& A, const TPoint& B) { return A.X == B.X && A.Y == B.Y; }
inline std::ostream& operator<<(std::ostream& Out, const TPoint& P) { return Out << "(" << P.X << ", " << P.Y << ")"; }

// A fresh Game_Bitmaps with the picture hooks installed; both come back
// as they were at the end.
class TPicture_Test : public ::testing::Test {
protected:
  void SetUp() override {
    Saved = std::move(Game_Bitmaps);
    Game_Bitmaps = std::make_unique<TGame_Bitmaps>();
    Install_Picture_Hooks();
    Headless_Interface_Log().Clear();
  }
  void TearDown() override { Game_Bitmaps = std::move(Saved); }

  TGame_Bitmaps& Bitmaps() { return *Game_Bitmaps; }

private:
  TScoped_Interface_Hooks Hooks;
  std::unique_ptr<TGame_Bitmaps> Saved;
};

// Windowless controls do nothing without a parent: tests give them this one.
class TControl_Test : public TPicture_Test {
protected:
  QWidget Owner;
};

// A program folder of its own with fresh path and game settings.
class TProgram_Folder_Scope {
public:
  TProgram_Folder_Scope() {
    Saved_Folder = Program_Folder;
    Saved_Paths = std::move(Path_Settings);
    Saved_Settings = std::move(Game_Settings);
    Program_Folder = Tree.Path();
    Path_Settings = std::make_unique<TPath_Settings>();
    Game_Settings = std::make_unique<TGame_Settings>();
  }
  ~TProgram_Folder_Scope() {
    Game_Settings = std::move(Saved_Settings);
    Path_Settings = std::move(Saved_Paths);
    Program_Folder = Saved_Folder;
  }
  void Write_Picture(const std::string& Relative, int32_t Width, int32_t Height) {
    Tree.Make_Folder(Relative.substr(0, Relative.rfind('/')));
    QImage Image(Width, Height, QImage::Format_RGB32);
    Image.fill(Qt::gray);
    ASSERT_TRUE(Image.save(QString::fromStdString(Tree.Path() + Relative), "BMP"));
  }
  TTemp_Folder Tree;

private:
  std::string Saved_Folder;
  std::unique_ptr<TPath_Settings> Saved_Paths;
  std::unique_ptr<TGame_Settings> Saved_Settings;
};

// A program folder of the test's own holding the build's pictures, and the
// skin sheets of the dialogs loaded from them: what a screenshot of a
// dialog drawn as the game draws it needs.
class TSkin_Picture_Test : public TPicture_Test {
protected:
  void SetUp() override {
    TPicture_Test::SetUp();
    std::filesystem::create_directory_symlink(std::filesystem::path(ORQ_ASSETS_DIR) / "pictures",
                                              Folder.Tree.Path() + "pictures");
    for (int32_t Kind : {4, 6, 7, 8, 24, 25}) ASSERT_TRUE(Bitmaps().Load_Bitmap(Kind)) << "kind " << Kind;
  }

  TProgram_Folder_Scope Folder;
};
