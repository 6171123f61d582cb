// Slots whose work arrives with the properties sheet. Until then each gives the host the empty
// answer the host already copes with.
#include "CorvaneExtension.h"

void CCorvaneExtension::Properties(HWindow) {}

