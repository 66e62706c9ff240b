/*
 * Reads a lesson text into CSVInstruction rows. Both public parsers drop the header lines, log the
 * remaining body and pass it to Parse, which cuts it at '#' alone and assigns each piece to a
 * field by its position. Line breaks do not separate rows; they are merely trimmed from around
 * state and input names. The rows land in one shared list, emptied before each parse and again if
 * a field cannot be read.
 */
#include "lessons/CSVParser.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Tarsel {

namespace {

engine::WorldLocal<std::vector<CSVInstruction>> m_parsedInstructions;

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Turns one piece into an enum value or throws, naming the piece's index counted from 0 over the
// whole body: index 6 is the input of the second row. A blank piece throws too, so an empty body
// fails at index 0 instead of giving an empty list.
template <engine::NamedEnum E>
E ReadEnum(std::string_view piece, std::size_t index) {
    const std::string_view name = Trim(piece);
    std::optional<E> value = name.empty() ? std::nullopt : engine::EnumParse<E>(name, true);
    if (!value) {
        throw CSVParseError("Lesson text: field " + std::to_string(index) + " [" +
                            std::string(piece) + "] is not a " + engine::EnumInfo<E>().fullName);
    }
    return *value;
}

// Drops every '$' but trims nothing, so spaces and line breaks inside a condition or behaviour
// survive.
std::string WithoutTextChar(std::string_view piece) {
    std::string text;
    for (char c : piece) {
        if (c != CSVParser::textChar) {
            text += c;
        }
    }
    return text;
}

}  // namespace

std::vector<CSVInstruction>& CSVParser::ParseFromString(std::string_view learningClass) {
    m_parsedInstructions.Get().clear();
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= learningClass.size()) {
        std::size_t end = learningClass.find('\n', start);
        if (end == std::string_view::npos) {
            end = learningClass.size();
        }
        std::string_view line = learningClass.substr(start, end - start);
        // A blank line of a text written with CR LF holds only its CR: as empty as any other.
        if (!line.empty() && line != "\r") {
            lines.push_back(line);
        }
        start = end + 1;
    }
    std::string body;
    // Blank lines are gone by now, so the headers are the first two non-blank lines;
    // ParseFromFilePath counts raw lines instead.
    for (std::size_t i = linesToIgnore; i < lines.size(); ++i) {
        body += lines[i];
        body += '\n';
    }
    engine::Log::Info(body);
    return Parse(body);
}

std::vector<CSVInstruction>& CSVParser::ParseFromFilePath(const std::filesystem::path& filePath) {
    // Cleared before the open can fail, so that the throw below leaves no rows of an earlier
    // lesson.
    m_parsedInstructions.Get().clear();
    std::ifstream file(filePath, std::ios::binary);
    if (!file) {
        throw CSVParseError("Lesson text: cannot read " + filePath.string());
    }
    std::string line;
    for (int i = 0; i < linesToIgnore && std::getline(file, line); ++i) {
    }
    std::ostringstream rest;
    rest << file.rdbuf();
    const std::string body = rest.str();
    engine::Log::Info(body);
    return Parse(body);
}

std::vector<CSVInstruction>& CSVParser::Parse(const std::string& body) {
    std::vector<CSVInstruction>& list = m_parsedInstructions.Get();
    list.clear();
    std::vector<std::string_view> pieces;
    const std::string_view text(body);
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(spaceChar, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    try {
        CSVInstruction row;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            switch (i % 5) {
                case 0:
                    row.CurrentState(ReadEnum<ESMState>(pieces[i], i));
                    break;
                case 1:
                    row.InputEnum(ReadEnum<EInput>(pieces[i], i));
                    break;
                case 2: {
                    std::string condition = WithoutTextChar(pieces[i]);
                    row.InputConditionString(condition.empty() ? "()" : std::move(condition));
                    break;
                }
                case 3:
                    row.BehaviourLuaString(WithoutTextChar(pieces[i]));
                    break;
                default:
                    row.NextState(ReadEnum<ESMState>(pieces[i], i));
                    // A row is stored only with its fifth piece: seven pieces give one row, and
                    // the last two are read but not kept.
                    list.push_back(row);
                    row = CSVInstruction();
                    break;
            }
        }
    } catch (...) {
        // Without this, the rows before the bad field would stay in the shared list.
        list.clear();
        throw;
    }
    return list;
}

}  // namespace Tarsel
