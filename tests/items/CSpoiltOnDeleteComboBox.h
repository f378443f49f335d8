#pragma once

#include "COptionTreeItemComboBox.h"

#include <cstddef>

// A drop-down list row whose memory is spoilt, and kept, when it is deleted: any later use of the row reads
// the spoilt pattern, and a call through its virtual table faults.
class CSpoiltOnDeleteComboBox : public COptionTreeItemComboBox
{
public:
    using COptionTreeItemComboBox::COptionTreeItemComboBox;

    static void* operator new(std::size_t size);
    static void operator delete(void* pBlock, std::size_t size);
};
