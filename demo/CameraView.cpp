/*
 * Attach walks the camera's category tree once and stores one line of text per node; Paint only
 * draws the stored lines and does not touch the camera. A value that changes later therefore shows
 * only after the next Attach, and Detach empties the list.
 */
#include "CameraView.h"

#include "SimulatedCamera.h"

namespace {

const int kLineHeight = 18;
const int kIndent = 16;
const int kMargin = 8;
// Bounds the recursion in CollectCategory, so a category that contains itself cannot run without
// end.
const int kMaxDepth = 16;

std::wstring Widen(const GenICam::gcstring& text)
{
    const char* narrow = text.c_str();
    // The length counts the terminating null: "Gain" gives 5 and a string of 4 characters. A
    // failed conversion gives 0 and an empty text.
    const int length = MultiByteToWideChar(CP_THREAD_ACP, 0, narrow, -1, nullptr, 0);
    std::wstring wide(length > 0 ? length - 1 : 0, L'\0');
    if (length > 1)
        MultiByteToWideChar(CP_THREAD_ACP, 0, narrow, -1, &wide[0], length);
    return wide;
}

// "Display name: value" for a readable feature, the display name alone otherwise.
std::wstring DescribeFeature(GenApi::IValue* value)
{
    std::wstring text = Widen(value->GetNode()->GetDisplayName());
    const GenApi::EAccessMode access = value->GetAccessMode();
    if (access == GenApi::RO || access == GenApi::RW)
        text += L": " + Widen(value->ToString());
    return text;
}

} // namespace

CCameraView::CCameraView(CSimulatedCamera& camera) : m_camera(camera) {}

void CCameraView::Attach(HWND) { CollectLines(); }

void CCameraView::Detach() { m_lines.clear(); }

void CCameraView::Resize(int, int) {}

void CCameraView::CollectLines()
{
    m_lines.clear();
    ICameraDevice* device = m_camera.GetDevice();
    m_lines.push_back({0, true, Widen(device->GetDeviceInfo()->GetFriendlyName())});
    try {
        // The pointer is null when Root is absent or is not a category; the device line then
        // stands alone.
        GenApi::CCategoryPtr root(device->GetNodeMap()->GetNode("Root"));
        if (root)
            CollectCategory(root, 1);
    } catch (GenICam::GenericException&) {
        // A camera that cannot be read shows its device line only.
    }
}

void CCameraView::CollectCategory(GenApi::CCategoryPtr category, int depth)
{
    if (depth > kMaxDepth)
        return;
    GenApi::value_vector features;
    category->GetFeatures(features);
    for (GenApi::IValue* feature : features) {
        GenApi::CCategoryPtr sub(feature);
        if (sub) {
            m_lines.push_back({depth, true, Widen(feature->GetNode()->GetDisplayName())});
            CollectCategory(sub, depth + 1);
        } else if (feature->GetAccessMode() != GenApi::NI) {
            // Features that are not implemented get no line; unavailable or write-only ones show
            // their name without a value.
            m_lines.push_back({depth, false, DescribeFeature(feature)});
        }
    }
}

void CCameraView::Paint(HWND host) const
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(host, &ps);
    RECT client;
    GetClientRect(host, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int y = kMargin;
    for (const Line& line : m_lines) {
        SetTextColor(dc, GetSysColor(line.category ? COLOR_HIGHLIGHT : COLOR_WINDOWTEXT));
        TextOutW(dc, kMargin + line.depth * kIndent, y, line.text.c_str(), static_cast<int>(line.text.size()));
        y += kLineHeight;
    }
    // The old font goes back before EndPaint, since the device context must not be given up with
    // another object selected.
    SelectObject(dc, oldFont);
    EndPaint(host, &ps);
}
