#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "social/FriendsRecords.h"

namespace engine {
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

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

    // Ignored while the prompt is open.
    void SetData(const NotificationRowData& data, NotificationType type);
    void ToggleAcceptButtons(bool state);
    void SetResponse(const std::string& message, const std::string& param);
    void SetChoice(const std::string& message, Action onOk, Action onCancel);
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

    engine::Ref<NotificationData> notificationPrompt;
    engine::Ref<NotificationSilentData> notificationPromptSilent;
    bool _useOnlineNotifications = false;
    bool _activePrompt = false;

    void Start() override;
    void GetAllNotifications();
    // Tells every friend of the local player, with a notification of `type`.
    void SendNotifications(NotificationType type);
    void NotificationResponse(const std::string& message, const std::string& param = {});
    void ShowNotification(const std::string& text, NotificationData::Action onOk,
                          NotificationData::Action onCancel);
    bool ActivePrompt() const { return _activePrompt; }
};

}  // namespace Tarsel
