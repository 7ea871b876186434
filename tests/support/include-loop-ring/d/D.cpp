#include "d/D.h"
#include "a/A.h"
#include "nofolder/X.h"
