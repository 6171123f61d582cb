#pragma once

#include "CorvaneExtension.h"
#include "StyleSettings.h"

// The object's style settings as the page output and the preview read them; valid while the object is.
CStyleSettings StyleSettingsOf(const CCorvaneExtension& object);
