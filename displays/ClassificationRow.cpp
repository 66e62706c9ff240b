/*
 * Fills one ranking row by writing to the object's children by index, so the order of the children
 * in the scene is part of the contract. SetData walks them with `initialPosition` as a cursor,
 * which ends on the child holding the achievement marks, and SetAchievement relies on finding it
 * there. ResetValues and CleanColumns reuse the same member as their loop counter.
 */
#include "displays/ClassificationRow.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TextUtil.h"
#include "engine/ui/RichText.h"
#include "platform/FreeAnimations.h"
#include "round/GolfManager.h"

namespace Tarsel {

// Gives null for an index out of range, which lets the setters skip fields a row does not have.
engine::SceneObject* ClassificationRow::Child(int index) const {
    const auto& children = gameObject().children();
    if (index < 0 || index >= static_cast<int>(children.size())) {
        return nullptr;
    }
    return children[static_cast<std::size_t>(index)].get();
}

engine::RichText* ClassificationRow::Field(int index) const {
    engine::SceneObject* child = Child(index);
    return child != nullptr ? child->GetComponent<engine::RichText>() : nullptr;
}

void ClassificationRow::SetText(int fieldPos, const std::string& text) {
    if (engine::RichText* field = Field(fieldPos)) {
        field->overflowMode = engine::RichText::Overflow::Truncate;
        field->SetText(text);
    }
}

void ClassificationRow::Clean() {
    SortableTableRowBase::Clean();
    ResetValues();
}

void ClassificationRow::SetValues(int /*position*/, const ClassificationRowData& data) {
    // Uses the menu layout without animation; the rank shown comes from the data, not from the
    // position argument.
    SetData(data, false, false);
}

void ClassificationRow::SetData(const ClassificationRowData& data, bool inGame, bool animate) {
    // In game the fields start at child 0, otherwise at child 2. From 2 the order is rank 2, nick
    // 3, points 4 to 7, zelk 8, total 9 and marks 10; in game each index is two lower.
    const int base = inGame ? 0 : 2;
    initialPosition = base + 1;
    SetValue(base, data.ranking.position);
    SetValue(initialPosition++, data.nick, maxNickLength);
    for (int k = 0; k < 4; ++k) {
        const auto& points = data.ranking.points;
        // A missing score is written as 0, so a short list cannot leave an old value in the row.
        SetValue(initialPosition++,
                 k < static_cast<int>(points.size()) ? points[static_cast<std::size_t>(k)] : 0, 3);
    }
    SetValue(initialPosition++, data.ranking.zelk, 3);
    SetValue(initialPosition++, data.ranking.total, 3);
    const auto& achievements = data.ranking.achievements;
    // Must follow the field writes above, because the cursor has only now reached the marks'
    // child.
    for (int k = 0; k < 4; ++k) {
        SetAchievement(k,
                       k < static_cast<int>(achievements.size())
                           ? achievements[static_cast<std::size_t>(k)]
                           : 0,
                       animate);
    }
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->mainMenu) {
        if (background) {
            background->SetColor(backgroundActiveColor);
        }
        if (flagIcon) {
            flagIcon->gameObject().SetActive(false);
            if (flags.size() > 1) {
                flagIcon->SetSprite(flags[1]);
            }
        }
    }
}

void ClassificationRow::SetValue(int fieldPos, int value) {
    SetText(fieldPos, std::to_string(value));
}

void ClassificationRow::SetValue(int fieldPos, const std::string& value, int length) {
    // The clamp matters because a negative length cast to size_t would become huge and keep the
    // whole text; this way it gives an empty one.
    SetText(fieldPos, value.substr(0, static_cast<std::size_t>(std::max(length, 0))));
}

void ClassificationRow::SetValue(int fieldPos, int value, int length) {
    // Builds the pattern from the length: 3 gives "{0:D3}".
    SetText(fieldPos, engine::Format("{0:D" + std::to_string(length) + "}", value));
}

void ClassificationRow::SetAchievement(int fieldPos, int value, bool animate) {
    engine::SceneObject* marks = Child(initialPosition);
    if (marks == nullptr || fieldPos < 0 ||
        fieldPos >= static_cast<int>(marks->children().size())) {
        return;
    }
    engine::SceneObject& mark = *marks->children()[static_cast<std::size_t>(fieldPos)];
    // Exactly 1 counts as earned; any other value hides the mark.
    const bool shown = value == 1;
    // Activated before the animation is started on it.
    mark.SetActive(shown);
    if (shown && animate) {
        if (auto* pop = mark.GetComponent<SmashAnimation>()) {
            pop->Play();
        }
    }
}

void ClassificationRow::EnableAllFields(bool active) {
    for (const auto& child : gameObject().children()) {
        child->SetActive(active);
    }
}

void ClassificationRow::EnableField(int index, bool active) {
    if (engine::SceneObject* child = Child(index)) {
        child->SetActive(active);
    }
}

void ClassificationRow::ResetValues() {
    // Clears children 2 to 9 and then the marks at 10, which matches the menu layout and not the
    // in-game one.
    initialPosition = 2;
    finalPosition = 10;
    for (; initialPosition < finalPosition; ++initialPosition) {
        SetText(initialPosition, "");
    }
    if (engine::SceneObject* marks = Child(10)) {
        for (const auto& mark : marks->children()) {
            mark->SetActive(false);
        }
    }
    if (background) {
        background->SetColor(backgroundInactiveColor);
    }
    if (flagIcon) {
        flagIcon->gameObject().SetActive(false);
    }
}

void ClassificationRow::CleanColumns(const std::string& /*clubs*/, const std::string& scoreType) {
    // The comparison ignores case, so "Distance" matches too; other score types leave the row as
    // it is.
    if (engine::text::ToLowerAscii(scoreType) != "distance") {
        return;
    }
    // Blanks the four points and zelk, keeping rank, nick and total. The cursor is left at 9, so
    // SetData must run again before SetAchievement is used.
    for (initialPosition = 4; initialPosition <= 8; ++initialPosition) {
        SetText(initialPosition, "");
    }
}

}  // namespace Tarsel
