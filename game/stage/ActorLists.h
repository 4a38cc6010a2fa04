#pragma once
#include <list>

// The stage's four ordered actor lists. Each keeps insertion order and allows removing any
// element during a walk; the stage owns the enemies, the list only points at them.
class Enemy;
struct Bullet;
struct Effect;

using EnemyList = std::list<Enemy*>;
using BulletList = std::list<Bullet>;
using EffectList = std::list<Effect>;
