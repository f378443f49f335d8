#pragma once

#include <GenApi/GenApi.h>

#include <functional>
#include <utility>

// Runs a function each time its node has changed, inside the node map's lock, as a host's own callback would.
class CFunctionCallback : public GenApi::CNodeCallback
{
public:
    CFunctionCallback(GenApi::INode* pNode, std::function<void()> function)
        : CNodeCallback(pNode, GenApi::cbPostInsideLock), m_function(std::move(function))
    {
    }

    void operator()(GenApi::ECallbackType type) const override
    {
        if (type == m_CallbackType)
            m_function();
    }

    void Destroy() override { delete this; }

private:
    std::function<void()> m_function;
};
