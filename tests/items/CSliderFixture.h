#pragma once

#include "CItemTestHost.h"
#include "COptionTreeItemSlider.h"
#include "TSpoiltOnDelete.h"

#include <GenApi/MemoryNodeMap.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

// A slider row whose auto-repeat clock the test sets, and whose memory is spoilt, and kept, when it is deleted.
class CTestSlider : public TSpoiltOnDelete<COptionTreeItemSlider>
{
public:
    using TSpoiltOnDelete::TSpoiltOnDelete;

    DWORD now = 0;

protected:
    DWORD ReadClock() const override;
};

// A node map with the integer that the slider rows are bound to, a shown host with a tree, GDI+ started as the
// control starts it, and the ways a user drives a slider: a click on its row, and mouse messages at the places
// where a 20-pixel slider with the narrowest text column has its parts.
class CSliderFixture : public ::testing::Test
{
protected:
    static constexpr int64_t kStart = 640;
    static constexpr int64_t kMaximum = 1000;
    static constexpr int64_t kIncrement = 4;
    // Window coordinates of a slider whose text column has its minimum width of 50.
    static constexpr int kTextColumn = 50;
    static constexpr POINT kUpButton = {44, 4};
    static constexpr POINT kDownButton = {44, 15};
    static constexpr POINT kValueText = {20, 10};
    static constexpr int kLineInset = 5;       // the track's ends, and the thumb's half width
    static constexpr int kTrackLeft = kTextColumn + 2;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    CTestSlider* AddSlider(const char* node = "Width");
    // A click on the row's value column, as the row window receives it: selects the row and shows its slider.
    void SelectRow(const CTestSlider* slider);
    // Mouse messages in the slider window's client coordinates.
    static void Send(const CTestSlider* slider, UINT message, POINT at, WPARAM keys = 0);
    static void Press(const CTestSlider* slider, POINT at);
    static void Move(const CTestSlider* slider, POINT at);
    static void Release(const CTestSlider* slider, POINT at);
    static void Tick(CTestSlider* slider, DWORD now);
    static void Wheel(const CTestSlider* slider, short delta);
    // The pointer for a drag offset o, which the slider counts from its text column and half a thumb on.
    static POINT DragPoint(int offset);
    // Length of the slider window's track line: its track less half a thumb at each end.
    static int LineLength(const CTestSlider* slider);

    int Writes(const char* node = "Width") const;
    int64_t ValueOf(const char* node = "Width") const;

    GenApi::CMemoryNodeMap m_map;
    std::unique_ptr<CItemTestHost> m_host;
};
