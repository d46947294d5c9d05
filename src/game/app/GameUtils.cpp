/*
 * Cuts delimited text into fields and pushes one z-order down a node tree.
 */
#include "game/app/GameUtils.h"

#include "engine/scene/Node.h"

GameUtils* GameUtils::getInstance() {
  static GameUtils* instance = new GameUtils();
  return instance;
}

std::vector<std::string> GameUtils::split(const std::string& text, char delimiter) const {
  // A text of n characters has at most n + 1 fields, so this limit never cuts.
  return split(text, delimiter, text.size() + 1);
}

std::vector<std::string> GameUtils::split(const std::string& text, char delimiter, size_t maxFields) const {
  std::vector<std::string> fields;
  size_t start = 0;
  // With a limit of 3, "a;b;c;d" stops after a and b, and the rest, "c;d", becomes the last field.
  for (size_t found = text.find(delimiter); found != std::string::npos && fields.size() + 1 < maxFields;
       found = text.find(delimiter, start)) {
    fields.push_back(text.substr(start, found - start));
    start = found + 1;
  }
  fields.push_back(text.substr(start));
  return fields;
}

void GameUtils::setGlobalZOrderRecursive(eng::Node* node, float globalZOrder) {
  if (!node) return;
  node->setGlobalZOrder(globalZOrder);
  for (eng::Node* child : node->getChildren()) setGlobalZOrderRecursive(child, globalZOrder);
}
