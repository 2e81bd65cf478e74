#pragma once
// The slip-kind table lives in core, where partners and closing reach it too.
#include "core/SlipKind.h"
