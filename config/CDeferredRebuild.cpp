#include "CDeferredRebuild.h"

#include <utility>

CDeferredRebuild::CDeferredRebuild(TryRun tryRun)
    : m_tryRun(std::move(tryRun)), m_pDevice(nullptr), m_retry([this] { return TryWaitingRequest(); })
{
}

void CDeferredRebuild::Post(ICameraDevice* device)
{
    m_pDevice = device;
    if (!m_retry.Post())
        m_pDevice = nullptr;
}

void CDeferredRebuild::Cancel()
{
    m_retry.Cancel();
    m_pDevice = nullptr;
}

// A run may post a newer request of its own, which replaces the device and stays waiting.
BOOL CDeferredRebuild::TryWaitingRequest()
{
    return m_tryRun(m_pDevice);
}
