/*
 * Passes one dialect to the protected constructor of CSVFormat; the reading, the questions and the
 * adding run in that class.
 */
#include "formats/csv/ASCFormat.h"

ASCFormat::ASCFormat()
    : CSVFormat(Dialect { "ASCFormat", "asc", true, " POIs, von denen allerdings\n ",
        " POIs, von denen allerdings\nkeine innerhalb der aktuellen Karte liegen. Sollen diese "
        "trotzdem geladen werden?",
        "daß sie von dieser Software nur schwer bewältigt werden kann.",
        "daß sie nicht sinnvoll genutzt werden können.", true })
{
}
