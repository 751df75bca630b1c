#pragma once
// The host's checks of the passwords players prove their seats with.
//
// Each check compares the password with the seat's stored hash, which is
// slow on purpose (a fraction of a second), so it runs on a thread of its
// own beside the window's event loop, one check at a time, and the window
// goes on drawing and answering while it runs. Checks are also spaced out,
// so that a guesser who takes a new address for every try (and so never
// meets the growing wait an address earns by wrong passwords) still guesses
// slowly: they start at most a few a second in all, and a few seconds apart
// for one seat. The spacing is flat, never growing, so a seat's own player
// behind a guesser waits seconds, not minutes; and a proof from the address
// the seat was last taken from goes first. Places in the queue are kept per
// seat, one of them always free for a proof from the seat's last address,
// so strangers' proofs never keep a seat's own player out of it.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class QObject;
class QTimer;

// One proof to check: a password opened from a proof that answered the
// challenge out to its address, and the seat it claims.
struct TPassword_Check {
  std::string Address;
  // The name the proof claims the seat by, as the player typed it.
  std::string Name;
  int32_t Seat = 0;
  // The seat's stored hash, and the password to compare with it.
  std::string Hash;
  std::string Password;
  // The proof comes from the address the seat was last taken from.
  bool From_Seat_Address = false;
};

// Which check may start when: no threads, no clock of its own, so its rules
// can be read off with any times.
class TPassword_Check_Schedule {
public:
  using TClock = std::chrono::steady_clock;
  // Between the starts of two checks of one seat.
  static constexpr auto Seat_Spacing = std::chrono::seconds(2);
  // Between the starts of any two checks: at most four a second.
  static constexpr auto Start_Spacing = std::chrono::milliseconds(250);
  // Checks waiting at once from addresses other than their seat's last
  // one, in all and for one seat (each answered a challenge, and challenges
  // out at once are limited too); a proof from the seat's last address has
  // a place of its own beyond them.
  static constexpr size_t Max_Waiting = 64;
  static constexpr size_t Max_Waiting_Per_Seat = 4;
  // The longest a seat's own player (a proof from its last address) waits
  // for his check to start: his seat's spacing after a stranger's check,
  // then the spacing in all. His answer follows within the check itself.
  static constexpr auto Own_Player_Wait = Seat_Spacing + Start_Spacing;

  // False (nothing kept) when a check from the same address waits, or the
  // places it may take are full: for a proof from its seat's last address,
  // the seat's own place; for any other, the seat's places and those in all.
  bool Add(TPassword_Check Check);
  // The check that may start now, marked started: of the seats whose
  // spacing has passed, a proof from its seat's own address first, else
  // the one that came first. None while the spacing in all has not passed.
  std::optional<TPassword_Check> Take(TClock::time_point Now);
  // When the next waiting check may start; Now or earlier when one may
  // start at once. Meaningless while none waits.
  TClock::time_point Next_Start(TClock::time_point Now) const;
  bool Waiting_From(const std::string& Address) const;
  size_t Waiting() const { return Queue.size(); }
  // Every waiting check dropped, its password wiped.
  void Clear();

private:
  TClock::time_point Seat_Free_At(const std::string& Seat_Key) const;
  std::deque<TPassword_Check> Queue;
  // When each seat's last check started, by the seat's folded name.
  std::map<std::string, TClock::time_point> Seat_Started;
  std::optional<TClock::time_point> Last_Start;
};

// The checks themselves: the schedule above, a thread that runs one check
// at a time, and the answers handed back on the thread that made this
// object, through its event loop.
class THost_Password_Checks {
public:
  struct TResult {
    std::string Address;
    std::string Name;
    int32_t Seat = 0;
    bool Right = false;
  };
  explicit THost_Password_Checks(std::function<void(const TResult&)> On_Result);
  // Waits for a check under way (a fraction of a second); the rest are
  // dropped unanswered.
  ~THost_Password_Checks();
  THost_Password_Checks(const THost_Password_Checks&) = delete;
  THost_Password_Checks& operator=(const THost_Password_Checks&) = delete;

  // False when it cannot wait (see the schedule's Add).
  bool Add(TPassword_Check Check);
  // A check of a proof from the address waits or runs.
  bool Busy_With(const std::string& Address) const;

private:
  void Start_Next();
  void Finished(const TResult& Result);
  void Work();

  std::function<void(const TResult&)> On_Result;
  TPassword_Check_Schedule Schedule;
  std::unique_ptr<QObject> Receiver;
  QTimer* Wake = nullptr;
  std::string Running_Address;
  bool Running = false;

  std::mutex Lock;
  std::condition_variable Signal;
  std::optional<TPassword_Check> Job;
  bool Stopping = false;
  std::thread Worker;
};
