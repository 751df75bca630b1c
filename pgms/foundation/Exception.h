#pragma once
// Root of every error the engine raises (the class library's general
// exception): it carries the message text shown to the player.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};
