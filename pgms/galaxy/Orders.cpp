/*
 * Edits, prints and saves queues of orders, and keeps two figures in step with each queue's items:
 * the packed head of its first order and its number of seek-after orders. Additions and removals
 * end in Append, Erase or Erase_All, which adjust the queue's own count and an atomic total shared
 * by all queues, and tell the holder when the packed head has changed. Deletion then brings the
 * current index back into range. Loading builds the new orders aside before the old ones are
 * dropped, so a stream that raises an error leaves the queue as it was.
 */
#include "galaxy/Orders.h"

#include <atomic>

#include "foundation/Globals.h"
#include "foundation/Io.h"
#include "foundation/VehicleDesigns.h"
#include "galaxy/SpaceObject.h"
#include "galaxy/SpaceObjectList.h"
#include "galaxy/SystemList.h"

namespace {

// The smallest order record: five bytes of numbers and a word, and (from
// 1.51 on) a text of at least tag and length.
constexpr int64_t Min_Order_Record_Size = 6;

// Append and Erase both count by this test, so an order's Op must stay the same while it stands in
// a queue; otherwise the count taken on removal would not match the one made on adding.
bool Is_Seek_After_Op(uint8_t Op) { return Op == Order_Seek_After || Op == Order_Minister_Seek_After; }

// Seek-after orders in all queues that exist.
std::atomic<int64_t> Live_Seek_Afters{0};

// The name of a target system as the current player may see it.
std::string Target_System_Name(uint8_t System) {
  // The range is tested first, so 0 (no target) and numbers beyond the list give an empty name
  // without asking the list.
  if (System < 1 || System > System_List().Count()) return "";
  // The answer depends on Current_Player, so the same order can read differently for two players.
  if (!System_List().Is_Explored_By(System, Current_Player)) return "(Unknown)";
  return System_List().Get_System_Name(System);
}

std::string Location_Text(const TOrder& Order) {
  return Target_System_Name(Order.Target_System) + " " + Sector_Coordinates_Text(Order.Target_Sector);
}

}  // namespace

// --- TOrder ---------------------------------------------------------------------------

void TOrder::Assign(const TOrder& Other) {
  // Copying by constructor or = is deleted, so this is how one order takes over another. A new
  // field has to be added here, in Equals and in both stream methods.
  Op = Other.Op;
  Target_System = Other.Target_System;
  Target_Sector = Other.Target_Sector;
  Param_Byte = Other.Param_Byte;
  Param_Word = Other.Param_Word;
  Text = Other.Text;
}

bool TOrder::Equals(const TOrder& Other) const {
  return Op == Other.Op && Target_System == Other.Target_System && Target_Sector == Other.Target_Sector &&
         Param_Byte == Other.Param_Byte && Param_Word == Other.Param_Word && Text == Other.Text;
}

// The order of these writes is the file format and must match Read_From_Stream step by step. Four
// bytes and a word make the 6 bytes that Min_Order_Record_Size counts on; the text comes on top.
bool TOrder::Write_To_Stream(TStream_Writer& Writer) const {
  Write_Byte(Writer, Op);
  Write_Byte(Writer, Target_System);
  Write_Byte(Writer, Target_Sector);
  Write_Byte(Writer, Param_Byte);
  Write_Word(Writer, Param_Word);
  Write_String(Writer, Text);
  return true;
}

bool TOrder::Read_From_Stream(TStream_Reader& Reader) {
  Op = Read_Byte(Reader);
  Target_System = Read_Byte(Reader);
  Target_Sector = Read_Byte(Reader);
  Param_Byte = Read_Byte(Reader);
  Param_Word = Read_Word(Reader);
  // Files before 1.51 hold no text here, and reading one would eat into the next order. The text
  // is cleared instead, so an object used before does not keep its old one.
  if (File_Version_At_Least("1.51"))
    Text = Read_String(Reader);
  else
    Text.clear();
  return true;
}

