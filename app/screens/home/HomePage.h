// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/ScreenServices.h"
#include "engine/scene/Scene.h"

namespace velmora::app {

/// `homePage`, for now: the shop's name and welcome text over the categories the catalog loaded.
/// Once shown it removes the screens the customer came from.
class HomePage : public engine::Scene {
public:
    static constexpr const char* Name = "homePage";

    explicit HomePage(ScreenServices services)
        : m_services(services)
    {
    }

protected:
    void onCreate(const engine::Record& params) override;
    void onDidShow(const engine::Record& params) override;

private:
    ScreenServices m_services;
};

} // namespace velmora::app
