/*
 * Keeps a QTimer in step with the three settings of TTimer: each setter stores its value and then
 * calls Update, the one place that starts the timer.
 */
#include "platform/EventLoop.h"

#include <QCoreApplication>
#include <QTimer>

void Pump_Messages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

struct TTimer::TImpl {
  QTimer Timer;
};

TTimer::TTimer() : Impl(std::make_unique<TImpl>()) {
  QObject::connect(&Impl->Timer, &QTimer::timeout, [this]() {
    // The handler may free or change the timer: call a copy.
    std::function<void()> Handler = On_Timer;
    if (Handler) Handler();
  });
}

TTimer::~TTimer() = default;

void TTimer::Set_Enabled(bool Enabled) {
  Is_Enabled = Enabled;
  Update();
}

void TTimer::Set_Interval(int32_t Interval) {
  if (Interval == Milliseconds) return;
  Milliseconds = Interval;
  // Update leaves an active timer alone, so without this stop a change from 1000 to 250 would be
  // stored while the timer kept firing every 1000 ms.
  Impl->Timer.stop();
  Update();
}

void TTimer::Set_On_Timer(std::function<void()> Handler) {
  On_Timer = std::move(Handler);
  Update();
}

bool TTimer::Running() const { return Impl->Timer.isActive(); }

void TTimer::Update() {
  const bool Run = Is_Enabled && Milliseconds > 0 && On_Timer && QCoreApplication::instance();
  if (!Run) {
    Impl->Timer.stop();
  } else if (!Impl->Timer.isActive()) {
    Impl->Timer.start(Milliseconds);
  }
}
