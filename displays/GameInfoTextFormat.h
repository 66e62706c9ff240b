#pragma once

#include <string>

namespace Tarsel {

struct GameInfo;

// The one-line description of a game ("Valuable MEDAL Front 9"), shown on the information
// panels and stored with saved games. This formatter gives the kind of game; one formatter per
// mode adds what that mode's games differ by.
class GameInfoTextFormat {
public:
    virtual ~GameInfoTextFormat() = default;
    virtual std::string GetGameInfoText(const GameInfo& gi) const;
    // The description of the current game, by its mode's formatter; empty without a game.
    static std::string GetGameInfoText();

protected:
    // The untranslated key of the kind of game ("Online", "Vs. Club Pro", ...), empty for none.
    static const char* KindKey(const GameInfo& gi);
    static std::string Tr(const char* key);
};

}  // namespace Tarsel
