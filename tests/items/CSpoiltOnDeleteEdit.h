#pragma once

#include "COptionTreeItemEdit.h"

#include <cstddef>

// An integer edit row whose memory is spoilt, and kept, when it is deleted: any later use of the row reads
// the spoilt pattern, and a call through its virtual table faults.
class CSpoiltOnDeleteEdit : public COptionTreeItemEdit
{
public:
    using COptionTreeItemEdit::COptionTreeItemEdit;

    static void* operator new(std::size_t size);
    static void operator delete(void* pBlock, std::size_t size);
};
