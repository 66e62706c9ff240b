/*
 * Follows an online player's avatar from the nick to what others see and hear. A nick arriving
 * leads to a web request, a loaded model, a head that tracks the networked one and a mouth moved
 * by the player's voice. Further on, three devices share one hub inside the process and check
 * which announcements reach the others and which later joiners get. The last group switches the
 * club colliders that go with a swing. The loading tests need the avatar toggle written first, and
 * the device tests must join a room before they send.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "account/ClubSelector.h"
#include "account/PlayerManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/net/avatar/AvatarModel.h"
#include "engine/net/realtime/RealtimeClient.h"
#include "engine/net/realtime/RealtimeHub.h"
#include "engine/net/voice/VoiceSpeaker.h"
#include "kits/ShotRig.h"
#include "online/AvatarBalls.h"
#include "online/AvatarColliders.h"
#include "online/AvatarGetter.h"
#include "online/AvatarHeadController.h"
#include "online/AvatarManager.h"
#include "online/ConnectionChecker.h"
#include "online/OnlineManager.h"
#include "online/OnlinePlayerNoAvatar.h"
#include "online/VoiceHandlerAudioSource.h"
#include "presentation/CameraFlexible.h"
#include "presentation/CameraSM.h"
#include "presentation/SoundSM.h"
#include "presentation/SoundSettings.h"
#include "round/EventManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"
#include "scenes/CommentaryScene.h"
#include "scenes/OnlinePlayerAssembly.h"
#include "shot/BounceSounds.h"
#include "shot/HapticsManager.h"
#include "shot/PlayerOffset.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RealtimeKit.h"
#include "tests/support/ServicesFixture.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;
using engine::AvatarMesh;
using engine::AvatarMeshKind;
using engine::Quaternion;
using engine::Vector3;
using golftest::LoopbackReply;

constexpr const char* kAvatarService = "/services/playerGetAvatar.php";

// Searches the descendants depth first, testing each child before its own subtree, and returns the
// first match or null. The model itself is not tested. Several callers dereference the result
// directly, so they rely on the built-in bone names.
engine::Transform* Find(engine::SceneObject& model, const std::string& name) {
    for (const auto& child : model.children()) {
        if (child->name() == name) {
            return &child->transform();
        }
        if (engine::Transform* found = Find(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// A networked player object of the game's own template, its avatar asked of the web services.
class AvatarLoading : public golftest::ServicesFixture {
protected:
    AvatarLoading() {
        auto& players = Create("Players").AddComponent<PlayerManager>();
        // This is the device's own nick. A later test sends the same nick to the networked player
        // to make the avatar count as the player's own.
        players.GetPlayerData().Nick = "Me";
        engine::SceneObject& prefab = Scenes::BuildOnlinePlayerTemplate(scene(), "Player");
        body = &engine::Instantiate(prefab);
        player = body->GetComponent<OnlinePlayerNoAvatar>();
        // Another player's object, as it shows on this device.
        player->localOnly = true;
        getter = body->GetComponent<AvatarGetter>();
        Step();
    }
    // The nick arrives (as the buffered call brings it); the frames run until `done`.
    void NickArrives(const std::string& nick, const std::function<bool()>& done) {
        player->SetNick(nick);
        StepUntil(done);
        Step(2);
    }
    // Until the model shown is another than the one shown now.
    void NickLoads(const std::string& nick) {
        const engine::SceneObject* before = getter->avatar.get();
        NickArrives(nick, [&] { return getter->avatar.get() != before; });
    }

    // Counts models by their head meshes, one for each. Inactive objects are included, so an old
    // model that was merely hidden would be found too.
    std::vector<AvatarMesh*> Models() const {
        std::vector<AvatarMesh*> heads;
        for (AvatarMesh* m : body->GetComponentsInChildren<AvatarMesh>(true)) {
            if (m->kind == AvatarMeshKind::Head) {
                heads.push_back(m);
            }
        }
        return heads;
    }

    engine::SceneObject* body = nullptr;
    OnlinePlayerNoAvatar* player = nullptr;
    AvatarGetter* getter = nullptr;
};

TEST_F(AvatarLoading, ANickLoadsTheAvatarOnlyWhenTheAvatarToggleIsOn) {
    struct Case {
        const char* what;
        int toggle;  // -1: never written
        std::string reply;
        bool asked;
        bool loaded;
    };
    // The row that loads comes last on purpose: the model stays on the player afterwards, and a
    // later row expecting none would find it.
    const std::vector<Case> cases = {
        {"the toggle never written", -1, Ok("https://avatars.example/bob.glb"), false, false},
        {"the toggle off", 0, Ok("https://avatars.example/bob.glb"), false, false},
        {"no address kept for the nick", 1, Ok(""), true, false},
        {"the service refusing", 1, Refused("no"), true, false},
        {"an address", 1, Ok("https://avatars.example/bob.glb"), true, true},
    };
    for (const Case& c : cases) {
        if (c.toggle < 0) {
            // Deleting the key tests a toggle with no stored value, which must behave like a
            // stored 0.
            world().prefs().DeleteKey("avatarToggle");
        } else {
            world().prefs().SetInt("avatarToggle", c.toggle);
        }
        server().Script(kAvatarService, LoopbackReply::Json(c.reply));
        // The server keeps its requests across the rows, so each row compares with the count taken
        // before its own nick arrives.
        const std::size_t before = server().RequestsTo(kAvatarService).size();
        if (!c.asked) {
            // No event marks a request that is not made. The wait ends at once and 20 more frames
            // give a stray request time to show up.
            NickArrives("Bob", [] { return true; });
            Step(20);
        } else if (c.loaded) {
            NickLoads("Bob");
        } else {
            // The refused row waits for its error line as well as for the request, because the
            // reply comes in after the request is counted.
            NickArrives("Bob", [&] {
                return server().RequestsTo(kAvatarService).size() > before &&
                       (c.reply == Ok("") || Logged("Error retrieving avatar URL for player"));
            });
            // The empty address has nothing to wait for: a late reply changes nothing either.
            RunUntil([] { return false; }, 50);
        }
        EXPECT_EQ(server().RequestsTo(kAvatarService).size() > before, c.asked) << c.what;
        EXPECT_EQ(getter->avatar.get() != nullptr, c.loaded) << c.what;
        EXPECT_EQ(player->cap->activeSelf(), !c.loaded) << c.what << ": the cap shows meanwhile";
    }
    EXPECT_TRUE(Logged("Load Bob avatar"));
    EXPECT_TRUE(Logged("Error retrieving avatar URL for player: Bob"));
    EXPECT_TRUE(Logged("Avatar imported"));
    const auto asked = server().RequestsTo(kAvatarService);
    bool named = false;
    // Looks at the last request, which belongs to the row that loaded, and wants the nick in its
    // id field.
    for (const auto& [name, value] : asked.back().form) {
        named = named || (name == "id" && value == "Bob");
    }
    EXPECT_TRUE(named) << "the address is asked by nick";
}

TEST_F(AvatarLoading, ALoadedAvatarHasNoHandsFollowsTheHeadAndReplacesTheLastOne) {
    world().prefs().SetInt("avatarToggle", 1);
    server().Script(kAvatarService, LoopbackReply::Json(Ok("https://avatars.example/bob.glb")));
    NickLoads("Bob");
    engine::SceneObject* model = getter->avatar.get();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->parent(), body) << "the model goes with the networked player";
    // Zero scale hides the hands but keeps their bones in the model.
    EXPECT_EQ(Find(*model, "LeftHand")->localScale(), Vector3::zero());
    EXPECT_EQ(Find(*model, "RightHand")->localScale(), Vector3::zero());
    AvatarHeadController* head = getter->headController.get();
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->enabled());
    EXPECT_EQ(head->leftEye.get(), Find(*model, "LeftEye"));
    EXPECT_EQ(head->neck.get(), Find(*model, "Neck"));
    EXPECT_NE(model->GetComponent<VoiceHandlerAudioSource>(), nullptr);
    EXPECT_TRUE(getter->enabled()) << "another player's avatar listens for his voice";

    // Hidden: the cap again, the model kept but inactive; shown: a new model replaces it.
    player->ShowAvatar(false);
    EXPECT_TRUE(player->cap->activeSelf());
    EXPECT_FALSE(head->enabled());
    EXPECT_FALSE(model->activeSelf());
    player->ShowAvatar(true);
    // Showing the avatar again loads a new model without a new nick, so the wait is for the
    // pointer to change.
    StepUntil([&] { return getter->avatar.get() != model; });
    Step(2);
    EXPECT_NE(getter->avatar.get(), model);
    EXPECT_EQ(Models().size(), 1u) << "one model at a time";

    // The player's own avatar never looks for a voice.
    NickLoads("Me");
    EXPECT_FALSE(getter->enabled());
}

TEST_F(AvatarLoading, TheMouthFollowsTheLastVoiceOfTheNickAndIsLookedForEveryThreeSeconds) {
    world().prefs().SetInt("avatarToggle", 1);
    server().Script(kAvatarService, LoopbackReply::Json(Ok("https://avatars.example/bob.glb")));
    NickLoads("Bob");
    ASSERT_NE(getter->avatar.get(), nullptr);
    EXPECT_TRUE(getter->findingSpeaker) << "no voice yet";

    // Makes a speaker whose looping clip holds one second of a constant level, so the mouth weight
    // it causes can be worked out exactly.
    auto speak = [&](const std::string& nick, float level) {
        engine::SceneObject& o = Create("Voice " + nick);
        auto& speaker = o.AddComponent<engine::VoiceSpeaker>();
        speaker.nick = nick;
        auto& source = o.AddComponent<engine::AudioSource>();
        source.clip = engine::AudioClip::Create("v", 1, 48000, std::vector<float>(48000, level));
        source.loop = true;
        source.Play();
        speaker.source = &source;
        return &speaker;
    };
    // The three levels would give three different weights: Eve 100, the first Bob 10, the last Bob
    // 30. The weight alone thus tells whose voice was taken.
    speak("Eve", 0.5f);
    speak("Bob", 0.01f);
    engine::VoiceSpeaker* last = speak("Bob", 0.03f);
    Step(100);  // two seconds: not looked for again yet
    EXPECT_EQ(getter->speaker.get(), nullptr);
    // 160 frames in all are 3.2 s, past the three seconds between two searches.
    Step(60);
    EXPECT_EQ(getter->speaker.get(), last) << "the last voice of that nick";
    Step(2);
    const AvatarMesh* mouth = engine::FindAvatarMesh(*getter->avatar, AvatarMeshKind::Head);
    EXPECT_NEAR(mouth->GetBlendShapeWeight(mouth->GetBlendShapeIndex("mouthOpen")), 30.0f, 0.01f);
}

// The built-in avatar's face, moved by a voice of constant level.
class LipWeights : public testing_support::WorldTest {};

TEST_F(LipWeights, TheMouthOpensTenTimesTheVoicesMeanLevelUpToFull) {
    struct Case {
        const char* what;
        float level;
        bool playing;
        float weight;
    };
    // The weight is the mean of the absolute levels times 1000, capped at 100: 0.02 gives 20,
    // -0.05 gives 50, and 0.8 would give 800 but stops at 100.
    const std::vector<Case> cases = {
        {"silence", 0.0f, true, 0.0f},
        {"a whisper", 0.02f, true, 20.0f},
        {"a negative level counts by its size", -0.05f, true, 50.0f},
        {"the full weight at a mean of 0.1", 0.1f, true, 100.0f},
        {"never beyond full", 0.8f, true, 100.0f},
        {"a voice that has stopped", 0.5f, false, 0.0f},
    };
    for (const Case& c : cases) {
        engine::SceneObject& model = engine::AvatarLoader::BuildBuiltInAvatar("model");
        auto& lips = model.AddComponent<VoiceHandlerAudioSource>();
        auto& source = Create("Voice").AddComponent<engine::AudioSource>();
        // 9600 samples at 48000 per second are only 0.2 s; the loop keeps the voice going for the
        // frames below.
        source.clip = engine::AudioClip::Create("v", 1, 48000, std::vector<float>(9600, c.level));
        source.loop = true;
        if (c.playing) {
            source.Play();
        }
        lips.SetAudioSource(&source);
        Step(2);
        // The three face meshes must move together, or teeth and beard would stay behind when the
        // mouth opens.
        for (AvatarMeshKind kind :
             {AvatarMeshKind::Head, AvatarMeshKind::Beard, AvatarMeshKind::Teeth}) {
            const AvatarMesh* mesh = engine::FindAvatarMesh(model, kind);
            EXPECT_NEAR(mesh->GetBlendShapeWeight(mesh->GetBlendShapeIndex("mouthOpen")), c.weight,
                        0.01f)
                << c.what;
            EXPECT_EQ(mesh->GetBlendShapeWeight(mesh->GetBlendShapeIndex("mouthSmile")), 0.0f)
                << "only the mouth opens";
        }
    }
    // The absolute values 0.01 and 0.03 have a mean of 0.02, hence 20; a signed mean would be
    // -0.01. No samples give 0 rather than a division by zero.
    EXPECT_FLOAT_EQ(VoiceHandlerAudioSource::MouthOpenWeight({0.01f, -0.03f}), 20.0f);
    EXPECT_FLOAT_EQ(VoiceHandlerAudioSource::MouthOpenWeight({}), 0.0f);
}

TEST_F(LipWeights, AFaceWithoutBeardOrHeadMovesOnlyWhatItHas) {
    engine::SceneObject& model = engine::AvatarLoader::BuildBuiltInAvatar("model");
    engine::Destroy(*engine::FindAvatarMesh(model, AvatarMeshKind::Beard));
    // A frame passes so that the beard is gone before the lips component is added and looks for
    // its meshes.
    Step();
    AvatarMesh* teeth = engine::FindAvatarMesh(model, AvatarMeshKind::Teeth);
    // The teeth mesh stays but has no mouthOpen shape. The weights are replaced together with the
    // names because the two lists share their indices.
    teeth->blendShapes = {"tongueOut"};
    teeth->weights = {0.0f};
    auto& lips = model.AddComponent<VoiceHandlerAudioSource>();
    auto& source = Create("Voice").AddComponent<engine::AudioSource>();
    source.clip = engine::AudioClip::Create("v", 1, 48000, std::vector<float>(9600, 0.05f));
    source.loop = true;
    source.Play();
    lips.SetAudioSource(&source);
    Step(2);
    // An index of -1 stands both for a missing mesh and for a mesh without the shape; either one
    // is skipped when the weights are written.
    EXPECT_EQ(lips.mouthOpenBlendshapeIndexOnBeardMesh, -1);
    EXPECT_EQ(lips.mouthOpenBlendshapeIndexOnTeethMesh, -1);
    EXPECT_EQ(teeth->weights[0], 0.0f);
    const AvatarMesh* head = engine::FindAvatarMesh(model, AvatarMeshKind::Head);
    // The head still moves: a level of 0.05 gives 50 at index 1, the mouthOpen shape of the
    // built-in face.
    EXPECT_NEAR(head->weights[1], 50.0f, 0.01f);

    // Without a head mesh nothing moves, not even the beard.
    engine::SceneObject& bald = engine::AvatarLoader::BuildBuiltInAvatar("bald");
    // Here the whole head object is destroyed, where above only the beard's mesh component was.
    engine::Destroy(engine::FindAvatarMesh(bald, AvatarMeshKind::Head)->gameObject());
    Step();
    auto& still = bald.AddComponent<VoiceHandlerAudioSource>();
    still.SetAudioSource(&source);
    Step(2);
    const AvatarMesh* beard = engine::FindAvatarMesh(bald, AvatarMeshKind::Beard);
    EXPECT_EQ(beard->weights[1], 0.0f);
}

// The built-in avatar's head following a networked head.
class EyeMidpoint : public testing_support::WorldTest {};

TEST_F(EyeMidpoint, TheEyesLandOnTheNetworkedHeadPlusTheOffset) {
    struct Case {
        Vector3 head;
        Vector3 angles;  // pitch, yaw, roll of the networked head
        Vector3 offset;
    };
    // The rows add one difficulty at a time: no rotation, yaw with an offset, pitch with yaw and
    // an offset, then roll.
    const std::vector<Case> cases = {
        {Vector3(0.0f, 1.7f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), Vector3::zero()},
        {Vector3(2.0f, 1.6f, -3.0f), Vector3(0.0f, 90.0f, 0.0f), Vector3(0.0f, -0.05f, 0.0f)},
        {Vector3(-1.0f, 1.8f, 4.0f), Vector3(30.0f, 200.0f, 0.0f), Vector3(0.1f, 0.0f, -0.1f)},
        {Vector3(0.5f, 1.2f, 0.5f), Vector3(-20.0f, 315.0f, 10.0f), Vector3::zero()},
    };
    for (const Case& c : cases) {
        engine::SceneObject& model = engine::AvatarLoader::BuildBuiltInAvatar("model");
        engine::SceneObject& networked = Create("NetworkedHead");
        networked.transform().SetPositionAndRotation(c.head, Quaternion::Euler(c.angles));
        auto& head = model.AddComponent<AvatarHeadController>();
        // All references are set before the first frame runs, so the controller does not work with
        // half of them.
        head.refTransform = &networked.transform();
        head.offset = c.offset;
        head.head = Find(model, "Head");
        head.neck = Find(model, "Neck");
        head.leftEye = Find(model, "LeftEye");
        head.rightEye = Find(model, "RightEye");
        Step(3);
        const Vector3 eyes = (head.leftEye->position() + head.rightEye->position()) * 0.5f;
        // The offset is added along the world axes and does not turn with the head. In the third
        // row the yaw is 200, yet the eyes belong at (-0.9, 1.8, 3.9), the plain sum of head and
        // offset.
        EXPECT_LT((eyes - (c.head + c.offset)).magnitude(), 1e-4f) << c.angles.y;
        // The look is built from the forward direction alone, which drops roll: the 10 degrees in
        // the last row must not tilt the avatar's head.
        const Quaternion look = Quaternion::LookRotation(networked.transform().forward());
        EXPECT_LT(Quaternion::Angle(head.head->rotation(), look), 0.05f) << c.angles.y;
        // The neck turns with the head's yaw and bends a third of the way toward its look.
        const Quaternion yaw = Quaternion::Euler(0.0f, c.angles.y, 0.0f);
        // Yaw and look differ only in pitch, so a pitch of 30 bends the neck by 0.35 * 30 = 10.5
        // degrees.
        const Quaternion bent = Quaternion::Slerp(yaw, look, 0.35f);
        EXPECT_LT(Quaternion::Angle(head.neck->rotation(), bent), 0.05f) << c.angles.y;
    }
}

}  // namespace

namespace {

using namespace Tarsel;
using engine::Vector3;

// A device of an online game with the game's own networked player template and avatar manager.
struct AvatarDevice {
    // Builds the managers inside peer.In, so that they land in this device's own world and not in
    // another's. The player template is registered here because joining a room creates networked
    // players from it. The game starts in an offline mode; tests that need an online game switch
    // it themselves.
    AvatarDevice(engine::RealtimeHub& hub, const std::string& nick)
        : peer(hub, nick, nick + "-id") {
        peer.In([&] {
            engine::SceneObject& managers = engine::SceneObject::Create("Managers");
            gm = &managers.AddComponent<GolfManager>();
            gm->gameMode = GameMode::Individual;
            auto& turns = managers.AddComponent<TurnManager>();
            gm->turnManager = &turns;
            managers.AddComponent<PlayerManager>().GetPlayerData().Nick = nick;
            engine::SceneObject& onlineObject = engine::SceneObject::Create("Online");
            online = &onlineObject.AddComponent<OnlineManager>();
            online->connectionChecker = &onlineObject.AddComponent<ConnectionChecker>();
            avatars = &onlineObject.AddComponent<AvatarManager>();
            gm->avatarManager = avatars;
            turns.onlineManager = online;
            gm->onlineManager = online;
            peer.client().RegisterTemplate(
                online->playerTemplate,
                Scenes::BuildOnlinePlayerTemplate(*peer.scene, online->playerTemplate));
        });
    }
    // Devices using this call share the same code and so meet in one room, which the hub knows as
    // "CODE-Room".
    void Join() {
        peer.In([&] {
            online->TryJoinFriendsRoom(RoomProperties{3, "CODE"}, "CODE", "A B C", true, nullptr,
                                       nullptr);
        });
    }
    // This device's copy of the networked player of `actor`.
    OnlinePlayerNoAvatar* PlayerOf(int actor) {
        return peer.In([&]() -> OnlinePlayerNoAvatar* {
            engine::SceneObject* o = online->GetNetworkViewByActorId(actor);
            return o != nullptr ? o->GetComponent<OnlinePlayerNoAvatar>() : nullptr;
        });
    }

    golftest::RealtimePeer peer;
    GolfManager* gm = nullptr;
    OnlineManager* online = nullptr;
    AvatarManager* avatars = nullptr;
};

class AvatarAnnouncements : public ::testing::Test {
protected:
    // The three devices advance together, including those that have not joined yet, so messages
    // pass between them within the same run of frames.
    void Step(int frames) { golftest::StepAll({&a.peer, &b.peer, &c.peer}, frames); }

    testing_support::LogCapture log;
    // The hub is declared before the devices that refer to it, so it is built first and destroyed
    // last.
    engine::RealtimeHub hub;
    AvatarDevice a{hub, "A"}, b{hub, "B"}, c{hub, "C"};
};

TEST_F(AvatarAnnouncements, UpdateAttributesShowsTheOwnAvatarAndTellsLaterJoinersToo) {
    a.Join();
    Step(6);
    b.Join();
    Step(6);
    a.peer.In([&] {
        a.peer.world->prefs().SetInt("avatarToggle", 1);
        ASSERT_NE(a.avatars->GetAvatar(), nullptr);
        a.avatars->UpdateAttributes();
    });
    Step(4);
    // The log is shared by the devices and its counts add up. Going from 2 here to 3 below means
    // that C loaded one copy and that A and B did not load theirs again.
    EXPECT_EQ(log.Count("Load A avatar"), 2) << "A's own avatar, and B's copy of it";
    c.Join();
    Step(8);
    EXPECT_EQ(log.Count("Load A avatar"), 3) << "the later joiner is told as well";
    for (AvatarDevice* d : {&b, &c}) {
        // A joined the empty room first, so its actor number is 1.
        OnlinePlayerNoAvatar* seen = d->PlayerOf(1);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->GetComponent<AvatarGetter>()->nickName, "A");
        EXPECT_EQ(seen->GetId(), 0) << "the seat is announced";
    }
}

TEST_F(AvatarAnnouncements, APlayerOfTheGameEnteringTheRoomSeesTheAvatarsAsTheyAre) {
    a.Join();
    Step(6);
    a.peer.In([&] {
        // A's game is under way and his avatar switched on; nobody was told yet.
        a.gm->gameLogic = std::make_unique<golftest::StrokeLogic>();
        a.gm->mainMenu = false;
        a.gm->gameMode = GameMode::Online;
        a.peer.world->prefs().SetInt("avatarToggle", 1);
    });
    b.Join();
    Step(8);
    EXPECT_EQ(log.Count("Load A avatar"), 2) << "A's own avatar, and B's copy of it";
    b.peer.In([&] { EXPECT_TRUE(b.peer.client().InRoom()); });
}

TEST_F(AvatarAnnouncements, TurnActionsTheTeeAndClipsGoOutOnlyInAnOnlineGame) {
    a.Join();
    Step(6);
    b.Join();
    Step(6);
    // Taken once both have joined. The same size at the end proves that the sends left nothing in
    // the room's cache.
    const std::size_t quiet = hub.CacheSize("CODE-Room");
    // Runs the call on A and reports whether B's count of received messages rose within three
    // frames. Any message raises that count, so the room must be otherwise quiet.
    auto sent = [&](const std::function<void()>& call) {
        const std::uint64_t before = b.peer.client().stats().messagesReceived;
        a.peer.In(call);
        Step(3);
        return b.peer.client().stats().messagesReceived > before;
    };
    struct Case {
        const char* what;
        std::function<void()> call;
        bool offline;  // sent outside an online game too
    };
    // The first three need an online game; apex and launch data go out in either mode.
    const std::vector<Case> cases = {
        {"next stroke", [&] { a.avatars->GoNextStroke(Vector3(1, 0, 1)); }, false},
        {"tee", [&] { a.avatars->SetTee(true, Vector3(0, 0, 0)); }, false},
        {"clip", [&] { a.avatars->PlayClip("Nice shot", 1, false); }, false},
        {"apex", [&] { a.avatars->SetApex(20.0f, Vector3(0, 20, 40)); }, true},
        {"launch data", [&] { a.avatars->SetLaunchData(12.0f, 3000.0f, 2.0f, 1.4f); }, true},
    };
    for (const Case& k : cases) {
        // In the round (a join from the main menu starts no round).
        a.peer.In([&] {
            a.gm->mainMenu = false;
            a.gm->gameMode = GameMode::Online;
        });
        EXPECT_TRUE(sent(k.call)) << k.what << " online";
        a.peer.In([&] { a.gm->gameMode = GameMode::Individual; });
        EXPECT_EQ(sent(k.call), k.offline) << k.what << " offline";
    }
    EXPECT_EQ(hub.CacheSize("CODE-Room"), quiet) << "none of them is kept for later joiners";
}

// The commentary of an online game: what one device's director says is heard on the others,
// as the take it named, and never sent back; outside an online game nothing goes out.
TEST_F(AvatarAnnouncements, TheCommentaryOfAnOnlineGameIsHeardByTheOthersAndNotSentBack) {
    std::map<AvatarDevice*, SoundSM*> directors;
    for (AvatarDevice* d : {&a, &b}) {
        d->peer.In([&] {
            // Both takes of the line: the speaking device may pick either, the others play the
            // take named in the request.
            for (const char* take : {"X-Hole_Par-1", "X-Hole_Par-2"}) {
                // 2000 samples at 1000 per second last two seconds, so a line that has started is
                // still playing when it is checked three frames later.
                engine::AudioSystem::Get().RegisterClip(
                    engine::AudioClip::Create(take, 1, 1000, std::vector<float>(2000, 0.1f)));
            }
            SoundSM& director = Scenes::AddCommentaryTo(engine::SceneObject::Create("Commentary"));
            auto& events = engine::SceneObject::Create("Events").AddComponent<EventManager>();
            events.soundSM = &director;
            d->gm->eventManager = &events;
            directors[d] = &director;
        });
    }
    a.Join();
    Step(6);
    b.Join();
    Step(6);
    // Names the clip the narrator is playing on that device, or gives an empty text when the
    // source is missing, stopped or without a clip. The source is tested first because the other
    // checks go through it.
    const auto narrating = [&](AvatarDevice& d) {
        return d.peer.In([&]() -> std::string {
            const auto& source = directors[&d]->_narratorSource;
            return source && source->isPlaying() && source->clip ? source->clip->name() : "";
        });
    };
    for (AvatarDevice* d : {&a, &b}) {
        d->peer.In([&] {
            d->gm->mainMenu = false;
            d->gm->gameMode = GameMode::Online;
        });
    }
    a.peer.In([&] { directors[&a]->PlayNarratorRemote("X-Hole_Par-2", true, false); });
    Step(3);
    // A may pick either take, so it is only required to speak; B has to match the name exactly.
    EXPECT_NE(narrating(a), "");
    EXPECT_EQ(narrating(b), "X-Hole_Par-2") << "the line A was asked for, as that exact take";
    EXPECT_EQ(log.Count("Play remote Narrator clip"), 1) << "played on B, not sent back to A";

    // Both directors are silenced first. A line heard on B after this could only come from the
    // second request.
    b.peer.In([&] { directors[&b]->StopEverything(); });
    a.peer.In([&] {
        directors[&a]->StopEverything();
        a.gm->gameMode = GameMode::Individual;
        directors[&a]->PlayNarratorRemote("X-Hole_Par-2", true, false);
    });
    Step(3);
    EXPECT_NE(narrating(a), "");
    EXPECT_EQ(narrating(b), "") << "a game that is not online keeps its commentary";
    // The count stays at 1 from the first request, so no second remote clip was played on either
    // device.
    EXPECT_EQ(log.Count("Play remote Narrator clip"), 1);
}

}  // namespace

namespace {

// Another player's club model with its colliders, under the game's networked player template.
class ClubColliders : public testing_support::WorldTest {
protected:
    ClubColliders() {
        engine::SceneObject& prefab = Scenes::BuildOnlinePlayerTemplate(scene(), "Player");
        engine::SceneObject& body = engine::Instantiate(prefab);
        body.GetComponent<OnlinePlayerNoAvatar>()->localOnly = true;
        selector = body.GetComponent<OnlinePlayerNoAvatar>()->clubSelector.get();
        // This model stands on its own in the scene and serves the movement test; the selector
        // taken from the player serves the test of the classic models.
        engine::SceneObject& model = Create("ClubModel");
        colliders = &model.AddComponent<AvatarColliders>();
        // Each name is paired with the address of the field it fills, so the three colliders are
        // made and wired in one loop.
        for (auto [name, slot] : {std::pair{"HitCollider", &colliders->hitCollider},
                                  std::pair{"ColliderForwards", &colliders->colliderForwards},
                                  std::pair{"ColliderBackwards", &colliders->colliderBackwards}}) {
            *slot = &engine::SceneObject::Create(name, model.transform());
        }
        end = &engine::SceneObject::Create("ClubEnd", model.transform()).transform();
        colliders->clubEnd = end;
        // Starts disabled, so that the test shows EnableAvatarColliders switching it on.
        colliders->SetEnabled(false);
        Step();
    }
    ClubSelector* selector = nullptr;
    AvatarColliders* colliders = nullptr;
    engine::Transform* end = nullptr;
};

TEST_F(ClubColliders, TheColliderOnTheSideTheClubHeadMovesTowardIsOn) {
    // Switching on hides the plain hit collider and hands over to the two directional ones;
    // switching off below reverses this and hides both of those.
    colliders->EnableAvatarColliders(true);
    EXPECT_FALSE(colliders->hitCollider->activeSelf());
    EXPECT_TRUE(colliders->enabled());
    struct Case {
        Vector3 move;
        bool forwards;
    };
    // The club's right axis is +x here.
    for (const Case& c :
         {Case{Vector3(-0.2f, 0.0f, 0.0f), true}, Case{Vector3(0.3f, 0.1f, 0.0f), false},
          Case{Vector3(0.0f, 0.0f, 0.5f), true}, Case{Vector3(0.05f, -0.4f, 0.0f), false}}) {
        // The moves add up from row to row. The component stores the club end's position after
        // each frame, so a row is judged by its own step and not by the distance from the start.
        end->SetPosition(end->position() + c.move);
        Step();
        EXPECT_EQ(colliders->colliderForwards->activeSelf(), c.forwards) << c.move.x;
        EXPECT_EQ(colliders->colliderBackwards->activeSelf(), !c.forwards) << c.move.x;
        EXPECT_EQ(colliders->lastClubEndPos, end->position());
    }
    colliders->EnableAvatarColliders(false);
    EXPECT_TRUE(colliders->hitCollider->activeSelf());
    EXPECT_FALSE(colliders->colliderForwards->activeSelf());
    EXPECT_FALSE(colliders->colliderBackwards->activeSelf());
    EXPECT_FALSE(colliders->enabled());
}

TEST_F(ClubColliders, TheClubSelectorSwitchesTheCollidersOfEveryClassicModel) {
    ASSERT_NE(selector, nullptr);
    std::vector<AvatarColliders*> all;
    // Walks the club types from ClassicWood to the end of the list and equips each child of their
    // holders, one for each level.
    for (std::size_t t = static_cast<std::size_t>(ClubType::ClassicWood);
         t < selector->clubTypes.size(); ++t) {
        engine::SceneObject* holder = selector->clubTypes[t].get();
        for (const auto& level : holder->children()) {
            auto& c = level->AddComponent<AvatarColliders>();
            // Only the hit collider is given; the two directional ones stay unset, so the switch
            // has to work without them.
            c.hitCollider = &engine::SceneObject::Create("Hit", level->transform());
            c.SetEnabled(false);
            all.push_back(&c);
        }
    }
    // With an empty list the loops below would pass without checking anything.
    ASSERT_FALSE(all.empty());
    selector->EnableAvatarColliders(true);
    for (AvatarColliders* c : all) {
        EXPECT_TRUE(c->enabled());
        EXPECT_FALSE(c->hitCollider->activeSelf());
    }
    selector->EnableAvatarColliders(false);
    for (AvatarColliders* c : all) {
        EXPECT_FALSE(c->enabled());
    }
}

}  // namespace
