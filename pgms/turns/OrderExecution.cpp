#include "turns/OrderExecution.h"

#include "empires/Empire.h"
#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "galaxy/Orders.h"
#include "galaxy/SpaceObjectPointerList.h"

bool Show_Order_Execution() {
  if (Game_Options().Simultaneous_Movement) return false;
  const TEmpire* Empire = Empires()[Current_Player];
  return Empire != nullptr && !Empire->Computer_Controlled;
}

bool Group_Is_Human(TSpace_Object_Pointer_List& Group) {
  if (Group.Count() == 0) return true;
  const TSpace_Object* First = Group.Get_Object(1);
  if (First == nullptr || First->Get_Owner() == 0) return true;
  const TEmpire* Owner = Empires()[First->Get_Owner()];
  return Owner == nullptr || !Owner->Computer_Controlled;
}

void Execute_Empire_Orders(uint8_t) {}
uint8_t Execute_Ship_Orders(uint16_t, const TExplicit_Group&) { return Order_Done; }
uint8_t Execute_Planet_Orders(uint16_t) { return Order_Done; }
uint8_t Execute_Object_Order(uint16_t, const TOrder&, const TExplicit_Group&) { return Order_Done; }
uint8_t Execute_Order(TSpace_Object_Pointer_List&, const TOrder&) { return Order_Done; }
