#pragma once
// An event raised by code under a name, carrying a string.

#include <string>

#include "engine/event/Event.h"

namespace eng {

class EventCustom : public Event {
 public:
  EventCustom(std::string name, std::string data)
      : Event(Type::Custom), _name(std::move(name)), _data(std::move(data)) {}

  const std::string& getEventName() const { return _name; }
  const std::string& getData() const { return _data; }
  // The data as a C string, for handlers that parse it with the C library.
  const char* getUserData() const { return _data.c_str(); }

 private:
  std::string _name;
  std::string _data;
};

}  // namespace eng
