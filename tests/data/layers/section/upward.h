// An engine header that reaches up into the store: the layer check must fail.
#pragma once
#include "section/element.h"
#include "store/kvtpio.h"
