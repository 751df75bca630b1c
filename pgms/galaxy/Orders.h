#pragma once
// Orders and order queues. Ships, unit groups and colonies act through a
// queue of orders that players and ministers give and the turn carries out
// in order; a repeating queue cycles instead of emptying.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TSpace_Object;
class TStream_Writer;
class TStream_Reader;
class TWordList;

// Operation codes of the orders that can stand in a queue (the main
// window's command types; the ones missing here never enter a queue).
enum : uint8_t {
  Order_Move_To = 1,
  Order_Move_To_Waypoint = 2,
  Order_Warp = 3,
  Order_Colonize = 4,
  Order_Explore = 5,
  Order_Load = 6,
  Order_Drop = 7,
  Order_Attack = 8,
  Order_Scrap = 9,
  Order_Seek_To = 10,
  Order_Seek_After = 11,
  Order_Minister_Seek_To = 12,  // 10 and 11 as the ministers place them
  Order_Minister_Seek_After = 13,
  Order_Sweep_Mines = 15,
  Order_Render_Medical_Aid = 16,
  Order_Open_Warp_Point = 17,
  Order_Close_Warp_Point = 18,
  Order_Create_Storm = 19,
  Order_Destroy_Storm = 20,
  Order_Create_Planet = 21,
  Order_Destroy_Planet = 22,
  Order_Create_Sun = 23,
  Order_Destroy_Sun = 24,
  Order_Sentry = 25,
  Order_Launch = 34,
  Order_Recover = 35,
  Order_Deconstruct_And_Analyze = 42,
  Order_Mothball = 43,
  Order_Unmothball = 44,
  Order_Self_Destruct = 45,
  Order_Await_Fire_On_And_Destroy = 46,
  Order_Join_Fleet = 47,
  Order_Jettison_Cargo = 48,
  Order_Scrap_Facility = 49,
  Order_Cloak = 50,
  Order_Decloak = 51,
  Order_Retrofit = 52,
  Order_Use_Component = 58,
  Order_Use_Facility = 59,
  Order_Create_Nebulae = 60,
  Order_Destroy_Nebulae = 61,
  Order_Create_Black_Hole = 62,
  Order_Destroy_Black_Hole = 63,
  Order_Abandon_Planet = 64,
  Order_Convert_Resources = 65,
  Order_Stellar_Construction = 66,
};

// One order: an operation code and its parameters.
class TOrder {
public:
  TOrder() = default;
  TOrder(const TOrder&) = delete;
  TOrder& operator=(const TOrder&) = delete;

  void Assign(const TOrder& Other);
  // All six fields equal (texts compared exactly).
  bool Equals(const TOrder& Other) const;

  // Op, system, sector, parameter byte (bytes), parameter word (word), text
  // (string; read only from files of version 1.51 on). Both answer true;
  // a short or damaged stream raises EReadError.
  bool Write_To_Stream(TStream_Writer& Writer) const;
  bool Read_From_Stream(TStream_Reader& Reader);

  // The text the interface shows for the order; empty for codes that never
  // enter a queue.
  void Get_Text(std::string& Result) const;
  std::string Get_Text() const;

  // Ops 10 to 13.
  bool Is_Seek_Order() const;

  uint8_t Op = 0;             // 1..66
  uint8_t Target_System = 0;  // 0 = none
  uint8_t Target_Sector = 0;  // 0..168
  uint8_t Param_Byte = 0;     // cargo type of load, drop, launch and recover
  // Target object (colonize, seek after), waypoint number, fleet id or
  // design id (retrofit).
  uint16_t Param_Word = 0;
  std::string Text;  // the seek-after target's name when the order was given
};

// One object's order queue.
class TOrders_List {
public:
  TOrders_List() = default;
  ~TOrders_List();
  TOrders_List(const TOrders_List&) = delete;
  TOrders_List& operator=(const TOrders_List&) = delete;

