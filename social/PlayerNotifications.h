#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "social/FriendsRecords.h"

namespace engine {
class Image;
class RichText;
class SceneObject;
class Texture;
}  // namespace engine

namespace Tarsel {

class InterfaceSound;
class OnlineMatch;
class PlayerNotifications;

// The modal prompt: a notification to answer, a notice, or a yes/no question.
class NotificationData : public engine::Component {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::RichText> txtTitle;
    engine::Ref<engine::RichText> txtMessage;
    engine::Ref<engine::SceneObject> btnPlay;
    engine::Ref<engine::RichText> txtPlay;
    engine::Ref<engine::SceneObject> btnReject;
    engine::Ref<engine::SceneObject> btnAccept;
    engine::Ref<engine::SceneObject> btnOk;
    engine::Ref<engine::SceneObject> btnCancel;
    engine::Ref<OnlineMatch> onlineMatch;
    engine::Ref<PlayerNotifications> playerNotifications;
    engine::Ref<InterfaceSound> interfaceSound;
    float _timeBetweenRequestPrompts = 10.0f;

    // Ignored while the prompt is open.
    void SetData(const NotificationRowData& data, NotificationType type);
    void ToggleAcceptButtons(bool state);
    void SetResponse(const std::string& message, const std::string& param);
    void SetChoice(const std::string& message, Action onOk, Action onCancel);
    // A notice made here, not by the service (a player who left the match).
    void CreateNotification(NotificationType type, const std::string& param);
    // Marks `id` read (0: nothing to mark) and hides the prompt.
    void CloseDialog(int id);
    void OnOKClicked();
    void OnCancelClicked();
    void Close();
    bool IsClosed() const { return _isClosed; }

private:
    void Play(const NotificationRowData& data);
    void Confirm(const NotificationRowData& data);
    void Refuse(const NotificationRowData& data);
    void RejectMatch(const NotificationRowData& data);
    static void OnClick(engine::SceneObject* button, Action action);
    static void Show(engine::SceneObject* object, bool shown);
    void PlaySound();
    // The notification sound now and every _timeBetweenRequestPrompts while the prompt is open.
    void RepeatSound();
    void StopSound();

    bool _isClosed = true;
    Action _onOk;
    Action _onCancel;
};

// The small prompt of a club-house invitation.
class NotificationSilentData : public engine::Component {
public:
    engine::Ref<engine::RichText> txtMessage;
    engine::Ref<engine::SceneObject> btnGo;
    engine::Ref<engine::SceneObject> btnDismiss;
    engine::Ref<InterfaceSound> sound;
    float _soundTime = 4.0f;

    void SetData(const NotificationRowData& data);
    void Close();

private:
    int _id = 0;
    std::string _color = "#39E1FF";
};

// Polls the local player's unread notifications every kPollSeconds and shows the first one.
class PlayerNotifications : public engine::Component {
public:
    static constexpr float kPollSeconds = 5.0f;

    static constexpr float kFirstEntryY = 135.0f;
    static constexpr float kEntrySpacing = 40.0f;

    // The list of online announcements behind the notifications button.
    engine::Ref<engine::SceneObject> notificationTemplate;
    engine::Ref<NotificationData> notificationPrompt;
    engine::Ref<NotificationSilentData> notificationPromptSilent;
    engine::Ref<engine::SceneObject> notificationContainer;
    std::shared_ptr<engine::Texture> notificationsSprite;
    std::shared_ptr<engine::Texture> unreadNotificationsSprite;
    engine::Ref<engine::Image> notificationsButtonImage;
    float _timeToCheck = 8.0f;
    bool _checkNotifications = true;
    bool _useOnlineNotifications = false;
    std::vector<engine::Ref<NotificationData>> _notificationList;
    std::vector<int> _notificationIds;
    bool _initialized = false;
    bool _activePrompt = false;

    void Start() override;
    void GetAllNotifications();
    // Tells every friend of the local player, with a notification of `type`.
    void SendNotifications(NotificationType type);
    void NotificationResponse(const std::string& message, const std::string& param = {});
    void ShowNotification(const std::string& text, NotificationData::Action onOk,
                          NotificationData::Action onCancel);
    bool ActivePrompt() const { return _activePrompt; }

    void ToggleNotifications(bool state) { _checkNotifications = state; }
    // The notifications button: hides a shown list, or shows a hidden one and marks it read.
    void ToggleNotifications();
    void ReadNotifications();
    // Creates `num` list entries, the first time only.
    void Initialize(int num);
    void CreateNotification(NotificationType type, const std::string& param);
    // A poll every _timeToCheck while _checkNotifications; the 5 s poll of Start serves the game.
    engine::Routine CheckNotifications();

private:
    void ListOnline(const NotificationsList& list);
};

}  // namespace Tarsel
