#pragma once
// Carrying out order queues: an object's queue is walked order by order,
// the group that acts together is formed (its fleet, the objects the player
// picked, or like-minded computer ships in its sector), each order goes to
// its handler by op code and the handler's answer is applied to the queue.
//
// Every handler answers Order_Wait (the order stays and is tried again when
// the object is next due), Order_Done (removed, or the repeat index
// advances) or Order_Failed (the whole queue is cleared).
#include <cstdint>
#include <vector>


class TOrder;
class TSpace_Object_Pointer_List;

inline constexpr uint8_t Order_Wait = 0;
inline constexpr uint8_t Order_Done = 1;
inline constexpr uint8_t Order_Failed = 2;

// The objects a player picked to act as one, by id. The engine's own callers
// (turn start, movement days) pass none; only the interface, acting on the
// player's selection, passes a group.
using TExplicit_Group = std::vector<uint16_t>;

// Every order queue of the player's objects, in registry order.
void Execute_Empire_Orders(uint8_t Player);
// One ship's or unit group's queue.
uint8_t Execute_Ship_Orders(uint16_t Id, const TExplicit_Group& Explicit_Group = {});
// One colony's queue.
uint8_t Execute_Planet_Orders(uint16_t Id);
// Forms the group for the object and carries out one order.
uint8_t Execute_Object_Order(uint16_t Id, const TOrder& Order, const TExplicit_Group& Explicit_Group = {});
// The dispatcher by op code; cloaks and uncloaks the members around it.
uint8_t Execute_Order(TSpace_Object_Pointer_List& Group, const TOrder& Order);

// Simultaneous movement off and the current player's empire human: the main
// window follows the acting objects and handlers show message boxes.
bool Show_Order_Execution();
// The group is empty, its first member has no owner, or the owner is not
// computer-controlled.
bool Group_Is_Human(const TSpace_Object_Pointer_List& Group);

