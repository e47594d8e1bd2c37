/*
 * Builds a settings record from the member initialisers, replacing only the start flag.
 */
#include "views/SceneSettings.h"

SceneSettings SceneSettings::defaults(int startFlag)
{
    SceneSettings settings;
    settings.startFlag = startFlag;
    return settings;
}
