#pragma once
// The frame the full-screen set-up screens share (new game, empire set-up,
// quick-start empire pick): a tiled star background over the whole screen,
// an 800 x 600 layout centred on it with two decoration pictures, the
// title, a column of page tabs on the left, a black framed page area on the
// right and the accept / "Cancel" pair below it. A subclass names the pages
// and paints them, shows and hides their controls and checks the entries
// before the screen closes accepted. The caller shows the screen modally,
// reads Accepted and frees it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Forms.h"

class TOrqTextButtons;

class TDlg_Base_Space_Menu : public TForm {
public:
  // The layout's size, whatever the screen's.
  static constexpr int32_t Layout_Width = 800;
  static constexpr int32_t Layout_Height = 600;

  explicit TDlg_Base_Space_Menu(QWidget* Owner = nullptr);
  ~TDlg_Base_Space_Menu() override;

  // The picture tiled behind everything; the caller keeps it (null: none).
  void Set_Background(const TBitmap* Graphic) { Background = Graphic; }
  const TBitmap* Get_Background() const { return Background; }
  bool Accepted() const { return Accepted_Flag; }

  // Hides every page's controls, repaints the page area and shows the
  // selected page's controls; subclasses also repaint a page with it.
  void Change_Page();
  // The page area black and framed, the medium font in the label colour
  // set, then the selected page painted.
  void Paint_Page_Area();

  // The two button bars' handlers (the ids they report).
  void Accept_Cancel_Click(int32_t Id);
  void Page_Button_Click(int32_t Id);

  int32_t Get_Origin_X() const { return Origin_X; }
  int32_t Get_Origin_Y() const { return Origin_Y; }
  const TRect& Get_Page_Rect() const { return Page_Rect; }
  TOrqTextButtons* Get_Accept_Buttons() const { return Accept_Buttons; }
  TOrqTextButtons* Get_Page_Tabs() const { return Page_Tabs; }
  // The selected tab: the page shown (the start page of a screen without tabs).
  int32_t Selected_Page() const;
  const TBitmap* Get_Picture(int32_t N) const { return N == 1 ? Picture_1.get() : Picture_2.get(); }

  virtual std::string Get_Title() const = 0;
  virtual void Paint_Page(int32_t Page) = 0;
  virtual int32_t Get_Page_Count() const = 0;
  virtual int32_t Get_Start_Page() const = 0;
  virtual std::string Get_Page_Name(int32_t Page) const = 0;
  virtual std::string Get_Accept_Caption() const = 0;
  // The decoration picture's file; empty for none.
  virtual std::string Get_Picture_File(int32_t N) const = 0;
  // Every control of a page, for showing and hiding; none by default.
  virtual std::vector<QWidget*> Page_Controls(int32_t Page) const {
    (void)Page;
    return {};
  }
  // By default every page's controls hidden, one page's shown.
  virtual void Hide_Page_Controls();
  virtual void Show_Page_Controls(int32_t Page);
  // Shows its own messages; true lets the screen close accepted.
  virtual bool Validate() = 0;

  // The label colour of the pages ($BBGGRR).
  static constexpr TColour Label_Colour = 0xFF9F7D;

protected:
  // The subclass's constructor ends here, once its controls exist: the
  // tabs, the buttons and the pictures come from its overrides, which the
  // base constructor cannot call yet.
  void Finish_Setup();

  void Paint() override;
  void Form_Close() override;

  int32_t Origin_X = 0;
  int32_t Origin_Y = 0;
  TRect Page_Rect;

private:
  void Load_Pictures();

  TOrqTextButtons* Accept_Buttons = nullptr;
  TOrqTextButtons* Page_Tabs = nullptr;
  bool Accepted_Flag = false;
  const TBitmap* Background = nullptr;
  std::unique_ptr<TBitmap> Picture_1;
  std::unique_ptr<TBitmap> Picture_2;
};

// The decoration pictures the setup screens draw: for 1 a random star
// sector's picture, for 2 a random planet sector's; empty when the rule
// data has none.
std::string Random_Sector_Picture_File(int32_t N);