  // The order at a 1-based position; null for 0 or beyond Count. Callers
  // may set an order's parameter word through it, nothing else: the list
  // keeps figures of its orders' other fields (below).
  TOrder* Get_Order(uint16_t Position) const;
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }

  void Add_Order(uint8_t Op, uint8_t System, uint8_t Sector, uint8_t Param_Byte, uint16_t Param_Word,
                 const std::string& Text);
  void Add_Order_Copy(const TOrder& Order);
  // Positions 0 and beyond Count are ignored. A current index left past the
  // end becomes 1, where carrying out the queue would wrap to anyway.
  void Delete_Order(uint16_t Position);
  // No orders, Repeat off, Current 1.
  void Clear_Orders();
  void Clear() { Clear_Orders(); }
  // Clear_Orders, then Repeat, Current and copies of the other's orders.
  void Assign(const TOrders_List& Other);

  // Repeat = On and Current = 1.
  void Set_Repeat(bool On);
  void Set_Current_Index(uint16_t Position) { Current = Position; }
  // Current + 1, back to 1 past the last order.
  void Advance();
  void Set_Done(bool Flag) { Done = Flag; }

  bool Has_Order_Op(uint8_t Op) const;
  bool Has_Order_For_Target(uint8_t Op, uint16_t Id) const;
  // The first order is a sentry order (op 25).
  bool Is_Sentry() const;
  void Remove_Leading_Sentry();
  // Deletes the first order when it is a seek order of the ministers (12, 13).
  void Remove_Leading_Seek();

  // "None" or "REPEAT ORDERS" for an empty queue; otherwise the order texts
  // joined by ", ", in repeat mode with the current one in brackets and
  // ", REPEAT ORDERS" after them.
  void Get_Text(std::string& Result) const;
  std::string Get_Text() const;

  // The first order equals Order. Every computer ship that acts asks this
  // of each order taker of its owner in its sector, so the op, target and
  // parameter byte of the first order are kept packed in one number that
  // settles most answers without reading the order.
  bool First_Order_Equals(const TOrder& Order) const {
    return First_Head == Head_Of(Order) && Items.front()->Equals(Order);
  }
  // The packed number of an order: never 0.
  static uint64_t Head_Of(const TOrder& Order) {
    return uint64_t{1} << 32 | uint64_t{Order.Op} << 24 | uint64_t{Order.Target_System} << 16 |
           uint64_t{Order.Target_Sector} << 8 | Order.Param_Byte;
  }
  // Seek-after orders (ops 11 and 13) in this queue, and in every queue
  // that exists: the daily look for targets that are gone passes over
  // queues without them, and over everything when there are none.
  int32_t Seek_After_Count() const { return Seek_Afters; }
  // Head_Of the first order; 0 when there is none.
  uint64_t First_Order_Head() const { return First_Head; }
  // The object whose queue this is: told of every change of First_Order_Head.
  void Set_Holder(TSpace_Object* Object) { Holder = Object; }
  static int64_t Seek_After_Total();

  // Removes the seek-after orders whose target is gone, unused, renamed
  // (its id reused), or, for a drone group, owned by Owner or an
  // uncolonised planet.
  void Remove_Invalid_Target_Orders(uint8_t Owner, bool Is_Drone_Group);

  // The chain of (system, sector) places the queue's move, move-to-waypoint
  // and seek orders lead through from the start place, for drawing movement
  // lines; appended to the lists (not emptied first), each place once where
  // it repeats the one before. Route_Flag is the route search's
  // mine-sweeper flag. (RoutePoints.cpp)
  void Get_Route_Points(uint8_t Empire, uint8_t Start_System, uint8_t Start_Sector, TWordList& Systems,
                        TWordList& Sectors, bool Route_Flag) const;

  // Count (word), Repeat (boolean), Current (word), then the orders. The
  // reader replaces the queue only when the whole queue was read, and takes
  // a current index outside 1..count as 1. Both answer true; a short or
  // damaged stream raises EReadError (the writer EWriteError for more than
  // 65535 orders).
  bool Write_To_Stream(TStream_Writer& Writer) const;
  bool Read_From_Stream(TStream_Reader& Reader);

  bool Repeat = false;
  uint16_t Current = 1;  // the order being carried out in repeat mode
  bool Done = false;     // the turn has finished with this queue; not saved

private:
  void Check_Current();
  // Every change of the items goes through these, which keep the figures
  // below.
  void Append(std::unique_ptr<TOrder> Order);
  void Erase(size_t Index);
  void Erase_All();
  void Note_First();

  std::vector<std::unique_ptr<TOrder>> Items;  // position 1 first
  uint64_t First_Head = 0;                     // Head_Of the first order; 0 when empty
  TSpace_Object* Holder = nullptr;
  int32_t Seek_Afters = 0;
};

