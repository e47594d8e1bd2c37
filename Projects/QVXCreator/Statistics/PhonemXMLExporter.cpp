/*
 * Run returns true at once and touches no database or file.
 */
#include "Projects/QVXCreator/Statistics/PhonemXMLExporter.h"

bool PhonemXMLExporter::Run()
{
    return true;
}