// Result is emptied first, so a code without a case, a seek after a missing object and a retrofit
// to a missing design all end as empty text.
void TOrder::Get_Text(std::string& Result) const {
  Result.clear();
  switch (Op) {
    case Order_Move_To: Result = "Move to " + Location_Text(*this); break;
    case Order_Move_To_Waypoint: Result = "Move to Waypoint " + std::to_string(Param_Word); break;
    case Order_Warp: Result = "Warp"; break;
    case Order_Colonize: {
      // The object may be gone by the time the text is asked for; the order then still reads
      // "Colonize " with no name after it.
      const TSpace_Object* Target = Space_Object_List().Get_Object(Param_Word);
      Result = "Colonize " + (Target ? Target->Get_Name() : std::string());
      break;
    }
    case Order_Explore: Result = "Explore"; break;
    case Order_Load: Result = "Load " + Cargo_Type_Name(Param_Byte); break;
    case Order_Drop: Result = "Drop " + Cargo_Type_Name(Param_Byte); break;
    case Order_Attack: Result = "Attack"; break;
    case Order_Scrap: Result = "Scrap"; break;
    case Order_Seek_To:
    case Order_Minister_Seek_To: Result = "Seek to " + Location_Text(*this); break;
    case Order_Seek_After:
    case Order_Minister_Seek_After: {
      // The name shown is the one stored with the order, not the object's present one; the lookup
      // only decides whether anything is shown.
      if (Space_Object_List().Get_Object(Param_Word)) Result = "Seek after " + Text;
      break;
    }
    case Order_Sweep_Mines: Result = "Sweep Mines"; break;
    case Order_Render_Medical_Aid: Result = "Render Medical Aid"; break;
    case Order_Open_Warp_Point: Result = "Open Warp Point"; break;
    case Order_Close_Warp_Point: Result = "Close Warp Point"; break;
    case Order_Create_Storm: Result = "Create Storm"; break;
    case Order_Destroy_Storm: Result = "Destroy Storm"; break;
    case Order_Create_Planet: Result = "Create Planet"; break;
    case Order_Destroy_Planet: Result = "Destroy Planet"; break;
    case Order_Create_Sun: Result = "Create Sun"; break;
    case Order_Destroy_Sun: Result = "Destroy Sun"; break;
    case Order_Sentry: Result = "Sentry"; break;
    case Order_Launch: Result = "Launch " + Cargo_Type_Name(Param_Byte); break;
    case Order_Recover: Result = "Recover " + Cargo_Type_Name(Param_Byte); break;
    case Order_Deconstruct_And_Analyze: Result = "Deconstruct & Analyze"; break;
    case Order_Mothball: Result = "Mothball"; break;
    case Order_Unmothball: Result = "Unmothball"; break;
    case Order_Self_Destruct: Result = "Self-Destruct"; break;
    case Order_Await_Fire_On_And_Destroy: Result = "Await Fire On And Destroy"; break;
    case Order_Join_Fleet: Result = "Join Fleet " + std::to_string(Param_Word); break;
    case Order_Jettison_Cargo: Result = "Jettison Cargo"; break;
    case Order_Scrap_Facility: Result = "Scrap Facility"; break;
    case Order_Cloak: Result = "Cloak"; break;
    case Order_Decloak: Result = "Decloak"; break;
    case Order_Retrofit: {
      if (const TVehicle_Design* Design = Vehicle_Designs.Get_Design(Param_Word))
        Result = "Retrofit to " + Design->Get_Name() + " class";
      break;
    }
    case Order_Use_Component: Result = "Use Component"; break;
    case Order_Use_Facility: Result = "Use Facility"; break;
    case Order_Create_Nebulae: Result = "Create Nebulae"; break;
    case Order_Destroy_Nebulae: Result = "Destroy Nebulae"; break;
    case Order_Create_Black_Hole: Result = "Create Black Hole"; break;
    case Order_Destroy_Black_Hole: Result = "Destroy Black Hole"; break;
    case Order_Abandon_Planet: Result = "Abandon Planet"; break;
    case Order_Convert_Resources: Result = "Convert Resources"; break;
    case Order_Stellar_Construction: Result = "Stellar Construction"; break;
    default: break;
  }
}

std::string TOrder::Get_Text() const {
  std::string Result;
  Get_Text(Result);
  return Result;
}

// The range test works because the four seek codes, 10 to 13, stand side by side.
bool TOrder::Is_Seek_Order() const { return Op >= Order_Seek_To && Op <= Order_Minister_Seek_After; }

// --- TOrders_List -------------------------------------------------------------------

TOrders_List::~TOrders_List() { Live_Seek_Afters.fetch_sub(Seek_Afters, std::memory_order_relaxed); }

// Relaxed order is enough because the total is a bare counter: no other data is published or read
// on the strength of it.
int64_t TOrders_List::Seek_After_Total() { return Live_Seek_Afters.load(std::memory_order_relaxed); }

