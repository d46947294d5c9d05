// The process's HTTP client, kept apart from HttpClient.cpp so that code
// using its own client and queue does not need the director.

#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"

namespace eng {

HttpClient* HttpClient::getInstance() {
  // Never destroyed: handlers may still be queued when the process ends.
  static HttpClient* instance = new HttpClient(Director::getInstance()->getMainThreadQueue());
  return instance;
}

}  // namespace eng
