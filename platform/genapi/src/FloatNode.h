#pragma once

#include "MemoryNode.h"

#include <optional>

namespace GenApi
{

class CFloatNode : public CMemoryNode, public virtual IFloat
{
public:
    CFloatNode(CNodeMapCore& core, const std::string& name);

// IFloat
    void SetValue(double Value, bool Verify) override;
    double GetValue(bool Verify, bool IgnoreCache) const override;
    double GetMin() const override;
    double GetMax() const override;

// Attributes as the node map keeps them
    double Min() const;
    double Max() const;
    double Value() const;

    // A change of the value drops a text set before.
    void AssignValue(double value);
    void AssignMin(double minimum);
    void AssignMax(double maximum);
    void AssignText(const std::string& text);

protected:
    // The text set, or the value with 15 significant digits.
    std::string Text() const override;

// Implementation
private:
    double m_Value;
    double m_Min;
    double m_Max;
    std::optional<std::string> m_Text;
};

}  // namespace GenApi
