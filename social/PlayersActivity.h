#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Response.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/net/Record.h"
#include "platform/MenuBase.h"
#include "platform/SortableTableBase.h"
#include "platform/SpriteSelector.h"

namespace engine {
class RectTransform;
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

ENGINE_ENUM(ActivityType, "Tarsel.ActivityType", Achievement, TournamentWin, GameWin)

// One entry of the feed the service compiles. `customData` is the achievement's id, the
// tournament's name or the beaten player's nick, by type; `date` is in universal time.
struct ActivityInfo {
    std::string userid;
    std::string nick;
    std::int32_t type = 0;
    std::string date;
    std::string customData;
};
ENGINE_RECORD(ActivityInfo, userid, nick, type, date, customData);

struct ActivityInfoList {
    std::int32_t numRows = 0;
    std::int32_t cachedOffset = 0;
    std::vector<ActivityInfo> rows;
};
ENGINE_RECORD(ActivityInfoList, numRows, cachedOffset, rows);

// A source of the feed.
class IActivityDB {
public:
    using Callback = std::function<void(const Response&, const ActivityInfoList&)>;
    virtual ~IActivityDB() = default;
    virtual void GetActivity(Callback onFinish) = 0;
};

// The feed of the web service ("activity/getActivity").
class ActivityDB : public IActivityDB {
public:
    void GetActivity(Callback onFinish) override;
};

// The feed as a ticker: the entries run right to left across a strip, again and again, and the
// feed is fetched anew once a pass ends more than a minute after the last fetch.
class PlayersActivity : public engine::Component {
public:
    engine::Ref<engine::RichText> textActivity;
    engine::Ref<engine::RectTransform> panel;
    int _updateTime = 60;
    int _speed = 1;
    std::string _separator = " || ";
    // The width the ticker gives one visible character when it fits the text to its width.
    float glyphWidth = 12.0f;

    void Start() override;
    void FixedUpdate() override;

    // The sentence an entry shows; empty for a type it does not know.
    static std::string FormatActivity(const ActivityInfo& info);
    void OnActivityLoaded(const Response& response, const ActivityInfoList& list);
    void Restart();
    bool updating() const { return _update; }
    const std::string& textString() const { return _textString; }

private:
    void Load();
    engine::RectTransform* TextRect() const;

    std::string _textString;
    bool _update = false;
    float _panelLimit = 0.0f;
    float _startTime = 0.0f;
    ActivityDB _db;
};

// A row of the activity table: the sentence and the icon of its type.
class ActivityRow : public SortableTableRow<ActivityInfo> {
public:
    engine::Ref<SpriteSelector> icon;

    void SetValues(int position, const ActivityInfo& activity) override;
    void Clean() override;
};

// The feed as pages of a table; the service sends it whole, so order and page are not sent.
class ActivityTable : public SortableTable<ActivityInfo> {
public:
    void LoadData(const std::string& order, int page) override;

private:
    ActivityDB _db;
};

class ActivityMenu : public MenuBase {};

}  // namespace Tarsel
