#include "setup/TcpIpWindowParts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "foundation/Exception.h"
#include "foundation/Globals.h"
#include "foundation/PathSettings.h"
#include "interface/OrqListVariants.h"
#include "platform/Canvas.h"

TNet_Event_Table Window_Net_Event_Table() {
  TNet_Event_Table Events;
  const auto Nothing = [](TNet_Sender) {};
  const auto Nothing_Handled = [](bool&) {};
  const auto Nothing_Status = [](const std::string&) {};
  Events.NMStrmConnect = Events.NMStrmConnectionFailed = Events.NMStrmDisconnect = Nothing;
  Events.NMStrmHostResolved = Events.NMStrmMessageSent = Events.NMStrmPacketRecvd = Nothing;
  Events.NMStrmPacketSent = Events.NMStrmServClientContact = Events.NMStrmServPacketRecvd = Nothing;
  Events.NMStrmServConnect = Events.NMStrmServConnectionFailed = Events.NMStrmServDisconnect = Nothing;
  Events.NMStrmServHostResolved = Events.NMUDPDataSend = Nothing;
  Events.NMStrmInvalidHost = Events.NMStrmServInvalidHost = Events.NMUDPInvalidHost = Nothing_Handled;
  Events.NMStrmStatus = Events.NMStrmServStatus = Events.NMUDPStatus = Nothing_Status;
  Events.NMStrmServMSG = [](const std::string&, const std::string&, std::string&) {};
  Events.NMUDPDataReceived = [](int32_t, const std::string&) {};
  Events.NMUDPBufferInvalid = [](bool&, std::string&, int32_t) {};
  Events.NMUDPStreamInvalid = [](bool&, std::string&) {};
  return Events;
}

void Bring_Window_Forward(QWidget& Window) {
  if (QApplication::activeWindow() == nullptr && Window.window()->isVisible()) {
    Window.window()->showNormal();
    Window.window()->raise();
  }
  if (Window.isVisible() && !Window.isActiveWindow()) {
    Window.raise();
    Window.activateWindow();
    Window.setFocus();
  }
}

void Refill_Chat_View(TOrqStringList& View, const std::vector<std::string>& Chat) {
  View.Clear();
  for (const std::string& Line : Chat) View.Add_Line(Line);
  View.Update_List();
  View.Scroll_To_Bottom();
  View.update();
}

bool Load_Setup_Background(TBitmap& Background) {
  if (!Path_Settings) return false;
  const std::string Folder = Path_Settings->Get_Systems_800_Folder();
  bool Loaded = false;
  try {
    Loaded = Path_Settings->Load_Graphic(&Background, Folder + "starmap.bmp");
  } catch (const Exception&) {
    Loaded = false;
  }
  if (!Loaded) Show_Message("Unable to load \"" + Folder + "starmap.bmp\".", 0);
  return Loaded;
}

bool Is_Enter_Press(const QEvent& Event) {
  if (Event.type() != QEvent::KeyPress) return false;
  const int Key = static_cast<const QKeyEvent&>(Event).key();
  return Key == Qt::Key_Return || Key == Qt::Key_Enter;
}
