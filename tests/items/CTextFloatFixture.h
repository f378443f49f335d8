#pragma once

#include "CEditItemFixture.h"
#include "COptionTreeItemFloatEdit.h"
#include "COptionTreeItemStatic.h"

// The edit-row fixture with a camera's string and floating-point features beside its integers: the model name,
// a gain that takes every double, and an exposure time with a range.
class CTextFloatFixture : public CEditItemFixture
{
protected:
    static constexpr double kGainStart = 6.0;
    static constexpr double kExposureStart = 100.0;
    static constexpr double kExposureMax = 1000.0;
    static constexpr const char* kModelStart = "KD-100 Mono";

    void SetUp() override;

    COptionTreeItemFloatEdit* AddFloatEdit(const char* node = "Gain", UINT options = 0);
    COptionTreeItemStatic* AddStatic(const char* node = "Model");
    // The node's own text form, straight from the node map.
    CString NodeText(const char* node) const;
    // The value column of a row counted from the top of the row window, the host's category being row 0, as the
    // row drawing lays it out.
    CRect ValueRectOfRow(int row);
};