// Head_Of sets bit 32, so 0 can stand for an empty queue. A warp order (op 3) with its other
// fields 0 packs to 4294967296 + 50331648 = 4345298944. The parameter word and text are not
// packed, so a new first order that differs only in those is not reported.
void TOrders_List::Note_First() {
  const uint64_t Head = Items.empty() ? 0 : Head_Of(*Items.front());
  if (Head == First_Head) return;
  // Stored before the report, so a holder that asks First_Order_Head during the call gets the new
  // value.
  First_Head = Head;
  if (Holder != nullptr) Holder->Report_First_Order_Change();
}

// Takes ownership. The order must be filled in beforehand, since its Op is counted here and its
// head may be packed at once. Only an append to an empty queue changes the first order, hence the
// size test at the end.
void TOrders_List::Append(std::unique_ptr<TOrder> Order) {
  if (Is_Seek_After_Op(Order->Op)) {
    ++Seek_Afters;
    Live_Seek_Afters.fetch_add(1, std::memory_order_relaxed);
  }
  Items.push_back(std::move(Order));
  if (Items.size() == 1) Note_First();
}

// Index is 0-based and unchecked; callers test the position first. The op is read before the
// removal, which frees the order.
void TOrders_List::Erase(size_t Index) {
  if (Is_Seek_After_Op(Items[Index]->Op)) {
    --Seek_Afters;
    Live_Seek_Afters.fetch_sub(1, std::memory_order_relaxed);
  }
  Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(Index));
  if (Index == 0) Note_First();
}

void TOrders_List::Erase_All() {
  Items.clear();
  // The queue's whole share leaves the total in one step, so this must come before Seek_Afters is
  // set to 0.
  Live_Seek_Afters.fetch_sub(Seek_Afters, std::memory_order_relaxed);
  Seek_Afters = 0;
  Note_First();
}

TOrder* TOrders_List::Get_Order(uint16_t Position) const {
  if (Position < 1 || Position > Count()) return nullptr;
  return Items[Position - 1u].get();
}

void TOrders_List::Add_Order(uint8_t Op, uint8_t System, uint8_t Sector, uint8_t Param_Byte, uint16_t Param_Word,
                             const std::string& Text) {
  auto Order = std::make_unique<TOrder>();
  Order->Op = Op;
  Order->Target_System = System;
  Order->Target_Sector = Sector;
  Order->Param_Byte = Param_Byte;
  Order->Param_Word = Param_Word;
  Order->Text = Text;
  Append(std::move(Order));
}

void TOrders_List::Add_Order_Copy(const TOrder& Order) {
  auto Copy = std::make_unique<TOrder>();
  Copy->Assign(Order);
  Append(std::move(Copy));
}

void TOrders_List::Delete_Order(uint16_t Position) {
  if (Position < 1 || Position > Count()) return;
  Erase(Position - 1u);
  Check_Current();
}

// Done and the holder are left as they are; only the items, Repeat and Current are reset.
void TOrders_List::Clear_Orders() {
  Erase_All();
  Repeat = false;
  Current = 1;
}

void TOrders_List::Assign(const TOrders_List& Other) {
  // Without this test, assigning a queue to itself would delete the orders it is about to copy.
  if (&Other == this) return;
  Clear_Orders();
  Repeat = Other.Repeat;
  Current = Other.Current;
  // The copies go in through Append, so the counts and the first head are rebuilt rather than
  // taken from the other queue. Done and Holder stay this queue's own.
  for (const auto& Order : Other.Items) Add_Order_Copy(*Order);
}

void TOrders_List::Set_Repeat(bool On) {
  Repeat = On;
  Current = 1;
}

void TOrders_List::Advance() {
  // In 32 bits, so a current index of 65535 wraps to 1 like any other.
  const int32_t Next = Current + 1;
  // With 3 orders the index runs 1, 2, 3, 1. On an empty queue Next is 2, which is beyond 0, so it
  // stays 1.
  Current = Next > Count() ? 1 : static_cast<uint16_t>(Next);
}

bool TOrders_List::Has_Order_Op(uint8_t Op) const {
  for (const auto& Order : Items)
    if (Order->Op == Op) return true;
  return false;
}

// The parameter word means different things for different ops (object, waypoint, fleet, design),
// so an equal id counts only together with an equal op.
bool TOrders_List::Has_Order_For_Target(uint8_t Op, uint16_t Id) const {
  for (const auto& Order : Items)
    if (Order->Op == Op && Order->Param_Word == Id) return true;
  return false;
}

bool TOrders_List::Is_Sentry() const { return !Items.empty() && Items.front()->Op == Order_Sentry; }

void TOrders_List::Remove_Leading_Sentry() {
  if (Is_Sentry()) Delete_Order(1);
}

