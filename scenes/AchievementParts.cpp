#include "scenes/AchievementParts.h"

#include <string>

#include "competition/AchievementNotification.h"
#include "competition/AchievementView.h"
#include "competition/AchievementsMenu.h"
#include "competition/AchievementsRow.h"
#include "competition/AchievementsTable.h"
#include "competition/GolfAchievements.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Tarsel::Scenes {

namespace {

constexpr int kRowsPerPage = 8;

engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    return engine::SceneObject::Create(name, parent.transform());
}

AchievementNotification& BuildNotification(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("AchievementNotification");
    auto& notification = object.AddComponent<AchievementNotification>();
    engine::SceneObject& popup = Child(object, "Popup");
    notification.popup = &popup;
    notification.txtMessage = &Child(popup, "Message").AddComponent<engine::RichText>();
    notification.btnGo = &Child(popup, "Go").AddComponent<engine::Button>();
    notification.btnDismiss = &Child(popup, "Dismiss").AddComponent<engine::Button>();
    popup.SetActive(false);
    return notification;
}

AchievementsMenu& BuildMenu(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("AchievementsMenu");
    auto& menu = object.AddComponent<AchievementsMenu>();

    engine::SceneObject& viewObject = Child(object, "AchievementView");
    auto& view = viewObject.AddComponent<AchievementView>();
    view.txtName = &Child(viewObject, "Name").AddComponent<engine::RichText>();
    view.txtType = &Child(viewObject, "Type").AddComponent<engine::RichText>();
    view.txtDescription = &Child(viewObject, "Description").AddComponent<engine::RichText>();
    view.txtPrize = &Child(viewObject, "Prize").AddComponent<engine::RichText>();
    view.info = &Child(viewObject, "Info");
    viewObject.SetActive(false);
    menu.achievementView = &viewObject;
    menu.txtInfo = &Child(object, "InfoText");

    engine::SceneObject& tableObject = Child(object, "Table");
    auto& table = tableObject.AddComponent<AchievementsTable>();
    table.achievementsView = &view;
    table.txtMessage = &Child(tableObject, "Message").AddComponent<engine::RichText>();
    for (int i = 0; i < kRowsPerPage; ++i) {
        engine::SceneObject& rowObject = Child(tableObject, "Row" + std::to_string(i));
        auto& row = rowObject.AddComponent<AchievementsRow>();
        row.texts[0] = &Child(rowObject, "Name").AddComponent<engine::Text>();
        row.texts[1] = &Child(rowObject, "Progress").AddComponent<engine::Text>();
        row.imgLogo = &Child(rowObject, "Logo");
        auto& button = rowObject.AddComponent<engine::Button>();
        engine::Ref<AchievementsRow> rowRef(&row);
        button.onClick.AddListener([rowRef] {
            if (rowRef) {
                rowRef->ShowAchievementDetails();
            }
        });
        table.rows.emplace_back(&row);
    }
    menu.table = &table;
    object.SetActive(false);
    return menu;
}

}  // namespace

void BuildAchievements(engine::Scene& scene, GolfAchievements& achievements) {
    achievements.notification = &BuildNotification(scene);
    achievements.achievementsMenu = &BuildMenu(scene);
}

}  // namespace Tarsel::Scenes
