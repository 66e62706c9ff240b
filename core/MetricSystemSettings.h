#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Toggle.h"

namespace Tarsel {

// The settings control that chooses between yards and metres, stores the choice in
// "metricSystem" and applies it to SystemConfig at once. A hint is shown when the choice
// differs from the one stored when the screen opened.
class MetricSystemSettings : public engine::Component {
public:
    // The choice shown: 0 yards, 1 metres.
    int index = 0;
    // The stored choice when the component started.
    int _currentValue = 0;
    // Set with the scene, which also binds OnMetresSelected and OnYardsSelected to them.
    engine::Ref<engine::Toggle> _toggleMetres;
    engine::Ref<engine::Toggle> _toggleYards;
    engine::Ref<engine::SceneObject> unitsHint;

    void Start() override;

    void OnMetresSelected();
    void OnYardsSelected();
    // Shows the choice on the toggles without raising their change events.
    void InitializeComponent();
    void UpdateSystemConfig();

private:
    void Select(int choice);
};

}  // namespace Tarsel
