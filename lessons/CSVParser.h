#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lessons/CSVInstruction.h"

namespace Tarsel {

// A lesson text that cannot be read: the lesson does not start.
class CSVParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns a lesson text (two header lines, then fields separated by '#', five to a row: current
// state, input, condition, behaviour, next state) into rows.
class CSVParser {
public:
    static constexpr char spaceChar = '#';
    static constexpr char textChar = '$';
    static constexpr int linesToIgnore = 2;

    // Every parse fills and returns the one shared list; a caller that keeps rows across two
    // parses copies them. Throws CSVParseError (the list is then empty).
    static std::vector<CSVInstruction>& ParseFromString(std::string_view learningClass);
    static std::vector<CSVInstruction>& ParseFromFilePath(const std::filesystem::path& filePath);

private:
    static std::vector<CSVInstruction>& Parse(const std::string& body);
};

}  // namespace Tarsel
