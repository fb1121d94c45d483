/*
 * Sorts sprites into categories by their type's Prop, Animates and IsTree flags; a sprite without
 * a type answers false throughout.
 */
#include "sprites/Sprite.h"

#include "data/SpriteType.h"

bool Sprite::IsPerson() const { return type != nullptr && !type->Prop; }
bool Sprite::IsProp() const { return type != nullptr && type->Prop; }
bool Sprite::IsTrap() const { return IsProp() && type->Animates; }
bool Sprite::IsStaticProp() const { return IsProp() && !type->Animates; }
bool Sprite::IsTree() const { return IsStaticProp() && type->IsTree; }