void TOrders_List::Remove_Leading_Seek() {
  if (Items.empty()) return;
  const uint8_t Op = Items.front()->Op;
  // Only the ministers' codes are dropped; a seek order placed by a player (10 or 11) stays at the
  // front.
  if (Op == Order_Minister_Seek_To || Op == Order_Minister_Seek_After) Delete_Order(1);
}

void TOrders_List::Get_Text(std::string& Result) const {
  if (Items.empty()) {
    Result = Repeat ? "REPEAT ORDERS" : "None";
    return;
  }
  Result.clear();
  // For "Warp" and "Sentry" in repeat mode with Current 2 the result is "Warp, [Sentry], REPEAT
  // ORDERS".
  for (int32_t I = 1; I <= Count(); ++I) {
    if (I > 1) Result += ", ";
    const std::string Text = Items[static_cast<size_t>(I - 1)]->Get_Text();
    if (Repeat && I == Current)
      Result += "[" + Text + "]";
    else
      Result += Text;
  }
  if (Repeat) Result += ", REPEAT ORDERS";
}

std::string TOrders_List::Get_Text() const {
  std::string Result;
  Get_Text(Result);
  return Result;
}

void TOrders_List::Remove_Invalid_Target_Orders(uint8_t Owner, bool Is_Drone_Group) {
  // Spares the walk and its object lookups for a queue with nothing to examine.
  if (Seek_Afters == 0) return;
  // An index walk: after a removal the order that moved up is examined next.
  int32_t I = 1;
  while (I <= Count()) {
    const TOrder& Order = *Items[static_cast<size_t>(I - 1)];
    if (!Is_Seek_After_Op(Order.Op)) {
      ++I;
      continue;
    }
    TSpace_Object* Target = Space_Object_List().Get_Object(Order.Param_Word);
    // Ids can be reused, so finding an object is not enough: its name must still be the one stored
    // with the order. The null test comes first and guards the two calls after it.
    bool Invalid = !Target || Target->Is_Unused() || Target->Get_Name() != Order.Text;
    // Drones do not seek their own empire's objects, nor planets nobody lives on.
    if (!Invalid && Is_Drone_Group)
      Invalid = Target->Get_Owner() == Owner ||
                (Target->Get_Object_Type() == Object_Type_Planet && !Target->Get_Planet_Owner());
    if (Invalid)
      Delete_Order(static_cast<uint16_t>(I));
    else
      ++I;
  }
}

bool TOrders_List::Write_To_Stream(TStream_Writer& Writer) const {
  // The count is stored as a word. The test stands before the first write, so a queue that is too
  // long leaves nothing half written in the stream.
  if (Items.size() > 65535) throw EWriteError("Too many orders in one queue");
  Write_Word(Writer, static_cast<uint16_t>(Items.size()));
  Write_Boolean(Writer, Repeat);
  Write_Word(Writer, Current);
  bool Result = true;
  for (const auto& Order : Items)
    if (!Order->Write_To_Stream(Writer)) Result = false;
  return Result;
}

bool TOrders_List::Read_From_Stream(TStream_Reader& Reader) {
  const uint16_t N = Read_Word(Reader);
  const bool Read_Repeat = Read_Boolean(Reader);
  const uint16_t Read_Current = Read_Word(Reader);
  // Comes before the reserve, so the count is checked against the smallest record size before
  // memory is set aside for it: 1000 orders stand for at least 6000 bytes.
  Reader.Check_Count(N, Min_Order_Record_Size);
  // The orders gather here while the stream can still raise an error; until the loop has ended the
  // queue itself is untouched.
  std::vector<std::unique_ptr<TOrder>> Read;
  Read.reserve(N);
  bool Result = true;
  for (uint16_t I = 0; I < N; ++I) {
    TOrder Order;
    if (!Order.Read_From_Stream(Reader)) Result = false;
    auto Copy = std::make_unique<TOrder>();
    Copy->Assign(Order);
    Read.push_back(std::move(Copy));
  }
  // Clear_Orders resets Repeat and Current, so the values read are set after it, and Check_Current
  // needs the new count, so it comes last. A holder may be told twice: when the old first order
  // goes and when the new one arrives.
  Clear_Orders();
  for (auto& Order : Read) Append(std::move(Order));
  Repeat = Read_Repeat;
  Current = Read_Current;
  Check_Current();
  return Result;
}

void TOrders_List::Check_Current() {
  // After the last of 3 orders is deleted with Current 3, the count is 2 and Current becomes 1. An
  // empty queue also ends at 1.
  if (Current < 1 || Current > Count()) Current = 1;
}
