// The object hanging under the pointer while the player picks its place.
#include <gtest/gtest.h>

#include "ContentWorld.h"
#include "app/Commands.h"
#include "app/View.h"
#include "haunting/Placement.h"
#include "sprites/PlacementPreview.h"
#include "world/Props.h"

TEST(PlacementPreview, APersonWaitsInItsIdlePoseAndMinusOneTakesItAway) {
    LoadContentWorld();
    const SpriteType* person = FirstPersonType();
    ASSERT_NE(person, nullptr);
    Pointer.worldX = 612.5;
    Pointer.worldY = 402.0;
    SelectedProp = reinterpret_cast<Sprite*>(&Pointer);  // any selection; it must be dropped
    CarryingProp = true;

    ChoosePlacement(person->Index);
    EXPECT_EQ(SelectedSpriteType, person->Index);
    EXPECT_EQ(PlacementChoice, person);
    EXPECT_EQ(SelectedProp, nullptr);
    EXPECT_FALSE(CarryingProp);
    ASSERT_TRUE(PlacementPreview);
    EXPECT_EQ(PlacementPreview->position.x, 612.5);
    EXPECT_EQ(PlacementPreview->position.y, 402.0);
    EXPECT_EQ(PlacementPreview->animation, int(SpriteIdle));
    EXPECT_EQ(int(PlacementPreview->frame), person->Frame(SpriteIdle));
    // The preview belongs to no registry: the simulation never sees it.
    EXPECT_EQ(AllSprites.count(PlacementPreview->id), 0u);
    EXPECT_EQ(People.count(PlacementPreview->id), 0u);

    ChoosePlacement(-1);
    EXPECT_FALSE(PlacementPreview);
    EXPECT_EQ(SelectedSpriteType, 0);
}

TEST(PlacementPreview, ThePropSelectionChoosesThroughIt) {
    LoadContentWorld();
    InstallPlacementPreview();
    // A right click on a placed piece of furniture picks its type up.
    const SpriteType* chair = nullptr;
    for (const auto& entry : Catalogue.SpriteTypes)
        if (entry.second->Prop && !entry.second->Animates && !entry.second->IsTree &&
            entry.second->PlacementType == 1) {
            chair = entry.second.get();
            break;
        }
    ASSERT_NE(chair, nullptr);
    const int anchor = 13 * GameWorld.Width + 63;  // inside the starting house
    Sprite* placed = PlaceProp(anchor, const_cast<SpriteType*>(chair));
    ASSERT_NE(placed, nullptr);
    const WorldPoint c = CellCentreOf(anchor);
    SelectOrMoveProp(2, c.x + CameraX, c.y + CameraY);
    EXPECT_EQ(SelectedProp, placed);
    ASSERT_TRUE(PlacementPreview);
    EXPECT_EQ(PlacementPreview->typeIndex, chair->Index);
    ChoosePlacement(-1);
    SetChoosePlacementHook(nullptr);
}
