/*
 * Verifies players' passwords one at a time on a worker thread, so the thread that owns the object
 * never waits for a hash. Add queues a check in the schedule, and Start_Next takes the next one
 * due and hands it over in Job, which with Stopping is guarded by Lock. Work verifies it and posts
 * the result back to the owner's thread, where Finished calls the handler and starts the next. The
 * schedule and the Running fields are used on the owner's thread only, without a lock.
 */
#include "setup/HostPasswordChecks.h"

#include <sodium.h>

#include <QMetaObject>
#include <QObject>
#include <QTimer>

#include <algorithm>

#include "foundation/GameOptions.h"
#include "foundation/Globals.h"
#include "setup/TcpIpFunctions.h"

namespace {

// One seat however its name was typed, as the host seats names.
std::string Seat_Key(const TPassword_Check& Check) { return Folded_Player_Name(Check.Name); }

// sodium_memzero is not optimised away; clear alone would leave the characters in the buffer.
void Wipe(std::string& Text) {
  if (!Text.empty()) sodium_memzero(Text.data(), Text.size());
  Text.clear();
}

}  // namespace

// --- the schedule --------------------------------------------------------------------------------------

bool TPassword_Check_Schedule::Add(TPassword_Check Check) {
  const std::string Key = Seat_Key(Check);
  size_t Others = 0;
  size_t Seat_Others = 0;
  bool Own_Taken = false;
  for (const TPassword_Check& Waiting : Queue) {
    const bool Same_Seat = Seat_Key(Waiting) == Key;
    if (Waiting.From_Seat_Address) {
      Own_Taken = Own_Taken || Same_Seat;
    } else {
      ++Others;
      if (Same_Seat) ++Seat_Others;
    }
  }
  // A check from the seat's own address is refused only when another such check for that seat
  // waits, so strangers filling the queue cannot shut it out. The others share a total limit and a
  // limit per seat.
  const bool Room = Check.From_Seat_Address ? !Own_Taken : Others < Max_Waiting && Seat_Others < Max_Waiting_Per_Seat;
  if (!Room || Waiting_From(Check.Address)) {
    Wipe(Check.Password);
    return false;
  }
  Queue.push_back(std::move(Check));
  return true;
}

bool TPassword_Check_Schedule::Waiting_From(const std::string& Address) const {
  return std::any_of(Queue.begin(), Queue.end(), [&](const TPassword_Check& C) { return C.Address == Address; });
}

// A seat never checked gives the earliest possible time, so it counts as free at once.
TPassword_Check_Schedule::TClock::time_point TPassword_Check_Schedule::Seat_Free_At(const std::string& Key) const {
  const auto Started = Seat_Started.find(Key);
  return Started == Seat_Started.end() ? TClock::time_point::min() : Started->second + Seat_Spacing;
}

// With seats free at 10 s and 12 s and the last start allowing another at 11 s, the result is 11
// s.
TPassword_Check_Schedule::TClock::time_point TPassword_Check_Schedule::Next_Start(TClock::time_point Now) const {
  auto Soonest = TClock::time_point::max();
  for (const TPassword_Check& Check : Queue) Soonest = std::min(Soonest, Seat_Free_At(Seat_Key(Check)));
  if (Last_Start) Soonest = std::max(Soonest, *Last_Start + Start_Spacing);
  return Queue.empty() ? Now : Soonest;
}

std::optional<TPassword_Check> TPassword_Check_Schedule::Take(TClock::time_point Now) {
  if (Last_Start && Now < *Last_Start + Start_Spacing) return std::nullopt;
  auto Chosen = Queue.end();
  for (auto It = Queue.begin(); It != Queue.end(); ++It) {
    if (Now < Seat_Free_At(Seat_Key(*It))) continue;
    // The oldest due check is taken unless a due one from its seat's own address waits behind it.
    if (Chosen == Queue.end() || (It->From_Seat_Address && !Chosen->From_Seat_Address)) Chosen = It;
    if (Chosen->From_Seat_Address) break;
  }
  if (Chosen == Queue.end()) return std::nullopt;
  TPassword_Check Check = std::move(*Chosen);
  Queue.erase(Chosen);
  Seat_Started[Seat_Key(Check)] = Now;
  Last_Start = Now;
  return Check;
}

