/*
 * Connects the tuning controls to the live correctors. Values are written directly into the
 * correctors' public fields and so apply from their next use, while the level readouts are pushed
 * in from outside by the manager. An override replaces a corrector's effective level without
 * touching its stored one; RestartDDA is the one action here that rewrites the stored levels.
 * Correctors and widgets that are not assigned are skipped.
 */
#include "shot/DebugDDA.h"

#include <string>

#include "engine/core/Format.h"

namespace Tarsel {

namespace {

void ShowLevel(const engine::Ref<engine::RichText>& text, float level) {
    if (text) {
        text->SetText(engine::FormatInvariant("{0:0.00}", level));
    }
}

// Setting a level by number also switches the override on, since the manual level has no effect
// otherwise. The value is not limited here: GetDDALevel clamps it when reading, so 1.5 acts as 1.
void Override(DDABase* corrector, const engine::Ref<Checkbox>& checkbox, float n) {
    if (corrector == nullptr) {
        return;
    }
    corrector->overrideDDALevel = true;
    if (checkbox) {
        checkbox->SetValue("true", false);
    }
    corrector->manualDDALevel = n;
}

void OverrideFrom(DDABase* corrector, const Checkbox& checkbox,
                  const engine::Ref<NumberInput>& input) {
    if (corrector == nullptr) {
        return;
    }
    corrector->overrideDDALevel = checkbox.GetBool();
    // Switching the override off keeps the last manual level, which then goes unused. When it is
    // switched on without an input field, that older value applies.
    if (corrector->overrideDDALevel && input) {
        corrector->manualDDALevel = input->value;
    }
}

template <class Each>
void ForAll(DebugDDA& panel, Each each) {
    // The casts give the three different corrector types one common pointer type, which the braced
    // list needs.
    for (DDABase* corrector :
         {static_cast<DDABase*>(panel.force.get()), static_cast<DDABase*>(panel.direction.get()),
          static_cast<DDABase*>(panel.putt.get())}) {
        if (corrector != nullptr) {
            each(*corrector);
        }
    }
}

}  // namespace

void DebugDDA::DebugForceLevel(float level) {
    ShowLevel(forceLevelText, level);
}

void DebugDDA::DebugDirectionLevel(float level) {
    ShowLevel(directionLevelText, level);
}

void DebugDDA::DebugPuttLevel(float level) {
    ShowLevel(puttLevelText, level);
}

void DebugDDA::SetForceLevel(float n) {
    Override(force.get(), forceOverride, n);
}

void DebugDDA::SetDirectionLevel(float n) {
    Override(direction.get(), directionOverride, n);
}

void DebugDDA::SetPuttLevel(float n) {
    Override(putt.get(), puttOverride, n);
}

void DebugDDA::SetForceOverride(const Checkbox& checkbox) {
    OverrideFrom(force.get(), checkbox, forceInput);
}

void DebugDDA::SetDirectionOverride(const Checkbox& checkbox) {
    OverrideFrom(direction.get(), checkbox, directionInput);
}

void DebugDDA::SetPuttOverride(const Checkbox& checkbox) {
    OverrideFrom(putt.get(), checkbox, puttInput);
}

void DebugDDA::SetIncrement(float n) {
    ForAll(*this, [n](DDABase& corrector) { corrector.ddaIncrement = n; });
}

void DebugDDA::SetDecrement(float n) {
    ForAll(*this, [n](DDABase& corrector) { corrector.ddaDecrement = n; });
}

// One factor scales the four surface factors while keeping their proportions: 0.5 gives 0.36 for
// the green, 0.145 for the fairway, 0.285 for the first cut and 0.5 elsewhere.
void DebugDDA::SetDirectionFactor(float n) {
    if (direction) {
        direction->correctionFactorGreen = 0.72f * n;
        direction->correctionFactorFairway = 0.29f * n;
        direction->correctionFactorFirstCut = 0.57f * n;
        direction->correctionFactorOut = n;
    }
}

// The angle in degrees beyond which the direction correction starts to fade; from 90 upward the
// fade is switched off.
void DebugDDA::SetMaxDirectionError(float n) {
    if (direction) {
        direction->allowedError = n;
    }
}

void DebugDDA::SetMaxForceError(float n) {
    if (force) {
        force->allowedError = n;
    }
}

void DebugDDA::SetForceFactor(float n) {
    if (force) {
        force->correctionFactor = n;
    }
}

void DebugDDA::SetPuttDirectionFactor(float n) {
    if (putt) {
        putt->directionFactor = n;
    }
}

void DebugDDA::SetPuttVelocityFactor(float n) {
    if (putt) {
        putt->velocityFactor = n;
    }
}

// Compared with the club's hit speed in CheckConditions. The putt corrector keeps its own
// threshold.
void DebugDDA::SetMinForceToApply(float n) {
    if (direction) {
        direction->minHitSpeed = n;
    }
    if (force) {
        force->minHitSpeed = n;
    }
}

void DebugDDA::RestartDDA() {
    // Going through SetDDALevel also saves the default to the preferences. Overrides stay as they
    // are, so an overridden corrector goes on using its manual level.
    ForAll(*this, [](DDABase& corrector) { corrector.SetDDALevel(DDABase::defaultDDALevel); });
    DebugForceLevel(force ? force->ddaLevel() : DDABase::defaultDDALevel);
    DebugDirectionLevel(direction ? direction->ddaLevel() : DDABase::defaultDDALevel);
    DebugPuttLevel(putt ? putt->ddaLevel() : DDABase::defaultDDALevel);
}

// The flag is shared by the correctors and takes effect when a level is read; stored levels do not
// change.
void DebugDDA::SetLimitedByHandicap(const Checkbox& checkbox) {
    DDABase::limitedByHandicap() = checkbox.GetBool();
}

}  // namespace Tarsel
