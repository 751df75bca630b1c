#pragma once
// Answers the hot-seat hand-over the way a player without a password does:
// while it lives, every hand-over window that shows gets OK.
#include <QTimer>

#include <cstdint>
#include <memory>

#include "dialogs/DlgNextPlayer.h"
#include "interface/OrqTextButtons.h"
#include "interface/UiTestSupport.h"

namespace Hand_Over_Test {

class TPass_Hand_Overs {
public:
  TPass_Hand_Overs() : Poll(std::make_unique<QTimer>()) {
    QObject::connect(Poll.get(), &QTimer::timeout, [this] {
      TDlg_Next_Player* Hand_Over = Ui_Test::Showing<TDlg_Next_Player>();
      if (Hand_Over == nullptr || !Hand_Over->Showing_Modal()) return;
      ++Shown;
      Password_Asked = Password_Asked || Hand_Over->Password_Asked();
      Hand_Over->Check_Password();
    });
    Poll->start(5);
  }
  int32_t Shown = 0;
  bool Password_Asked = false;

private:
  std::unique_ptr<QTimer> Poll;
};

}  // namespace Hand_Over_Test
