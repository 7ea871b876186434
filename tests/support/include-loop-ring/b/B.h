#pragma once

#include <string>
#include "c/C.h"
