#include "Projects/QVXCreator/Import/DTMFI/DTMHandlerFI.h"

void DTMHandlerFI::Import(AppConfig&)
{
}
