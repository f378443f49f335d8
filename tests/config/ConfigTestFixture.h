#pragma once

#include <gtest/gtest.h>

#include <GenApi/MemoryNodeMap.h>
#include <Tesmar/CameraDevice.h>

#include <memory>
#include <string>
#include <vector>

#include "CFakeDeviceSource.h"
#include "CKdGenICamConfig.h"
#include "CPixelCanvas.h"
#include "CTestHostWindow.h"
#include "ControlWindows.h"
#include "MessagePump.h"
#include "TestInput.h"
#include "TreeRows.h"

// The rows of a tree, depth first, one line each: two spaces per level, the label, " [edit]" for an integer
// edit row (" [edit, no window]" while it has no editor window) and " ~description" when there is one.
std::vector<std::string> DumpRows(const COptionTree& tree);

// A control attached to a real host window, and a camera over an in-memory node map.
class ConfigTest : public ::testing::Test
{
protected:
    static constexpr DWORD kResultAllOnes = 0xFFFFFFFF;
    static constexpr const char* kCameraName = "Cam";

    void Attach();
    void AttachAndShow(ICameraDevice* camera);
    std::vector<std::string> Rows() const;
    HWND TreeWindow() const;
    HWND RowWindow() const;
    // Rows counted from the top of the row window, the device row being 0.
    void ClickValueOfRow(int visibleRow) const;
    // Opens the row's editor with a click, types the text and commits it with Enter, all as messages.
    void CommitEditorText(int visibleRow, const wchar_t* text) const;

    CTestHostWindow host;
    GenApi::CMemoryNodeMap map;
    Tesmar::CSimpleCameraDevice device{&map, kCameraName};
    std::vector<std::string> log;
    std::unique_ptr<CKdGenICamConfig> control = std::make_unique<CKdGenICamConfig>();
};
