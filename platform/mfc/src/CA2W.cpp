/*
 * Converts a narrow string to wide text once, at construction, and keeps the result.
 */
#include "kdmfc/CA2W.h"

#include "TextConversion.h"

CA2W::CA2W(LPCSTR psz, UINT nCodePage)
    : m_str(kdmfc::NarrowToWide(psz, -1, nCodePage))
{
}
