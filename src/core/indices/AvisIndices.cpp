#include "AvisIndices.h"
