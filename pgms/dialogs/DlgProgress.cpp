/*
 * Implements the progress window and connects it to the interface hooks, so long-running work can
 * report without knowing the window. The hooks open, update and close a single instance held in
 * Open_Window. Setters store a value and request a repaint, which appears once messages are
 * pumped.
 */
#include "dialogs/DlgProgress.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "foundation/InterfaceHooks.h"
#include "interface/DialogPainting.h"
#include "interface/FrmTactical.h"
#include "interface/InterfaceFonts.h"
#include "platform/EventLoop.h"
#include "platform/QtBridge.h"

// A horizontal bar: black, filled in navy up to the position.
class TProgress_Gauge : public QWidget {
public:
  explicit TProgress_Gauge(QWidget* Owner) : QWidget(Owner) {}
  int32_t Position = 0;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter Painter(this);
    Painter.fillRect(rect(), Qt::black);
    // Multiplies before dividing, because integer division first would give 0 for every position
    // below 100. At the gauge's width of 276, position 50 fills 138 pixels.
    const int Filled = width() * std::clamp(Position, 0, 100) / 100;
    Painter.fillRect(0, 0, Filled, height(), QColor(0, 0, 128));
  }
};

namespace {
std::unique_ptr<TDlg_Progress> Open_Window;
}

TDlg_Progress::TDlg_Progress(QWidget* Owner) : TForm(Owner) {
  setWindowTitle("Progress");
  Set_Client_Size(296, 144);
  Setup_Dialog_Form(this);
  Gauge = new TProgress_Gauge(this);
  Gauge->setGeometry(10, 40, Client_Width() - 20, 80);
  Gauge->show();
}

TDlg_Progress::~TDlg_Progress() = default;

void TDlg_Progress::Set_Message(const std::string& Text) {
  Message = Text;
  update();
}

void TDlg_Progress::Set_Progress(int32_t Percent) {
  Gauge->Position = std::clamp(Percent, 0, 100);
  Gauge->update();
}

int32_t TDlg_Progress::Get_Progress() const { return Gauge->Position; }

void TDlg_Progress::Paint() {
  TCanvas& C = Canvas();
  Reset_Canvas(C);
  C.Fill_Rect(TRect{0, 0, Client_Width(), Client_Height()});
  Draw_Dialog_Frame(C, Client_Width(), Client_Height());
  Set_Medium_Font(C.Font);
  C.Brush.Style = TBrush_Style::Clear;
  C.Text_Out((Client_Width() - C.Text_Width(Message)) / 2, 10, Message);
  // Records what has really been drawn, which lags behind Message until a paint runs.
  Painted_Message = Message;
}

TDlg_Progress* Progress_Window() { return Open_Window.get(); }

void Install_Progress_Hooks() {
  TInterface_Hooks& H = Interface_Hooks();
  H.Process_Messages = [] { Pump_Messages(); };
  H.Progress_Open = [] {
    // Opening again replaces the window: the assignment destroys the previous one, and its text
    // and position are not carried over.
    Open_Window = std::make_unique<TDlg_Progress>(Frm_Tactical);
    Open_Window->show();
  };
  H.Progress_Set_Message = [](const std::string& Text) {
    // Updates that arrive before opening or after closing are dropped.
    if (Open_Window) Open_Window->Set_Message(Text);
  };
  H.Progress_Set_Progress = [](int32_t Percent) {
    if (Open_Window) Open_Window->Set_Progress(Percent);
  };
  H.Progress_Close = [] { Open_Window.reset(); };
}
