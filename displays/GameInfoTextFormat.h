#pragma once

#include <string>

namespace Tarsel {

struct GameInfo;

// The one-line description of a game ("Valuable MEDAL Front 9"), shown on the information
// panels and stored with saved games. One formatter per kind of game; the family is small enough
// to live together.
class GameInfoTextFormat {
public:
    virtual ~GameInfoTextFormat() = default;
    virtual std::string GetGameInfoText(const GameInfo& gi) const;
    // The description of the current game, by its formatter; empty without a game.
    static std::string GetGameInfoText();

protected:
    // The untranslated key of the kind of game ("Online", "Vs. Club Pro", ...), empty for none.
    static const char* KindKey(const GameInfo& gi);
};

// Stroke games: the kind, then the scoring mode outside practice.
class GameInfoTextFormatBase : public GameInfoTextFormat {
public:
    std::string GetGameInfoText(const GameInfo& gi) const override;

protected:
    static std::string ScoringSuffix(const GameInfo& gi);
};

class GameInfoTextFormatGC : public GameInfoTextFormatBase {
public:
    std::string GetGameInfoText(const GameInfo& gi) const override;
};

class GameInfoTextFormatMG : public GameInfoTextFormatBase {
public:
    std::string GetGameInfoText(const GameInfo& gi) const override;
};

class GameInfoTextFormatPG : public GameInfoTextFormatMG {
public:
    std::string GetGameInfoText(const GameInfo& gi) const override;
};

class GameInfoTextFormatZELK : public GameInfoTextFormat {
public:
    std::string GetGameInfoText(const GameInfo& gi) const override;
};

}  // namespace Tarsel
