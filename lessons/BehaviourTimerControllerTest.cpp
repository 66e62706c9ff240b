/*
 * Keeps lesson timers in a map by id and exposes them to scripts. Setting a timer is a queued
 * step, while reading, pausing, resuming and cancelling act on the map during the script call.
 * UpdateBehaviours advances the timers each frame, runs the callbacks that are due and removes
 * fired timers one pass later.
 */
#include "lessons/BehaviourTimerControllerTest.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/script/LuaEnv.h"
#include "lessons/LessonScriptTypes.h"

namespace Tarsel {

namespace {

using engine::script::Args;

int TimerId(Args& a) {
    return static_cast<int>(a.Integer(1));
}

}  // namespace

void BehaviourTimerControllerTest::BindToBehaviourScript(engine::script::LuaEnv& env) {
    BehaviourFunctions* f = _behaviourFunctions;
    LessonTypes::Register(env, LessonTypes::Timer);
    Bind(env, "timer_set", [this, f](Args& a) {
        const int id = TimerId(a);
        const float seconds = static_cast<float>(a.Number(2));
        std::shared_ptr<engine::script::LuaFunction> fn = a.Function(3);
        // The id is returned at once but the timer exists only after this step has run. Asking for
        // the time of a new id straight after setting it in the same script therefore gives -1.
        f->QueueNow([this, id, seconds, fn] {
            timer_set_impl(id, seconds, [fn, id] {
                // The callback runs from the frame update, with no script call waiting for its
                // result, so a failure is logged here.
                engine::script::LuaEnv::RunResult result = fn->Call();
                if (!result.ok) {
                    engine::Log::Error("Timer [" + std::to_string(id) +
                                       "] callback failed: " + result.error);
                }
            });
        });
        a.PushInteger(id);
    });
    Bind(env, "timer_get_timer", [this](Args& a) {
        std::shared_ptr<BehaviourTimer> timer = timer_get_timer_impl(TimerId(a));
        if (timer == nullptr) {
            // An unknown id gives the script nil rather than an error, so the lesson text can test
            // for it.
            a.PushNil();
            return;
        }
        a.PushObject(LessonTypes::Timer,
                     std::make_unique<engine::script::SharedHandle<BehaviourTimer>>(
                         timer, [](BehaviourTimer&) { return std::string("BehaviourTimer"); }));
    });
    Bind(env, "timer_cancel", [this](Args& a) { timer_cancel_impl(TimerId(a)); });
    Bind(env, "timer_pause", [this](Args& a) { timer_pause_impl(TimerId(a)); });
    Bind(env, "timer_resume", [this](Args& a) { timer_resume_impl(TimerId(a)); });
    Bind(env, "timer_get_time", [this](Args& a) { a.PushNumber(timer_get_time_impl(TimerId(a))); });
}

// A replaced timer leaves the map without firing, since only timers in the map are advanced; the
// new one counts from zero.
int BehaviourTimerControllerTest::timer_set_impl(int id, float timeToFinish,
                                                 std::function<void()> onFinish) {
    // One timer per id: a new one replaces the old.
    m_behaviourTimersDict[id] = std::make_shared<BehaviourTimer>(std::move(onFinish), timeToFinish);
    return id;
}

std::shared_ptr<BehaviourTimer> BehaviourTimerControllerTest::timer_get_timer_impl(int id) {
    auto found = m_behaviourTimersDict.find(id);
    if (found == m_behaviourTimersDict.end()) {
        engine::Log::Error("Trying to get timer [" + std::to_string(id) +
                           "] that is not initiated");
        return nullptr;
    }
    return found->second;
}

void BehaviourTimerControllerTest::timer_cancel_impl(int id) {
    auto found = m_behaviourTimersDict.find(id);
    if (found == m_behaviourTimersDict.end()) {
        engine::Log::Error("Trying to cancel timer [" + std::to_string(id) +
                           "] that is not initiated");
        return;
    }
    // Cancelled before it is erased, because others may still share the timer: with its callback
    // dropped it cannot fire even if it is updated or resumed later.
    found->second->Cancel();
    m_behaviourTimersDict.erase(found);
}

void BehaviourTimerControllerTest::timer_pause_impl(int id) {
    auto found = m_behaviourTimersDict.find(id);
    if (found == m_behaviourTimersDict.end()) {
        engine::Log::Error("Trying to pause timer [" + std::to_string(id) +
                           "] that is not initiated");
        return;
    }
    // The elapsed time is kept, so resuming continues from the same point.
    found->second->Pause();
}

void BehaviourTimerControllerTest::timer_resume_impl(int id) {
    auto found = m_behaviourTimersDict.find(id);
    if (found == m_behaviourTimersDict.end()) {
        engine::Log::Error("Trying to resume timer [" + std::to_string(id) +
                           "] that is not initiated");
        return;
    }
    found->second->Resume();
}

float BehaviourTimerControllerTest::timer_get_time_impl(int id) {
    auto found = m_behaviourTimersDict.find(id);
    if (found == m_behaviourTimersDict.end()) {
        engine::Log::Error("Trying to get time for timer [" + std::to_string(id) +
                           "] that is not initiated");
        // Distinguishes an unknown id from a timer that has just started, which reads 0.
        return -1.0f;
    }
    return found->second->GetTimer();
}

void BehaviourTimerControllerTest::UpdateBehaviours() {
    // A callback may cancel or set timers: walk a copy, and skip those no longer in the map.
    std::vector<std::pair<int, std::shared_ptr<BehaviourTimer>>> timers(
        m_behaviourTimersDict.begin(), m_behaviourTimersDict.end());
    const float delta = engine::Time::deltaTime();
    for (auto& [id, timer] : timers) {
        auto current = m_behaviourTimersDict.find(id);
        // The pointer is compared too, since a callback may have put a new timer under the same
        // id; that one is first advanced on the next frame.
        if (current == m_behaviourTimersDict.end() || current->second != timer) {
            continue;
        }
        // A fired timer stays readable until the next pass. With a time of 0.25 and frames of 0.1
        // it fires on the third pass, at about 0.3, and is removed on the fourth, even if it was
        // paused in between.
        if (timer->ActionInvoked()) {
            m_behaviourTimersDict.erase(current);
            continue;
        }
        timer->Update(delta);
    }
}

}  // namespace Tarsel
