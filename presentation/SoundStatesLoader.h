#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "presentation/SoundSM.h"

namespace Tarsel {

// Tells whether some voice can say a clip name.
using ClipKnown = std::function<bool(const std::string&)>;

// Reads commentary states from JSON texts, one state per text named by its first member: the
// concrete class ("class"), its clip lists ("clips": list name -> clip names), single clips
// ("clip"), values ("values"), ranges ("ranges": name -> [low, high]) and links to other states
// ("links": field -> state name). A clip name that `known` rejects is dropped from its list with
// a warning naming it; a text that does not parse, an unknown class or field is reported in the
// library's errors and loses nothing else.
void LoadSoundStates(SoundStates& library,
                     const std::vector<std::pair<std::string, std::string>>& texts,
                     const ClipKnown& known);

// The director's own configuration: which loaded states serve as its before-hit states
// ("_notGreenState", "_greenState", "_bunkerState") and its prompt timings.
void ConfigureSoundSM(SoundSM& director, const std::string& text);

// The game's commentary: the voices' clip packs by language (voice -> language -> clip names),
// the states and the director's configuration, as authored for the game.
struct CommentaryData {
    std::string packs;
    std::vector<std::pair<std::string, std::string>> states;
    std::string director;
};
const CommentaryData& GameCommentaryData();

}  // namespace Tarsel
