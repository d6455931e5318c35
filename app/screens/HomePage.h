// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/ScreenContext.h"
#include "engine/scene/Scene.h"

namespace velmora::app {

/// `homePage`, for now: the shop's name and welcome text over the categories the catalog loaded.
/// Once shown it removes the screens the customer came from.
class HomePage : public engine::Scene {
public:
    static constexpr const char* Name = "homePage";

    explicit HomePage(ScreenContext context)
        : m_context(context)
    {
    }

protected:
    void onCreate(const engine::Record& params) override;
    void onDidShow(const engine::Record& params) override;

private:
    ScreenContext m_context;
};

} // namespace velmora::app
