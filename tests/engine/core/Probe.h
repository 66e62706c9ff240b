/*
 * Records a component's callbacks as text, so tests can check the exact order in which they
 * arrive, even across several probes that share one journal.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// A component that writes every callback it gets into a shared journal as "<label>.<callback>".
class Probe : public engine::Component {
public:
    using Journal = std::shared_ptr<std::vector<std::string>>;

    Probe(Journal journal, std::string label)
        : journal_(std::move(journal)), label_(std::move(label)) {}

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override {
        Note("update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }

    // Optional; runs inside Update after the entry is written, so what it causes comes later in
    // the journal. An empty function is skipped, as calling one would throw.
    std::function<void()> onUpdate;

private:
    void Note(const char* what) { journal_->push_back(label_ + "." + what); }
    Journal journal_;
    std::string label_;
};

inline Probe::Journal NewJournal() {
    return std::make_shared<std::vector<std::string>>();
}
