/*
 * Models a property list as a tree in which each node holds a scalar or a pointer to a container
 * of further nodes. The implicit constructors let plain C++ values serve as nodes.
 */
#pragma once
// Writes XML property lists. Dictionaries keep keys sorted, so the same
// content gives the same bytes.

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace assetc {

struct PlistNode;
using PlistDict = std::map<std::string, PlistNode>;
using PlistArray = std::vector<PlistNode>;

// Containers sit behind shared_ptr, so copying a node shares its dictionary or array: a change
// through one copy shows in the other.
struct PlistNode {
  std::variant<std::string, long long, double, bool, std::shared_ptr<PlistDict>, std::shared_ptr<PlistArray>> value;

  PlistNode() : value(std::string()) {}
  // Without this overload a string literal would turn into a bool, since that built-in conversion
  // beats the one to std::string.
  PlistNode(const char* s) : value(std::string(s)) {}
  PlistNode(std::string s) : value(std::move(s)) {}
  PlistNode(int i) : value(static_cast<long long>(i)) {}
  PlistNode(long long i) : value(i) {}
  PlistNode(double d) : value(d) {}
  PlistNode(bool b) : value(b) {}
  PlistNode(PlistDict d) : value(std::make_shared<PlistDict>(std::move(d))) {}
  PlistNode(PlistArray a) : value(std::make_shared<PlistArray>(std::move(a))) {}
};

std::string writePlist(const PlistNode& root);
std::string escapeXml(const std::string& text);

}  // namespace assetc
