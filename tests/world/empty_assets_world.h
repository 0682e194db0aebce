#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "cosmetics/theme_catalog.h"
#include "platform/asset_locator.h"
#include "world/world.h"

namespace world_test {

// A cell by its algebraic name ("e4").
inline chess::Cell sq(const char* name)
{
    return {name[0] - 'a', 8 - (name[1] - '0')};
}

// A shown board with no packaged art at all (an empty assets folder), so every probe sees
// the plain fallbacks: flat squares and lettered discs. 1024 x 1024 makes one pixel one
// board unit.
class EmptyAssetsWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        empty_assets = new QTemporaryDir;
        cosmetics::ThemeCatalog::use_asset_locator(platform::AssetLocator({empty_assets->path()}));
    }
    static void TearDownTestSuite()
    {
        cosmetics::ThemeCatalog::use_asset_locator(platform::AssetLocator());
        delete empty_assets;
    }
    void SetUp() override
    {
        world = std::make_unique<world::World>();
        world->resize(1024, 1024);
        world->show();
        model().game_started = true;
    }

    world::BoardModel& model() { return world->model(); }

    static inline QTemporaryDir* empty_assets = nullptr;
    std::unique_ptr<world::World> world;
};

}  // namespace world_test
