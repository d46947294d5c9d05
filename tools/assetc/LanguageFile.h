#pragma once
// Language files: one JSON object of key -> text per language. The game
// looks every vehicle name up in each of them, so a missing one is an error.

#include <map>
#include <string>
#include <vector>

namespace assetc {

// The seventeen vehicle names, in list order; they are the keys every
// language file must hold.
const std::vector<std::string>& vehicleNames();

// Parses and checks a language file: valid JSON, an object, every value a
// non-empty string, and every key of requiredKeys present. Throws BuildError
// naming the file and the first fault.
std::map<std::string, std::string> readLanguageFile(const std::string& path,
                                                    const std::vector<std::string>& requiredKeys);
std::map<std::string, std::string> parseLanguageText(const std::string& text, const std::string& nameForErrors,
                                                     const std::vector<std::string>& requiredKeys);

}  // namespace assetc
