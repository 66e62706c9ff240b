/*
 * Gives lesson scripts their camera steps: showing a camera on a screen, moving, zooming and
 * following a path. Each binding reads its Lua arguments at once and queues either an immediate
 * call or a routine. The routines advance once a frame by the frame's delta, test the camera again
 * after each wait because it may have been destroyed, and call Finished on every way out. Moves
 * and zooms start from the camera's state when the routine begins, not when it was queued.
 */
#include "lessons/BehaviourCameraImplementationsTest.h"

#include <algorithm>
#include <optional>

#include "displays/ScoreShotPanelScreen.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/script/LuaEnv.h"
#include "lessons/CameraPath.h"
#include "lessons/LessonScriptTypes.h"

namespace Tarsel {

namespace {

using engine::script::Args;

// Eases in and out, with zero slope at both ends: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 stays
// 0.5. Clamping keeps an overshooting input at the end value.
float Smoothstep(float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    return s * s * (3.0f - 2.0f * s);
}

// The world position of any bound scene object; none for values that are not one.
std::optional<engine::Vector3> PositionOf(const engine::script::ObjectHandle* handle) {
    if (handle == nullptr) {
        return std::nullopt;
    }
    // A handle may hold a component or a scene object. Both lead to a transform, but through
    // different types, so each is tried in turn.
    if (auto* component = dynamic_cast<engine::Component*>(handle->AsObject())) {
        return component->transform().position();
    }
    if (auto* object = dynamic_cast<engine::SceneObject*>(handle->AsObject())) {
        return object->transform().position();
    }
    return std::nullopt;
}

}  // namespace

void BehaviourCameraImplementationsTest::BindToBehaviourScript(engine::script::LuaEnv& env) {
    BehaviourFunctions* f = _behaviourFunctions;
    Bind(env, "camera_select_impl", [this, f](Args& a) {
        engine::Ref<engine::Camera> camera(a.Object<engine::Camera>(1, LessonTypes::Camera));
        engine::Ref<ScoreShotPanelScreen> screen(
            a.Object<ScoreShotPanelScreen>(2, LessonTypes::Screen));
        f->QueueNow([this, camera, screen] { camera_select_impl(camera.get(), screen.get()); });
    });
    Bind(env, "disable_screen", [this, f](Args& a) {
        engine::Ref<ScoreShotPanelScreen> screen(
            a.Object<ScoreShotPanelScreen>(1, LessonTypes::Screen));
        f->QueueNow([this, screen] { disable_screen(screen.get()); });
    });
    Bind(env, "camera_set_from_to_impl", [this, f](Args& a) {
        engine::Ref<engine::Camera> camera(a.Object<engine::Camera>(1, LessonTypes::Camera));
        const std::optional<engine::Vector3> from = PositionOf(a.AnyObject(2));
        const std::optional<engine::Vector3> to = PositionOf(a.AnyObject(3));
        const float time = static_cast<float>(a.Number(4));
        const bool smooth = a.Boolean(5);
        // Taken now, where the objects stand when the behaviour runs.
        if (!camera || !from || !to) {
            // Nothing has been queued yet, so the step is dropped whole and there is no Finished
            // to call.
            return;
        }
        f->QueueRoutine([this, camera, from = *from, to = *to, time, smooth] {
            return camera_set_from_to_impl(camera, from, to, time, smooth);
        });
    });
    Bind(env, "camera_set_zoom_impl", [this, f](Args& a) {
        engine::Ref<engine::Camera> camera(a.Object<engine::Camera>(1, LessonTypes::Camera));
        const float zoom = static_cast<float>(a.Number(2));
        const float time = static_cast<float>(a.Number(3));
        const bool smooth = a.Boolean(4);
        f->QueueRoutine([this, camera, zoom, time, smooth] {
            return camera_set_zoom_impl(camera, zoom, time, smooth);
        });
    });
    Bind(env, "camera_follow_path_impl", [this, f](Args& a) {
        engine::Ref<engine::Camera> camera(a.Object<engine::Camera>(1, LessonTypes::Camera));
        CameraPath* raw = a.Object<CameraPath>(2, LessonTypes::Path);
        const float time = static_cast<float>(a.Number(3));
        const bool smooth = a.Boolean(4);
        // The path is shared with its container; the step keeps its own copy of the points.
        std::shared_ptr<CameraPath> path =
            raw != nullptr ? std::make_shared<CameraPath>(*raw) : nullptr;
        f->QueueRoutine([this, camera, path, time, smooth] {
            return camera_follow_path_impl(camera, path, time, smooth);
        });
    });
}

void BehaviourCameraImplementationsTest::camera_select_impl(engine::Camera* camera,
                                                            ScoreShotPanelScreen* screen) {
    if (camera == nullptr) {
        return;
    }
    // The camera object is activated only when there is a screen to show its texture, but its
    // animation is started either way.
    if (screen != nullptr) {
        camera->gameObject().SetActive(true);
        screen->SetTexture(camera->targetTexture);
        screen->DeactivateList();
    }
    if (auto* animation = camera->GetComponent<engine::Animation>()) {
        animation->Play();
    }
}

void BehaviourCameraImplementationsTest::disable_screen(ScoreShotPanelScreen* screen) {
    if (screen != nullptr) {
        screen->DeactivateSelf();
    }
}

engine::Routine BehaviourCameraImplementationsTest::camera_set_zoom_impl(
    engine::Ref<engine::Camera> camera, float zoom, float time, bool smoothInterpolation) {
    if (!camera) {
        _behaviourFunctions->Finished();
        co_return;
    }
    // An out-of-range zoom is only logged, and the targets are then extrapolated. With
    // field-of-view limits of 60 and 20, for instance, 0.5 gives 40 and 1.5 gives 0.
    if (zoom < 0.0f || zoom > 1.0f) {
        engine::Log::Error(
            "Zoom should be between 0 and 1, numbers outside this range won't behave as expected");
    }
    const float targetZ = MinZZoom() + (MaxZZoom() - MinZZoom()) * zoom;
    const float targetFov = MinFovZoom() + zoom * (MaxFovZoom() - MinFovZoom());
    const float startZ = camera->transform().localPosition().z;
    const float startFov = camera->fieldOfView;
    float elapsed = 0.0f;
    // A `time` of zero or less skips the loop, which also avoids dividing by it, and the zoom
    // jumps to its target below.
    while (elapsed < time && camera) {
        const float f = elapsed / time;
        const float k = smoothInterpolation ? Smoothstep(f) : std::clamp(f, 0.0f, 1.0f);
        // The position is read afresh each frame and only z is replaced, so x and y stay free for
        // other movement.
        engine::Vector3 local = camera->transform().localPosition();
        local.z = startZ + (targetZ - startZ) * k;
        camera->transform().SetLocalPosition(local);
        camera->fieldOfView = startFov + (targetFov - startFov) * k;
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // The loop stops short of the full value: over 1 s at 0.3 s a frame, the last fraction used is
    // 0.9. The exact targets are therefore set here.
    if (camera) {
        engine::Vector3 local = camera->transform().localPosition();
        local.z = targetZ;
        camera->transform().SetLocalPosition(local);
        camera->fieldOfView = targetFov;
    }
    _behaviourFunctions->Finished();
}

engine::Routine BehaviourCameraImplementationsTest::camera_set_from_to_impl(
    engine::Ref<engine::Camera> camera, engine::Vector3 from, engine::Vector3 to, float time,
    bool smoothInterpolation) {
    if (!camera) {
        _behaviourFunctions->Finished();
        co_return;
    }
    // `from` is where the camera travels to, and `to` is the point it turns towards. The final
    // rotation is worked out once, looking at `to` from the starting position rather than from
    // `from`.
    const engine::Vector3 p0 = camera->transform().position();
    const engine::Quaternion r0 = camera->transform().rotation();
    const engine::Quaternion r1 = engine::Quaternion::LookRotation(to - p0, engine::Vector3::up());
    if (time > 0.0f) {
        float s = 0.0f;
        while (s < 1.0f && camera) {
            // Only the smooth move turns the camera along the way. The linear one keeps the
            // starting rotation until the final pose is set after the loop.
            if (smoothInterpolation) {
                const float k = Smoothstep(s);
                camera->transform().SetPosition(p0 + (from - p0) * k);
                camera->transform().SetRotation(engine::Quaternion::Lerp(r0, r1, k));
            } else {
                camera->transform().SetPosition(p0 + (from - p0) * s);
            }
            // `s` is the fraction done, so a 2 s move at 0.02 s a frame gains 0.01 each frame.
            s += engine::Time::deltaTime() / time;
            co_await engine::NextFrame{};
        }
    }
    if (camera) {
        camera->transform().SetPositionAndRotation(from, r1);
    }
    _behaviourFunctions->Finished();
}

engine::Routine BehaviourCameraImplementationsTest::camera_follow_path_impl(
    engine::Ref<engine::Camera> camera, std::shared_ptr<CameraPath> path, float time,
    bool smoothInterpolation) {
    if (!camera || path == nullptr) {
        _behaviourFunctions->Finished();
        co_return;
    }
    // The reference stays valid across the waits because the routine's own shared pointer keeps
    // the path alive.
    const std::vector<PathPoint>& points = path->PathPoints();
    path->StartPathValues();
    // With no points the camera stays where it is. Otherwise it jumps to the first point, and that
    // pose stands for one frame before any movement.
    if (!points.empty()) {
        camera->transform().SetPositionAndRotation(
            points.front().m_pointPosition,
            engine::Quaternion::Euler(points.front().m_pointRotation));
    }
    co_await engine::NextFrame{};
    if (points.size() < 2) {
        // Nothing to follow: the step lasts its time.
        co_await engine::Seconds{std::max(time, 0.0f)};
        _behaviourFunctions->Finished();
        co_return;
    }
    const int last = static_cast<int>(points.size()) - 1;
    if (time <= 0.0f) {
        // No speed can be derived from no time: straight to the end.
        if (camera) {
            camera->transform().SetPosition(points.back().m_pointPosition);
        }
        _behaviourFunctions->Finished();
        co_return;
    }
    if (smoothInterpolation) {
        // The top speed is 1.15 times the average, reached after a fifth of `time`; `braking` is
        // the distance needed to stop from it at the same rate. A length of 10 in 5 s gives maxV
        // 2.3, acc 2.3 / 1 = 2.3 and braking 0.5 * 2.3 * 1 = 1.15.
        const float length = path->GetTotalDistance();
        const float maxV = length / time + 0.15f * length / time;
        const float acc = maxV / (0.2f * time);
        const float braking = 0.5f * maxV * (maxV / acc);
        float v = 0.0f;
        int current = 0;
        float elapsed = 0.0f;
        bool accelerating = true;
        bool arrived = false;
        // Both conditions must be met, so the move goes on past `time` until the camera arrives,
        // and an early arrival still waits for the time to run out.
        while ((elapsed < time || !arrived) && camera) {
            const float dt = engine::Time::deltaTime();
            // Speeding up takes precedence over braking until top speed is reached, and the flag
            // then keeps it from starting again. Braking stops at 5% of top speed, 0.115 for a
            // maxV of 2.3, so that the camera creeps on to the last point instead of halting
            // before it.
            if (accelerating && v < maxV) {
                v += acc * dt;
                if (v >= maxV) {
                    v = maxV;
                    accelerating = false;
                }
            } else if (path->GetRemainingPathDistance() < braking && v > 0.05f * maxV) {
                v = std::max(v - acc * dt, 0.05f * maxV);
            }
            // The call gets the distance to cover in this frame. The arrival test relies on it
            // moving `current` along to the last index.
            path->ApplySmoothPathMovement(camera->gameObject(), current, v * dt);
            elapsed += dt;
            // Arrival is at the last point: an exact landing on a corner is not the end.
            arrived = current == last &&
                      engine::Vector3::Distance(
                          camera->transform().position(),
                          points[static_cast<std::size_t>(last)].m_pointPosition) < 1e-5f;
            co_await engine::NextFrame{};
        }
    } else {
        float elapsed = 0.0f;
        int segment = 0;
        while (elapsed < time && camera) {
            const float f = elapsed / time;
            const int i = path->GetCurrentPathSegment(f);
            // A negative index means no segment was found for this fraction; the camera then holds
            // its place for the frame.
            if (i >= 0) {
                segment = i;
                const PathPoint& a = points[static_cast<std::size_t>(i)];
                const PathPoint& b = points[static_cast<std::size_t>(i) + 1];
                // `f` is the fraction of the whole step, not of this segment, so the blend runs
                // between the points these two calls return and not between `a` and `b`. Only the
                // position is set, which leaves the first point's rotation in place.
                const PathPoint pre = path->GetPreLerpPoint(a, b, i);
                const PathPoint post = path->GetPostLerpPoint(a, b, i);
                camera->transform().SetPosition(
                    engine::Vector3::Lerp(pre.m_pointPosition, post.m_pointPosition, f));
            }
            elapsed += engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
        // The last fraction is below 1, so the camera is put on the end of the last segment found.
        // With four points and segment 2 that is index 3, and the cap keeps the index within the
        // list.
        if (camera) {
            camera->transform().SetPosition(
                points[static_cast<std::size_t>(std::min(segment + 1, last))].m_pointPosition);
        }
    }
    _behaviourFunctions->Finished();
}

}  // namespace Tarsel
