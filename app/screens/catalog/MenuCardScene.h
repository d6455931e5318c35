// SPDX-License-Identifier: MIT
#pragma once

#include "app/screens/catalog/CatalogCardScene.h"

namespace velmora::app {

/// `menuCardScene`: one row per category of the catalog, in the shop's order; a row opens that
/// category's card. Back leads to the home page.
class MenuCardScene : public CatalogCardScene {
public:
    static constexpr const char* Name = "menuCardScene";

    explicit MenuCardScene(ScreenServices services)
        : CatalogCardScene(services)
    {
    }

protected:
    void onCreate(const engine::Record& params) override;
};

} // namespace velmora::app
