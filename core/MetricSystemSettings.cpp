/*
 * Takes the stored unit choice at Start, shows it on two toggles and copies it into SystemConfig.
 * Each later selection goes through Select, which stores the number and applies it again.
 */
#include "core/MetricSystemSettings.h"

#include "core/SystemConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"

namespace Tarsel {

void MetricSystemSettings::Start() {
    index = _currentValue = world().prefs().GetInt(SystemConfig::kMetricSystemPref, 0);
    InitializeComponent();
    UpdateSystemConfig();
}

void MetricSystemSettings::InitializeComponent() {
    if (_toggleYards) {
        _toggleYards->SetIsOnWithoutNotify(index == 0);
    }
    if (_toggleMetres) {
        _toggleMetres->SetIsOnWithoutNotify(index == 1);
    }
}

void MetricSystemSettings::UpdateSystemConfig() {
    if (SystemConfig* config = SystemConfig::instance()) {
        // Only 0 means yards; any other stored number counts as metric.
        config->unitSystem = index == 0 ? DistanceUnits::US : DistanceUnits::Metric;
    }
}

void MetricSystemSettings::OnMetresSelected() {
    engine::Log::Warning("Metres selected");
    Select(1);
}

void MetricSystemSettings::OnYardsSelected() {
    engine::Log::Warning("Yards selected");
    Select(0);
}

void MetricSystemSettings::Select(int choice) {
    index = choice;
    // _currentValue keeps the value read in Start, so picking the starting unit again does not
    // raise the hint.
    if (_currentValue != choice && unitsHint) {
        unitsHint->SetActive(true);
    }
    world().prefs().SetInt(SystemConfig::kMetricSystemPref, choice);
    UpdateSystemConfig();
}

}  // namespace Tarsel
