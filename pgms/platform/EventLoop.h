#pragma once
// Timers and message pumping of the interface thread, in plain C++.
//
// Both need the interface's Qt application: without one (tests of the
// engine, the command-line host) a timer never fires and pumping does
// nothing.
#include <cstdint>
#include <functional>
#include <memory>

// Handles the events that are waiting (long work calls it now and then so
// the windows stay alive), then returns.
void Pump_Messages();

// A repeating timer: On_Timer runs every Interval milliseconds while it is
// enabled. It starts enabled with an interval of 1000 ms; an interval of 0
// or no handler stops it.
class TTimer {
public:
  TTimer();
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  bool Enabled() const { return Is_Enabled; }
  void Set_Enabled(bool Enabled);
  int32_t Interval() const { return Milliseconds; }
  // Restarts the count when it changes while the timer runs.
  void Set_Interval(int32_t Interval);
  void Set_On_Timer(std::function<void()> Handler);
  // The timer is counting (enabled, an interval, a handler, an application).
  bool Running() const;

private:
  void Update();
  struct TImpl;
  std::unique_ptr<TImpl> Impl;
  bool Is_Enabled = true;
  int32_t Milliseconds = 1000;
  std::function<void()> On_Timer;
};
