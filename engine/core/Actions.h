#pragma once

// Every action, for code that builds animations.
#include "core/Action.h"
#include "core/ActionEase.h"
#include "core/ActionFade.h"
#include "core/ActionMove.h"
#include "core/ActionRotate.h"
#include "core/ActionScale.h"
#include "core/Blink.h"
#include "core/CallFunc.h"
#include "core/DelayTime.h"
#include "core/Repeat.h"
#include "core/RepeatForever.h"
#include "core/Sequence.h"
#include "core/Spawn.h"
#include "core/TintTo.h"