// The start times stay, so emptying the queue does not shorten the spacing.
void TPassword_Check_Schedule::Clear() {
  for (TPassword_Check& Check : Queue) Wipe(Check.Password);
  Queue.clear();
}

// --- the checks ------------------------------------------------------------------------------------------

THost_Password_Checks::THost_Password_Checks(std::function<void(const TResult&)> Result_Handler)
    : On_Result(std::move(Result_Handler)), Receiver(std::make_unique<QObject>()) {
  Wake = new QTimer(Receiver.get());
  Wake->setSingleShot(true);
  QObject::connect(Wake, &QTimer::timeout, Receiver.get(), [this] { Start_Next(); });
  Worker = std::thread([this] { Work(); });
}

// A verification under way is finished before join returns; a job not yet picked up is dropped and
// wiped here.
THost_Password_Checks::~THost_Password_Checks() {
  {
    std::lock_guard<std::mutex> Hold(Lock);
    Stopping = true;
  }
  Signal.notify_all();
  Worker.join();
  if (Job) Wipe(Job->Password);
  Schedule.Clear();
  // Answers already posted go with their receiver.
  Receiver.reset();
}

bool THost_Password_Checks::Add(TPassword_Check Check) {
  // Take removes a check from the schedule, so the running one's address has to be tested
  // separately.
  if (Busy_With(Check.Address)) {
    Wipe(Check.Password);
    return false;
  }
  if (!Schedule.Add(std::move(Check))) return false;
  Start_Next();
  return true;
}

bool THost_Password_Checks::Busy_With(const std::string& Address) const {
  return (Running && Running_Address == Address) || Schedule.Waiting_From(Address);
}

void THost_Password_Checks::Start_Next() {
  if (Running || Schedule.Waiting() == 0) return;
  const auto Now = TPassword_Check_Schedule::TClock::now();
  std::optional<TPassword_Check> Next = Schedule.Take(Now);
  if (!Next) {
    const auto Wait = std::chrono::ceil<std::chrono::milliseconds>(Schedule.Next_Start(Now) - Now);
    // Rounded up so the timer does not fire early; a wait over a minute wakes after 60000 ms and
    // is worked out again.
    Wake->start(static_cast<int>(std::clamp<int64_t>(Wait.count(), 1, 60000)));
    return;
  }
  Running = true;
  Running_Address = Next->Address;
  {
    std::lock_guard<std::mutex> Hold(Lock);
    Job = std::move(Next);
  }
  Signal.notify_all();
}

void THost_Password_Checks::Finished(const TResult& Result) {
  // Cleared before the handler runs, so it can add a check from the same address.
  Running = false;
  Running_Address.clear();
  // The handler may pump events (a turn sent to the seated player): the
  // next check may start meanwhile, and Start_Next then finds it running.
  if (On_Result) On_Result(Result);
  Start_Next();
}

void THost_Password_Checks::Work() {
  for (;;) {
    TPassword_Check Check;
    {
      std::unique_lock<std::mutex> Hold(Lock);
      Signal.wait(Hold, [this] { return Stopping || Job.has_value(); });
      if (Stopping) return;
      Check = std::move(*Job);
      Job.reset();
    }
    bool Right = false;
    try {
      Right = Verify_Password(Check.Hash, Check.Password);
    } catch (...) {
      // An exception leaving the thread would end the program, so a failed verification counts as
      // a wrong password.
      Right = false;
    }
    Wipe(Check.Password);
    TResult Result{Check.Address, Check.Name, Check.Seat, Right};
    // Queued to the receiver's thread; the destructor joins this thread
    // before the receiver goes, and Qt drops what is still queued for it.
    QMetaObject::invokeMethod(Receiver.get(), [this, Result] { Finished(Result); }, Qt::QueuedConnection);
  }
}
