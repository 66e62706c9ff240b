/*
 * Advances a video's clock by game time and stops it at the end.
 */
#include "engine/render/VideoPlayer.h"

#include "engine/core/Time.h"

namespace engine {

void VideoPlayer::OnCreate() {
    if (playOnAwake) {
        Play();
    }
}

void VideoPlayer::Play() {
    if (failed) {
        return;
    }
    // Playing again from the end restarts; after a pause the clock continues.
    if (time_ >= length) {
        time_ = 0.0f;
    }
    playing_ = true;
}

void VideoPlayer::Update() {
    if (!playing_) {
        return;
    }
    time_ += Time::deltaTime();
    if (time_ >= length) {
        time_ = length;
        playing_ = false;
    }
}

}  // namespace engine
