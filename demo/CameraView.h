#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include <GenApi/GenApi.h>

class CSimulatedCamera;

// What the sample host shows of its camera: the device and its category tree, one line a node.
class CCameraView {
public:
    explicit CCameraView(CSimulatedCamera& camera);

    void Attach(HWND host);
    void Detach();
    void Resize(int width, int height);
    void Paint(HWND host) const;

private:
    struct Line {
        int depth;
        bool category;
        std::wstring text;
    };

    void CollectLines();
    void CollectCategory(GenApi::CCategoryPtr category, int depth);

    CSimulatedCamera& m_camera;
    std::vector<Line> m_lines;
};
