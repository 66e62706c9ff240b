/*
 * Builds the pop-up and the achievements screen as two separate scene objects and hands both to
 * the achievements component. The pop-up is driven by an animator, whose closing clip raises an
 * event that a component on the same object links back to the notification. On the screen, the
 * paging buttons call the table and a click on a row calls that row, while the table holds the
 * detail panel. The panel is therefore built before the table.
 */
#include "scenes/AchievementParts.h"

#include <string>

#include "competition/AchievementNotification.h"
#include "competition/AchievementView.h"
#include "competition/AchievementsMenu.h"
#include "competition/AchievementsRow.h"
#include "competition/AchievementsTable.h"
#include "competition/GolfAchievements.h"
#include "engine/anim/Animator.h"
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

// Length of all four clips and also the time of the last key in the two moving ones, so a flip
// fills its whole clip.
constexpr float kFlipSeconds = 0.25f;

// The pop-up flips up into view on "Open" and back down on "Close"; the end of the closing
// raises "Closed", which shows the next entry.
void BuildPopupAnimator(engine::SceneObject& popup, AchievementNotification& notification) {
    namespace anim = engine::anim;
    auto& animator = popup.AddComponent<anim::Animator>();
    // Both keys carry time 0, so each two-key clip below must move its second key to the end.
    // Opening then runs from 90 degrees about x at 0 s to upright at 0.25 s.
    const anim::PoseKey down{0.0f, {}, {90.0f, 0.0f, 0.0f}};
    const anim::PoseKey up{0.0f, {}, {}};
    anim::AnimationClip hidden{"Hidden", kFlipSeconds, false, {down}, {}};
    anim::AnimationClip opening{"Opening", kFlipSeconds, false, {down, up}, {}};
    opening.keys[1].time = kFlipSeconds;
    anim::AnimationClip shown{"Shown", kFlipSeconds, false, {up}, {}};
    anim::AnimationClip closing{"Closing", kFlipSeconds, false, {up, down}, {}};
    closing.keys[1].time = kFlipSeconds;
    // The event's time is a fraction of the clip, not seconds: 1.0 is the end, 0.25 s after
    // closing starts.
    closing.events.push_back({1.0f, AchievementPopupEvents::kClosedEvent});
    animator.AddState(AchievementNotification::kHiddenState, hidden);
    animator.AddState("Opening", opening);
    animator.AddState("Shown", shown);
    animator.AddState("Closing", closing);
    animator.SetNext("Opening", "Shown");
    animator.SetNext("Closing", AchievementNotification::kHiddenState);
    // "Open" acts only from the hidden state, whereas "Close" is accepted both while opening and
    // once shown, so a dismissal need not wait for the flip to finish. The names must match the
    // parameters declared below.
    animator.AddTransition(AchievementNotification::kHiddenState, "Open", "Opening");
    animator.AddTransition("Opening", "Close", "Closing");
    animator.AddTransition("Shown", "Close", "Closing");
    animator.parameters = {{"Open", engine::anim::AnimatorParameterType::Bool},
                           {"Close", engine::anim::AnimatorParameterType::Bool}};
    popup.AddComponent<AchievementPopupEvents>().notification = &notification;
}

// The component sits on the outer object, which stays active; only the child pop-up is hidden, so
// hiding it does not switch off the notification itself.
AchievementNotification& BuildNotification(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject("AchievementNotification");
    auto& notification = object.AddComponent<AchievementNotification>();
    engine::SceneObject& popup = Child(object, "Popup");
    notification.popup = &popup;
    notification.txtMessage = &Child(popup, "Message").AddComponent<engine::RichText>();
    notification.btnGo = &Child(popup, "Go").AddComponent<engine::Button>();
    notification.btnDismiss = &Child(popup, "Dismiss").AddComponent<engine::Button>();
    BuildPopupAnimator(popup, notification);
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
    // One object serves two fields: the table writes through the text and shows or hides it
    // through msgError, so deactivating it here hides the text too.
    engine::SceneObject& message = Child(tableObject, "Message");
    table.txtMessage = &message.AddComponent<engine::RichText>();
    table.msgError = &message;
    message.SetActive(false);
    table.loadingIcon = &Child(tableObject, "Loading");
    table.loadingIcon->SetActive(false);
    table.btnPrevPage = &Child(tableObject, "PrevPage").AddComponent<engine::Button>();
    table.btnNextPage = &Child(tableObject, "NextPage").AddComponent<engine::Button>();
    // The listeners outlive this function, so they capture a copied handle rather than the local
    // reference, and skip the call when it is empty.
    engine::Ref<AchievementsTable> tableRef(&table);
    table.btnNextPage->onClick.AddListener([tableRef] {
        if (tableRef) {
            tableRef->NextPage();
        }
    });
    table.btnPrevPage->onClick.AddListener([tableRef] {
        if (tableRef) {
            tableRef->PrevPage();
        }
    });
    // Rows are appended in order, so pageRows[0] is "Row0" and pageRows[7] is "Row7". The button
    // is on the row object itself, which makes the row the click target.
    for (int i = 0; i < kRowsPerPage; ++i) {
        engine::SceneObject& rowObject = Child(tableObject, "Row" + std::to_string(i));
        auto& row = rowObject.AddComponent<AchievementsRow>();
        row.texts[0] = &Child(rowObject, "Name").AddComponent<engine::Text>();
        row.texts[1] = &Child(rowObject, "Progress").AddComponent<engine::Text>();
        row.imgLogo = &Child(rowObject, "Logo");
        auto& button = rowObject.AddComponent<engine::Button>();
        // Declared inside the loop so that each listener keeps the handle of its own row.
        engine::Ref<AchievementsRow> rowRef(&row);
        button.onClick.AddListener([rowRef] {
            if (rowRef) {
                rowRef->ShowAchievementDetails();
            }
        });
        table.pageRows.emplace_back(&row);
    }
    menu.table = &table;
    object.SetActive(false);
    return menu;
}

}  // namespace

// Each call creates a new pop-up and screen and overwrites both fields without removing earlier
// ones, so call it once per achievements component.
void BuildAchievements(engine::Scene& scene, GolfAchievements& achievements) {
    achievements.notification = &BuildNotification(scene);
    achievements.achievementsMenu = &BuildMenu(scene);
}

}  // namespace Tarsel::Scenes
