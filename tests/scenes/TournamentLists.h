#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "competition/TournamentTable.h"
#include "core/Response.h"
#include "engine/core/SceneObject.h"

namespace golftest {

// The panel of tournament `id` in a carousel, or none.
template <class Panel>
Panel* FindPanel(Tarsel::TournamentTable& table, int id) {
    for (const auto& object : table.panels) {
        if (object) {
            if (auto* panel = object->GetComponent<Panel>(); panel && panel->row.id == id) {
                return panel;
            }
        }
    }
    return nullptr;
}

// One service call's answer, with frames run until it has come; `run` is the fixture's RunUntil.
template <class T, class Call, class Run>
T AskServices(Call call, Run run) {
    std::optional<T> answer;
    call([&](const Tarsel::Response& r, const T& value) {
        EXPECT_TRUE(r.IsOk()) << r.details;
        answer = value;
    });
    EXPECT_TRUE(run([&] { return answer.has_value(); }));
    return answer.value_or(T{});
}

}  // namespace golftest
