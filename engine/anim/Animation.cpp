/*
 * Steps named clips through time without posing anything itself. Play marks one clip as playing
 * and clears the mark on the others, and Update moves a playing clip's time on by the frame time
 * multiplied by its speed. Clips are looked up by name, and the first match counts.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

Animation::Clip* Animation::Find(const std::string& name) {
    for (Clip& c : clips) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

bool Animation::Play() {
    return Play(defaultClip.empty() && !clips.empty() ? clips.front().name : defaultClip);
}

bool Animation::Play(const std::string& name) {
    Clip* clip = Find(name);
    if (clip == nullptr) {
        return false;
    }
    // Playing one clip stops the others, as a clip player does.
    for (Clip& c : clips) {
        if (&c != clip) {
            c.playing = false;
        }
    }
    // A clip that ran out rests at its length and is rewound here; one interrupted part-way goes
    // on from the time it had.
    if (!clip->playing && clip->time >= clip->length) {
        clip->time = 0.0f;
    }
    clip->playing = true;
    return true;
}

void Animation::Stop(const std::string& name) {
    if (Clip* clip = Find(name)) {
        clip->playing = false;
        clip->time = 0.0f;
    }
}

bool Animation::IsPlaying(const std::string& name) const {
    for (const Clip& c : clips) {
        if (c.name == name) {
            return c.playing;
        }
    }
    return false;
}

bool Animation::isPlaying() const {
    for (const Clip& c : clips) {
        if (c.playing) {
            return true;
        }
    }
    return false;
}

void Animation::Update() {
    for (Clip& c : clips) {
        if (!c.playing) {
            continue;
        }
        c.time += Time::deltaTime() * c.speed;
        if (c.time >= c.length) {
            if (c.loop && c.length > 0.0f) {
                // Keeps the overshoot: a 2 second loop that reaches 2.1 goes on from 0.1.
                c.time = std::fmod(c.time, c.length);
            } else {
                c.time = c.length;
                c.playing = false;
            }
        }
    }
}

}  // namespace engine
