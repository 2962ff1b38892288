#include "AvisIndices.h"

AvisIndices &AvisIndices::instance()
{
    static AvisIndices avis;
    return avis;
}
